#pragma once

#include "core/Array.h"
#include "core/Point.h"
#include "core/Vector2.h"

#include <cstdint>

// Cell coordinates are kept in floats; anything that is not a sensible whole number (a damaged continue
// file) becomes a position that fails every board test.
inline int32_t ToCell(float value)
{
    if (!(value > -1000.0f && value < 1000.0f))
        return -1000;
    return static_cast<int32_t>(value);
}

inline Vector2 CellPoint(int32_t column, int32_t row)
{
    return Vector2(static_cast<float>(column), static_cast<float>(row));
}

// Layout points come from data: anything that is not a sensible pixel becomes one far off screen.
inline int32_t ToPixel(float value)
{
    if (!(value > -100000.0f && value < 100000.0f))
        return -100000;
    return static_cast<int32_t>(value);
}

inline Point ToPoint(const Vector2& at)
{
    return Point(ToPixel(at.x), ToPixel(at.y));
}

// Empties an array without giving its memory back, so the searches of the next frames do not allocate.
template <typename T> void Empty(Array<T>& items)
{
    items.RemoveRange(0, items.Count());
}
