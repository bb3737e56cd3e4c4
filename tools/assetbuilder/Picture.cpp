/*
 * Stores RGBA pixels in one flat array and draws pictures onto each other. Paste and Compose share
 * one clipping loop and differ only in what they do with a pair of pixels, so offsets may be
 * negative or reach past the edge.
 */
#include "Picture.h"

Picture::Picture(int w, int h)
{
    Create(w, h);
}

void Picture::Create(int w, int h)
{
    width = w;
    height = h;
    // Zero bytes make the new picture fully transparent black. Widening to size_t first keeps the
    // product from overflowing int.
    pixels.assign(static_cast<size_t>(w) * h * 4, 0);
}

void Picture::SetPixel(int x, int y, uint32_t rgb, uint8_t alpha)
{
    uint8_t* p = Pixel(x, y);
    p[0] = static_cast<uint8_t>(rgb >> 16);
    p[1] = static_cast<uint8_t>(rgb >> 8);
    p[2] = static_cast<uint8_t>(rgb);
    p[3] = alpha;
}

void Picture::Fill(uint32_t rgb, uint8_t alpha)
{
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            SetPixel(x, y, rgb, alpha);
}

namespace
{
// Calls put(destination pixel, source pixel) for every pixel of `source` placed at (x, y) that lands inside
// `target`.
template <typename Put> void Overlap(Picture& target, const Picture& source, int x, int y, Put put)
{
    for (int sy = 0; sy < source.Height(); ++sy)
    {
        const int dy = y + sy;
        if (dy < 0 || dy >= target.Height())
            continue;
        for (int sx = 0; sx < source.Width(); ++sx)
        {
            const int dx = x + sx;
            if (dx >= 0 && dx < target.Width())
                put(target.Pixel(dx, dy), source.Pixel(sx, sy));
        }
    }
}
} // namespace

void Picture::Paste(const Picture& source, int x, int y)
{
    Overlap(*this, source, x, y,
            [](uint8_t* d, const uint8_t* s)
            {
                for (int c = 0; c < 4; ++c)
                    d[c] = s[c];
            });
}

// Half-transparent white (255, alpha 128) over opaque black gives outA = 128 * 255 + 255 * 127 =
// 65025, a colour of 128 and an alpha of 255.
void Picture::Compose(const Picture& source, int x, int y)
{
    Overlap(*this, source, x, y,
            [](uint8_t* d, const uint8_t* s)
            {
                const int sa = s[3];
                if (sa == 0)
                    return;
                // The old alpha is needed for all three colours, so d[3] is replaced last.
                const int da = d[3];
                // Out alpha and colour in 0..255 x 255 fixed point, then back to straight alpha.
                const int outA = sa * 255 + da * (255 - sa);
                if (outA == 0)
                    return;
                for (int c = 0; c < 3; ++c)
                {
                    const int value = (s[c] * sa * 255 + d[c] * da * (255 - sa) + outA / 2) / outA;
                    d[c] = static_cast<uint8_t>(value);
                }
                d[3] = static_cast<uint8_t>((outA + 127) / 255);
            });
}

// Looks at every fourth byte, the alpha, and stops at the first that is not 255. An empty picture
// returns false.
bool Picture::HasTranslucency() const
{
    for (size_t i = 3; i < pixels.size(); i += 4)
        if (pixels[i] != 255)
            return true;
    return false;
}
