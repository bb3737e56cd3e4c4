/*
 * Sorts each coordinate pair, so opposite corners may be given in either order.
 */
#include "core/Rect.h"

#include <algorithm>

void Rect::SetCorners(int32_t a, int32_t b, int32_t c, int32_t d)
{
    left = std::min(a, c);
    top = std::min(b, d);
    right = std::max(a, c);
    bottom = std::max(b, d);
}
