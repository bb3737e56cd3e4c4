#pragma once

#include "core/Point.h"

#include <cstdint>

// Both edges are inside the rectangle: a rectangle from 0 to 9 is 10 pixels wide.
struct Rect
{
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;

    Rect() = default;
    Rect(int32_t a, int32_t b, int32_t c, int32_t d) { SetCorners(a, b, c, d); }

    void SetCorners(int32_t a, int32_t b, int32_t c, int32_t d);
    // The corners (x, y) and (x + w, y + h): the width comes out as w + 1.
    void SetPositionSize(int32_t x, int32_t y, int32_t w, int32_t h) { SetCorners(x, y, x + w, y + h); }

    int32_t Width() const { return right - left + 1; }
    int32_t Height() const { return bottom - top + 1; }
    bool Contains(const Point& p) const { return left <= p.x && p.x <= right && top <= p.y && p.y <= bottom; }
    bool operator==(const Rect&) const = default;
};
