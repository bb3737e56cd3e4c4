#pragma once

#include "core/Color.h"
#include "core/Constants.h"
#include "core/Vector2.h"

class Surface;
struct DrawParams;

// Draws onto one surface. The render-state flags choose the drawing mode; callers set them before a draw
// and clear them afterwards.
class GC
{
public:
    GC() = default;
    ~GC() = default;
    GC(const GC&) = delete;
    GC& operator=(const GC&) = delete;

    int Select(Surface* surface);
    Surface* Target() const { return target; }

    // First match wins: tint and mirror, tint, rotation, mirror, scale, additive, plain. 0 only without
    // a target or a source.
    int Draw(const DrawParams& params);
    void FillRect(int left, int top, int right, int bottom, Color color);
    void Clear(Color color);
    void SetPixel(int x, int y, Color color);

    int scaleEnabled = 0;
    Vector2 scaleSize; // width and height of a scaled draw
    int tintEnabled = 0;
    int rotateEnabled = 0;
    Color tint = COLOR_WHITE;
    int additive = 0; // additive blending when 1
    int mirrored = 0; // left-right mirroring

private:
    Surface* target = nullptr;
};
