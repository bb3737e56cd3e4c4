/*
 * Turns one DrawParams into one call on the DDSurface of the selected target, with the mode taken
 * from the render-state flags. Select only stores the pointer, so the surface must outlive its
 * selection. Without a target, fills, clears and single pixels do nothing.
 */
#include "graphics/GC.h"

#include "graphics/BlitRows.h"
#include "graphics/DrawParams.h"
#include "graphics/Surface.h"

int GC::Select(Surface* surface)
{
    target = surface;
    return 1;
}

int GC::Draw(const DrawParams& p)
{
    if (!target || !p.source)
        return 0;
    DDSurface& dest = target->GetDDSurface();
    const DDSurface& src = p.source->GetDDSurface();
    // The mirrored blit takes no tint argument, so the tint travels in fields of the destination.
    // They are reset right after the call, or they would still be set at that surface's next draw.
    // The tint-only blit further down gets its colour as an argument and takes no alpha values.
    if (tintEnabled && mirrored)
    {
        dest.tintMirrored = 1;
        dest.tintMirroredActive = 1;
        dest.tintMirroredColor = tint;
        dest.BlitMirrored(src, p.sx, p.sy, p.w, p.h, p.dx, p.dy, p.useKey, p.key, p.useAlpha, p.alpha,
                          additive);
        dest.tintMirrored = 0;
        dest.tintMirroredActive = 0;
        dest.tintMirroredColor = COLOR_BLACK;
    }
    else if (tintEnabled)
        dest.BlitTinted(src, p.sx, p.sy, p.w, p.h, p.dx, p.dy, p.useKey, p.key, tint);
    else if (rotateEnabled)
        dest.BlitRotated(src, p.sx, p.sy, p.w, p.h, p.dx, p.dy, p.useKey, p.key, p.useAlpha, p.alpha);
    else if (mirrored)
        dest.BlitMirrored(src, p.sx, p.sy, p.w, p.h, p.dx, p.dy, p.useKey, p.key, p.useAlpha, p.alpha,
                          additive);
    else if (scaleEnabled)
        dest.BlitScaled(src, p.sx, p.sy, p.w, p.h, p.dx, p.dy, BlitRows::Trunc(scaleSize.x),
                        BlitRows::Trunc(scaleSize.y), p.useKey, p.key, p.useAlpha, p.alpha);
    else if (additive == 1)
        dest.BlitAdditive(src, p.sx, p.sy, p.w, p.h, p.dx, p.dy, p.useKey, p.key, p.useAlpha, p.alpha);
    else
        dest.Blit(src, p.sx, p.sy, p.w, p.h, p.dx, p.dy, p.useKey, p.key, p.useAlpha, p.alpha);
    // 1 says that a blit was called, not that it changed a pixel.
    return 1;
}

void GC::FillRect(int left, int top, int right, int bottom, Color color)
{
    if (target)
        target->GetDDSurface().FillRect(left, top, right, bottom, color);
}

void GC::Clear(Color color)
{
    if (target)
        target->GetDDSurface().Clear(color);
}

void GC::SetPixel(int x, int y, Color color)
{
    if (target)
        target->GetDDSurface().SetPixel(x, y, color);
}
