#include "platform/Letterbox.h"

#include <cstdint>

namespace
{
int MapAxis(int p, int start, int extent, int clientExtent)
{
    if (extent <= 0 || p < start)
        return 0;
    // The pixel's centre decides, as the picture's scaling takes each screen pixel's colour at its centre.
    const int64_t c =
        (2 * static_cast<int64_t>(p - start) + 1) * clientExtent / (2 * static_cast<int64_t>(extent));
    return c >= clientExtent ? clientExtent - 1 : static_cast<int>(c);
}
} // namespace

Letterbox Letterbox::Fit(int outputWidth, int outputHeight, int frameWidth, int frameHeight)
{
    Letterbox box;
    if (outputWidth <= 0 || outputHeight <= 0 || frameWidth <= 0 || frameHeight <= 0)
        return box;
    // Compare the aspects without dividing: the narrower side decides the scale.
    if (static_cast<int64_t>(outputWidth) * frameHeight <= static_cast<int64_t>(outputHeight) * frameWidth)
    {
        box.width = outputWidth;
        box.height = static_cast<int>(static_cast<int64_t>(outputWidth) * frameHeight / frameWidth);
    }
    else
    {
        box.height = outputHeight;
        box.width = static_cast<int>(static_cast<int64_t>(outputHeight) * frameWidth / frameHeight);
    }
    box.x = (outputWidth - box.width) / 2;
    box.y = (outputHeight - box.height) / 2;
    return box;
}

void Letterbox::ToClient(int px, int py, int clientWidth, int clientHeight, int& cx, int& cy) const
{
    cx = MapAxis(px, x, width, clientWidth);
    cy = MapAxis(py, y, height, clientHeight);
}
