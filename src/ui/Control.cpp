/*
 * Places, hit-tests, updates and draws one control in a tree of controls. Positions are relative
 * to the parent, so screen coordinates, visibility, the enabled state and the listener are worked
 * out by walking up the parents. Update turns the frame's pointer events into enter, move, down,
 * up and leave events, which Send hands to the nearest listener; the handled flag passed through
 * it marks input that is already taken. Render calls Paint between BeginPaint and EndPaint, so
 * Paint draws in local coordinates, clipped to the control.
 */
#include "ui/Control.h"

#include "app/ClickTarget.h"
#include "app/InputState.h"
#include "assets/Font.h"
#include "assets/Sprite.h"
#include "assets/SpriteItem.h"
#include "graphics/BlitRows.h"
#include "graphics/Gf2D.h"
#include "ui/Form.h"
#include "ui/Toolkit.h"

namespace
{
// The tiling step of a frame part without a picture: at most one copy shows.
constexpr int MISSING_STEP = 1000;

// Copies of a frame part from (left, top) onwards every picture width (when spanX >= 0) and every picture
// height (when spanY >= 0), cut off where the span ends.
void Tile(Gf2D& display, const SpriteItem* part, int left, int top, int spanX, int spanY, float time)
{
    if (!part || spanX == 0 || spanY == 0)
        return;
    int stepX = MISSING_STEP;
    int stepY = MISSING_STEP;
    Rect bounds;
    if (part->GetBounds(bounds, time))
    {
        stepX = bounds.Width();
        stepY = bounds.Height();
    }
    display.PushState();
    if (spanX > 0)
    {
        display.IntersectClipLeft(left);
        display.IntersectClipRight(left + spanX);
    }
    if (spanY > 0)
    {
        display.IntersectClipTop(top);
        display.IntersectClipBottom(top + spanY);
    }
    // With left 10, spanX 25 and a picture 10 wide, copies start at 10, 20 and 30, and the clip
    // cuts the last one at 35. A negative span ends one pixel after the start, which leaves a
    // single, unclipped copy in that direction.
    const int endX = spanX > 0 ? left + spanX : left + 1;
    const int endY = spanY > 0 ? top + spanY : top + 1;
    for (int py = top; py < endY; py += stepY)
        for (int px = left; px < endX; px += stepX)
            part->Draw(display, Vector2(static_cast<float>(px), static_cast<float>(py)), time);
    display.PopState();
}

void DrawPart(Gf2D& display, const SpriteItem* part, int left, int top, float time)
{
    if (part)
        part->Draw(display, Vector2(static_cast<float>(left), static_cast<float>(top)), time);
}
} // namespace

// Takes off this control's offset, then those of its parents. For a control at (10, 5) in a
// top-level parent at (100, 50), the screen point (115, 60) becomes (5, 5).
Point Control::ScreenToLocal(const Point& point) const
{
    const Point own(point.x - x, point.y - y);
    return parent ? parent->ScreenToLocal(own) : own;
}

Point Control::LocalToScreen(const Point& point) const
{
    const Point own(point.x + x, point.y + y);
    return parent ? parent->LocalToScreen(own) : own;
}

void Control::SetPosition(const Vector2& position)
{
    x = BlitRows::Trunc(position.x);
    y = BlitRows::Trunc(position.y);
}

void Control::SetSize(const Vector2& size)
{
    width = BlitRows::Trunc(size.x);
    height = BlitRows::Trunc(size.y);
}

Vector2 Control::GetPosition() const
{
    return Vector2(static_cast<float>(x), static_cast<float>(y));
}

Vector2 Control::GetSize() const
{
    return Vector2(static_cast<float>(width), static_cast<float>(height));
}

Rect Control::GetRect() const
{
    return Rect(x, y, x + width, y + height);
}

int Control::HitTestScreen(const Point& point) const
{
    return HitTest(ScreenToLocal(point));
}

// The far edges count as inside: with a width of 20, x from 0 to 20 hits.
int Control::HitTest(const Point& local) const
{
    return local.x >= 0 && local.x <= width && local.y >= 0 && local.y <= height ? 1 : 0;
}

Control::Pointer Control::ReadPointer(const InputState& input, const Vector2& origin)
{
    Pointer pointer;
    pointer.down = input.leftDown.happened;
    pointer.moved = input.mouseMoved.happened;
    pointer.up = input.leftUp.happened;
    // The events are read in this order and the last one's position counts.
    Point at;
    if (pointer.down)
        at = input.leftDown.point;
    if (pointer.moved)
        at = input.mouseMoved.point;
    if (pointer.up)
        at = input.leftUp.point;
    // One position serves all events of the frame: a press at x 5 and a release at x 40 are both
    // reported at 40.
    pointer.position = Point(BlitRows::Trunc(at.x + origin.x), BlitRows::Trunc(at.y + origin.y));
    return pointer;
}

void Control::Send(int code, const Point& position)
{
    // Without a listener here or in a parent the event is dropped. The position is passed on as
    // given, not made local.
    if (Form* receiver = FindListener())
        receiver->OnEvent(id, code, position.x, position.y);
}

void Control::Update(float dt, InputState& input, int& handled, const Vector2& origin)
{
    if (!IsVisible())
        return;
    // Advances before the test of handled, so animation keeps running while another control has
    // the input.
    time += dt;
    if (handled)
        return;
    const Pointer pointer = ReadPointer(input, origin);
    if (!IsEnabled())
    {
        // A disabled control swallows what lands on it and reports nothing.
        if (HitTestScreen(pointer.position))
            handled = 1;
        return;
    }
    // Without an event there is no pointer position to judge by, so the hover state stays as it
    // was.
    if (!pointer.Any())
        return;
    if (HitTestScreen(pointer.position))
    {
        // Enter and leave are sent before hovered changes, so a listener that calls IsHovered
        // still gets the old value.
        if (!hovered)
            Send(EVENT_ENTER, pointer.position);
        hovered = 1;
        if (pointer.moved)
            Send(EVENT_MOVE, pointer.position);
        if (pointer.down)
            Send(EVENT_DOWN, pointer.position);
        if (pointer.up)
            Send(EVENT_UP, pointer.position);
    }
    else if (hovered)
    {
        Send(EVENT_LEAVE, pointer.position);
        hovered = 0;
    }
}

int Control::BeginPaint(Gf2D& display)
{
    display.PushState();
    // The move comes before the clipping because the clip edges are given in the control's own
    // coordinates.
    display.Translate(GetPosition(), 1);
    display.IntersectClipLeft(0);
    display.IntersectClipTop(0);
    display.IntersectClipRight(width);
    display.IntersectClipBottom(height);
    return 1;
}

int Control::EndPaint(Gf2D& display)
{
    return display.PopState();
}

void Control::Paint(Gf2D&) {}

void Control::Render(Gf2D& display)
{
    // A BeginPaint that returns 0 also skips EndPaint, so such an override must not leave a
    // drawing state pushed. Visibility is not tested here; Button::Paint, for one, tests it
    // itself.
    if (!BeginPaint(display))
        return;
    Paint(display);
    EndPaint(display);
}

const String& Control::GetName() const
{
    return name;
}

void Control::SetName(const String& text)
{
    name = text;
}

int Control::GetDefaultFont() const
{
    return Toolkit::FONT_NORMAL;
}

Rect Control::GetClientArea() const
{
    return Rect(0, 0, width, height);
}

// The result is still null when the toolkit has no normal font either, and DrawTextEx then draws
// nothing.
const Font* Control::FontOrNormal(int index)
{
    const Font* font = Toolkit::CurrentFont(index);
    return font ? font : Toolkit::CurrentFont(Toolkit::FONT_NORMAL);
}

void Control::DrawText(Gf2D& display, int font, const String& text, int flags, const Rect& area)
{
    DrawTextEx(display, font, &text, &flags, &area);
}

// A font index of -1 selects GetDefaultFont, and a null text, flags or area selects the control's
// name, style or client area.
void Control::DrawTextEx(Gf2D& display, int fontIndex, const String* text, const int* flags, const Rect* area)
{
    const Font* font = FontOrNormal(fontIndex == -1 ? GetDefaultFont() : fontIndex);
    if (!font)
        return;
    const String& shown = text ? *text : name;
    const int align = flags ? *flags : style;
    const Rect box = area ? *area : GetClientArea();
    const int textWidth = font->TextWidth(shown);
    const int textHeight = font->TextHeight(shown);
    int left = box.left;
    // Bits 1 and 2 together centre the text, 2 alone sets it right, anything else left. Text 40
    // wide in a box 100 wide moves by 30 when centred and by 60 when set right.
    if ((align & 3) == 3)
        left += (box.right - box.left - textWidth) / 2;
    else if (align & 2)
        left += box.right - box.left - textWidth;
    int top = box.top;
    // Bits 4 and 8 do the same vertically: both centre, 8 alone sets the text at the bottom,
    // anything else at the top.
    if ((align & 12) == 12)
        top += (box.bottom - box.top - textHeight) / 2;
    else if (align & 8)
        top += box.bottom - box.top - textHeight;
    font->DrawText(display, left, top, shown, Color(), 1, 1.0f);
}

// Draws a frame from nine sprite items: 0 to 3 are the corners (top left, top right, bottom left,
// bottom right), 4 to 7 the left, top, right and bottom edges, and 8 the centre. The edges and the
// centre are tiled to fill the span between the corners' drawing positions.
void Control::DrawFrame(Gf2D& display, const Sprite* sprite, int left, int top, int right, int bottom,
                        float frameTime, int adjust)
{
    if (!sprite)
        return;
    const SpriteItem* topLeft = sprite->GetItem(0);
    const SpriteItem* bottomRight = sprite->GetItem(3);
    // Turns the outer rectangle into drawing positions, so that the corner pictures end flush with
    // it. If the top left picture's bounds start at -8, left goes from 0 to 8; if the bottom right
    // one's start at 0 and are 8 wide, right goes from 100 to 92, and spanX is 84.
    if (adjust == 1)
    {
        Rect bounds;
        if (topLeft && topLeft->GetBounds(bounds, frameTime))
        {
            left -= bounds.left;
            top -= bounds.top;
        }
        if (bottomRight && bottomRight->GetBounds(bounds, frameTime))
        {
            right -= bounds.Width() + bounds.left;
            bottom -= bounds.Height() + bounds.top;
        }
    }
    DrawPart(display, topLeft, left, top, frameTime);
    DrawPart(display, sprite->GetItem(1), right, top, frameTime);
    DrawPart(display, sprite->GetItem(2), left, bottom, frameTime);
    DrawPart(display, bottomRight, right, bottom, frameTime);
    const int spanX = right - left;
    const int spanY = bottom - top;
    // Edges and centre with a span of nothing (or less) are left out.
    if (spanY > 0)
    {
        // A span of -1 asks for one copy across the edge's thickness, without clipping in that
        // direction.
        Tile(display, sprite->GetItem(4), left, top, -1, spanY, frameTime);
        Tile(display, sprite->GetItem(6), right, top, -1, spanY, frameTime);
    }
    if (spanX > 0)
    {
        Tile(display, sprite->GetItem(5), left, top, spanX, -1, frameTime);
        Tile(display, sprite->GetItem(7), left, bottom, spanX, -1, frameTime);
    }
    if (spanX > 0 && spanY > 0)
        Tile(display, sprite->GetItem(8), left, top, spanX, spanY, frameTime);
}

int Control::GetStyle() const
{
    return style;
}

void Control::SetStyle(int flags)
{
    style = flags;
}

void Control::SetEnabled(int flag)
{
    enabled = flag;
}

// The control's own flag is left alone when a parent is disabled, so enabling the parent again
// brings back the state each child had. IsVisible works the same way.
int Control::IsEnabled() const
{
    return enabled && (!parent || parent->IsEnabled()) ? 1 : 0;
}

void Control::SetVisible(int flag)
{
    visible = flag;
}

int Control::IsVisible() const
{
    return visible && (!parent || parent->IsVisible()) ? 1 : 0;
}

int Control::IsHovered() const
{
    return hovered;
}

int Control::IsContainer() const
{
    return 0;
}

// The nearest listener wins, beginning with the control's own; GetListener, by contrast, does not
// look at the parents.
Form* Control::FindListener()
{
    if (listener)
        return listener;
    return parent ? parent->FindListener() : nullptr;
}

void Control::SetListener(Form* receiver)
{
    listener = receiver;
}

Form* Control::GetListener() const
{
    return listener;
}

Rect Control::ScreenArea() const
{
    const Point topLeft = LocalToScreen(Point(0, 0));
    // The right and bottom are the last pixels inside: a control at screen x 10 with a width of 20
    // ends at 29, where GetRect would add the full width.
    return Rect(topLeft.x, topLeft.y, topLeft.x + width - 1, topLeft.y + height - 1);
}

void Control::ListClickTargets(Array<ClickTarget>& targets) const
{
    // An id of 0 keeps a control out of the list, and so does a hidden or disabled parent.
    if (id == 0 || !IsVisible() || !IsEnabled())
        return;
    ClickTarget target;
    target.id = id;
    target.area = ScreenArea();
    targets.Append(target);
}
