/*
 * Draws pictures and boxes into the back buffer and shows it once per frame. Each draw is first
 * trimmed by the clip in coordinates relative to the origin, then moved by the truncated origin to
 * back buffer pixels and passed to the buffer's GC. Origin and clip are the state these draws
 * share: PushState and PopState save and restore them, and Translate moves them. Each push needs
 * its pop before Present, which otherwise refuses the frame.
 */
#include "graphics/Gf2D.h"

#include "core/Log.h"
#include "graphics/BlitRows.h"
#include "graphics/DrawParams.h"
#include "platform/MessageBox.h"

namespace
{
bool Unset(int edge)
{
    return edge <= NO_CLIP;
}

// A negative amount means the box lies inside that edge, so nothing is cut. With clipLeft 10, a
// box at x 25 gives -15 and so 0, while one at x 4 loses 6 columns.
int64_t Cut(int edge, int64_t amount)
{
    return Unset(edge) || amount < 0 ? 0 : amount;
}

// The stack must hold at least one entry, since the last index is Count() - 1.
template <typename T> void Pop(Array<T>& stack, T& into)
{
    into = stack[stack.Count() - 1];
    stack.RemoveAt(stack.Count() - 1);
}
} // namespace

int Gf2D::Create(int clientWidth, int clientHeight, int half)
{
    // Clears what an earlier Create left behind, so the buffer can be made again at another size.
    Release();
    device = DrawDevice::Get();
    Init();
    halfSize = half;
    const int width = half ? clientWidth >> 1 : clientWidth;
    const int height = half ? clientHeight >> 1 : clientHeight;
    if (!backBuffer.Create(width, height))
    {
        WriteLog("Error : Create back buffer failed at Gf2D::Create");
        Release();
        return 0;
    }
    if (!backBuffer.CreateGC())
    {
        WriteLog("Error : Create back buffer GC failed at Gf2D::Create");
        Release();
        return 0;
    }
    return 1;
}

int Gf2D::Release()
{
    originStack.Clear();
    clipLeftStack.Clear();
    clipTopStack.Clear();
    clipRightStack.Clear();
    clipBottomStack.Clear();
    backBuffer.Release();
    return 1;
}

void Gf2D::Cuts(int x, int y, int w, int h, int64_t& left, int64_t& top, int64_t& right,
                int64_t& bottom) const
{
    // The sums are made in 64 bits because x + w can exceed the int range. A box at x 90 that is
    // 30 wide, with clipRight 100, loses 20 columns on the right.
    left = Cut(clipLeft, static_cast<int64_t>(clipLeft) - x);
    top = Cut(clipTop, static_cast<int64_t>(clipTop) - y);
    right = Cut(clipRight, static_cast<int64_t>(x) + w - clipRight);
    bottom = Cut(clipBottom, static_cast<int64_t>(y) + h - clipBottom);
}

int Gf2D::DrawSurface(const Surface* surface, int x, int y, int useKey, Color key, int useAlpha, float alpha)
{
    if (!surface)
        return 1;
    return DrawSurfacePart(surface, 0, 0, surface->Width(), surface->Height(), x, y, useKey, key, useAlpha,
                           alpha);
}

int Gf2D::DrawSurfacePart(const Surface* surface, int sx, int sy, int w, int h, int x, int y, int useKey,
                          Color key, int useAlpha, float alpha)
{
    int64_t cl, ct, cr, cb;
    Cuts(x, y, w, h, cl, ct, cr, cb);
    // A box wholly outside the clip loses more than its size: 10 wide at x 0 with clipLeft 30
    // keeps -20, and the draw is dropped. That is not an error, so the result is still 1.
    const int64_t keptWidth = w - cl - cr, keptHeight = h - ct - cb;
    GC* gc = backBuffer.GetGC();
    if (keptWidth < 0 || keptHeight < 0 || !surface || !gc)
        return 1;
    DrawParams params;
    params.source = surface;
    // The source start moves by the same cut as the destination, so the visible part stays where
    // the whole picture would have put it.
    params.sx = static_cast<int>(sx + cl);
    params.sy = static_cast<int>(sy + ct);
    params.w = static_cast<int>(keptWidth);
    params.h = static_cast<int>(keptHeight);
    // The origin is added only after the cuts, because the clip edges are relative to it.
    params.dx = static_cast<int>(x + cl + BlitRows::Trunc(origin.x));
    params.dy = static_cast<int>(y + ct + BlitRows::Trunc(origin.y));
    params.useKey = useKey;
    params.key = key;
    params.useAlpha = useAlpha;
    params.alpha = alpha;
    gc->Draw(params);
    return 1;
}

int Gf2D::FillRect(int x, int y, int w, int h, Color color)
{
    int64_t cl, ct, cr, cb;
    Cuts(x, y, w, h, cl, ct, cr, cb);
    GC* gc = backBuffer.GetGC();
    if (w - cl - cr < 0 || h - ct - cb < 0 || !gc)
        return 1;
    // The box is trimmed to the back buffer while still in 64 bits, so the values fit an int when
    // they are narrowed. A box that starts past the right or bottom edge is dropped before any
    // clamping.
    const int64_t width = backBuffer.Width(), height = backBuffer.Height();
    int64_t left = x + cl + BlitRows::Trunc(origin.x);
    int64_t top = y + ct + BlitRows::Trunc(origin.y);
    if (left >= width || top >= height)
        return 1;
    // Taken before left and top are raised to 0, or the box would grow: with left at -5 and 20
    // columns kept, it must end at 15, not at 20.
    const int64_t right = left + w - cl - cr, bottom = top + h - ct - cb;
    if (right < 0 || bottom < 0)
        return 1;
    left = left < 0 ? 0 : left;
    top = top < 0 ? 0 : top;
    gc->FillRect(static_cast<int>(left), static_cast<int>(top),
                 static_cast<int>(right < width ? right : width),
                 static_cast<int>(bottom < height ? bottom : height), color);
    return 1;
}

int Gf2D::Clear(Color color)
{
    backBuffer.GetDDSurface().Clear(color);
    return 1;
}

int Gf2D::Present()
{
    // Checked before anything is copied, so a frame with unbalanced pushes is not shown.
    if (originStack.Count() || clipLeftStack.Count() || clipTopStack.Count() || clipRightStack.Count() ||
        clipBottomStack.Count())
    {
        MessageBox::Show("Stack Is Not Empty Before Present", "Error");
        return 0;
    }
    PixelBuffer* back = attachedBack.Buffer();
    const PixelBuffer* frame = backBuffer.GetDDSurface().Buffer();
    if (back && frame)
    {
        // The two buffers may differ in size, so only the area common to both is copied, from the
        // top-left corner.
        const int w = frame->Width() < back->Width() ? frame->Width() : back->Width();
        const int h = frame->Height() < back->Height() ? frame->Height() : back->Height();
        if (back->Copy(0, 0, *frame, 0, 0, w, h) == PIXEL_LOST)
            back->Restore();
    }
    PresentToScreen();
    return 1;
}

int Gf2D::PushState()
{
    // The current values stay in force after the push. All five stacks grow together, and PopState
    // relies on that when it tests clipLeftStack on behalf of all four clip stacks.
    originStack.Append(origin);
    clipLeftStack.Append(clipLeft);
    clipTopStack.Append(clipTop);
    clipRightStack.Append(clipRight);
    clipBottomStack.Append(clipBottom);
    return 1;
}

int Gf2D::PopState()
{
    if (originStack.Count() == 0)
        return 0;
    Pop(originStack, origin);
    if (clipLeftStack.Count() == 0)
        return 0;
    Pop(clipLeftStack, clipLeft);
    Pop(clipTopStack, clipTop);
    Pop(clipRightStack, clipRight);
    Pop(clipBottomStack, clipBottom);
    return 1;
}

Vector2 Gf2D::Translate(const Vector2& offset, int adjustClip)
{
    // Clip edges are relative to the origin, so moving the origin by +30 takes 30 off each set
    // edge: origin 100 with clipLeft 20 becomes 130 with -10, still 120 on the screen. An edge
    // equal to NO_CLIP is skipped, as the subtraction could turn it into a real edge.
    if (adjustClip)
    {
        // In float, as the edge and the offset meet in the sum.
        if (clipLeft != NO_CLIP)
            clipLeft = BlitRows::Trunc(static_cast<float>(clipLeft) - offset.x);
        if (clipRight != NO_CLIP)
            clipRight = BlitRows::Trunc(static_cast<float>(clipRight) - offset.x);
        if (clipTop != NO_CLIP)
            clipTop = BlitRows::Trunc(static_cast<float>(clipTop) - offset.y);
        if (clipBottom != NO_CLIP)
            clipBottom = BlitRows::Trunc(static_cast<float>(clipBottom) - offset.y);
    }
    origin += offset;
    return origin;
}

void Gf2D::SetClip(int left, int top, int right, int bottom)
{
    clipLeft = left;
    clipTop = top;
    clipRight = right;
    clipBottom = bottom;
}

// The larger left edge wins. NO_CLIP is below each accepted value, so an unset edge is replaced
// without a test of its own.
void Gf2D::IntersectClipLeft(int value)
{
    if (value >= NO_CLIP + 1 && clipLeft < value)
        clipLeft = value;
}

void Gf2D::IntersectClipTop(int value)
{
    if (value >= NO_CLIP + 1 && clipTop < value)
        clipTop = value;
}

// The smaller right edge wins, but an unset edge is the smallest number there is here. It has to
// be tested for, or no value could ever replace it.
void Gf2D::IntersectClipRight(int value)
{
    if (value < NO_CLIP + 1)
        return;
    if (Unset(clipRight) || value < clipRight)
        clipRight = value;
}

void Gf2D::IntersectClipBottom(int value)
{
    if (value < NO_CLIP + 1)
        return;
    if (Unset(clipBottom) || value < clipBottom)
        clipBottom = value;
}
