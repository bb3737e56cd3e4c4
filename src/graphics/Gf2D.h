#pragma once

#include "core/Array.h"
#include "core/Color.h"
#include "core/Vector2.h"
#include "graphics/DDDisplay.h"
#include "graphics/Surface.h"

// A clip edge with this value (or below) is unset.
constexpr int NO_CLIP = -65535;

// The display device: the back buffer every frame is drawn into, the drawing origin and clip rectangle
// with a stack of saved states for nested drawing, and the present of each finished frame. Positions
// are relative to the origin; the clip is too (left and top inclusive, right and bottom exclusive).
class Gf2D : public DDDisplay
{
public:
    Gf2D() = default;
    ~Gf2D() = default;

    // The back buffer takes the window's client size, halved in each direction when halfSize is set (the
    // double-size window still draws 640 x 480). 0 when the back buffer or its GC cannot be made.
    int Create(int clientWidth, int clientHeight, int halfSize);
    int Release();

    int DrawSurface(const Surface* surface, int x, int y, int useKey, Color key, int useAlpha, float alpha);
    int DrawSurfacePart(const Surface* surface, int sx, int sy, int w, int h, int x, int y, int useKey,
                        Color key, int useAlpha, float alpha);
    int FillRect(int x, int y, int w, int h, Color color);
    // The whole back buffer, whatever the origin and clip.
    int Clear(Color color);
    // Shows the frame; 0 with "Stack Is Not Empty Before Present" when a pushed state was not popped.
    int Present();

    int PushState();
    int PopState();
    // With adjustClip the clip stays where it was on the screen. Returns the new origin.
    Vector2 Translate(const Vector2& offset, int adjustClip);
    void SetClip(int left, int top, int right, int bottom);
    void SetClipLeft(int value) { clipLeft = value; }
    void SetClipTop(int value) { clipTop = value; }
    void SetClipRight(int value) { clipRight = value; }
    void SetClipBottom(int value) { clipBottom = value; }
    void IntersectClipLeft(int value);
    void IntersectClipTop(int value);
    void IntersectClipRight(int value);
    void IntersectClipBottom(int value);

    Surface& GetBackBuffer() { return backBuffer; }
    const Vector2& GetOrigin() const { return origin; }
    int GetClipLeft() const { return clipLeft; }
    int GetClipTop() const { return clipTop; }
    int GetClipRight() const { return clipRight; }
    int GetClipBottom() const { return clipBottom; }

private:
    Surface backBuffer;
    int halfSize = 0;
    Array<Vector2> originStack;
    Array<int> clipLeftStack;
    Array<int> clipTopStack;
    Array<int> clipRightStack;
    Array<int> clipBottomStack;
    Vector2 origin;
    int clipLeft = NO_CLIP;
    int clipTop = NO_CLIP;
    int clipRight = NO_CLIP;
    int clipBottom = NO_CLIP;

    // How much of a box at (x, y, w, h) the clip cuts off at each side (0 for an unset edge).
    void Cuts(int x, int y, int w, int h, int64_t& left, int64_t& top, int64_t& right, int64_t& bottom) const;
};
