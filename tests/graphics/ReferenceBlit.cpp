/*
 * Draws one picture onto another a pixel at a time, as the yardstick for the fast drawing code.
 * Most draws hand a per-pixel rule, built on BlitPixel or TintPixel, to Land, which walks the box
 * and clips. Scaled builds a resized picture first and passes it to Blit, while Rotated copies its
 * box through Blit and then places the pixels itself. ToSurface and FromSurface carry pictures to
 * and from real surfaces.
 */
#include "graphics/ReferenceBlit.h"

#include "graphics/DDSurface.h"

#include <cmath>
#include <functional>

namespace
{
struct FractionTable
{
    uint8_t t[65][256];
    FractionTable()
    {
        // Each entry is v * a / 64 rounded to nearest: a 32 and v 31 give (992 + 32) / 64 = 16.
        for (int a = 0; a <= 64; ++a)
            for (int v = 0; v < 256; ++v)
                t[a][v] = static_cast<uint8_t>((v * a + 32) / 64);
    }
};

const FractionTable& T()
{
    static const FractionTable table;
    return table;
}

const Color MAGENTA(255, 0, 255);

int Red(uint16_t p)
{
    return p >> 11;
}
int Green(uint16_t p)
{
    return (p >> 5) & 63;
}
int Blue(uint16_t p)
{
    return p & 31;
}
uint16_t Pack(int r, int g, int b)
{
    // Nothing is masked here, so a channel above its 31 or 63 would spill into its neighbour;
    // callers clamp first.
    return static_cast<uint16_t>((r << 11) | (g << 5) | b);
}

// The opacity level of one source pixel.
int Level(bool hasMask, int maskByte, float alpha)
{
    if (!hasMask)
        return static_cast<int>(alpha * 64.0);
    if (alpha == 1.0f)
        return maskByte;
    // Scales the mask level by alpha in 256ths: level 40 at alpha 0.5 gives 128 * 40 >> 8 = 20.
    return (static_cast<int>(alpha * 256.0) * maskByte) >> 8;
}

// What one pixel of a plain (or additive) draw becomes.
uint16_t BlitPixel(uint16_t s, uint16_t d, bool hasMask, int maskByte, int useKey, uint16_t key, int useAlpha,
                   float alpha, bool additive)
{
    // A mask turns blending on by itself, and without useAlpha its levels count in full. This has
    // to come before the next test, which would otherwise return the source pixel unblended.
    if (hasMask)
    {
        if (!useAlpha)
            alpha = 1.0f;
        useAlpha = 1;
    }
    // Holds for additive draws too: with no mask and full opacity the source replaces the
    // destination and nothing is added.
    if (!useAlpha || (alpha == 1.0f && !hasMask))
        return useKey && s == key ? d : s;
    if (useKey && s == key)
        return d;
    const int g = Level(hasMask, maskByte, alpha);
    // Levels of 64 and above draw nothing, just like 0, so a mask byte of 64 at full alpha leaves
    // the destination as it was.
    if (g <= 0 || g >= 64)
        return d;
    const auto& t = T().t;
    if (additive)
    {
        int r = Red(d) + t[g][Red(s)], gr = Green(d) + t[g][Green(s)], b = Blue(d) + t[g][Blue(s)];
        return Pack(r > 31 ? 31 : r, gr > 63 ? 63 : gr, b > 31 ? 31 : b);
    }
    // Level 63 counts as opaque here, but an additive draw has already returned and used the table
    // for it.
    if (g == 63)
        return s;
    // Both shares are rounded, so they can add up to one too much: 31 over 31 at level 32 gives 16
    // + 16 = 32, hence the clamp.
    int r = t[g][Red(s)] + t[64 - g][Red(d)];
    int gr = t[g][Green(s)] + t[64 - g][Green(d)];
    int b = t[g][Blue(s)] + t[64 - g][Blue(d)];
    return Pack(r > 31 ? 31 : r, gr > 63 ? 63 : gr, b > 31 ? 31 : b);
}

uint16_t TintPixel(uint16_t s, uint16_t d, bool hasMask, int maskByte, uint16_t key, uint16_t p)
{
    // With a mask the key plays no part: level 20 is skipped, 21 is drawn.
    const bool drawn = hasMask ? maskByte > 20 : s != key;
    if (!drawn)
        return d;
    // Averages each channel in place. The outer masks drop the bit that halving pushes into the
    // channel below: red 31 with red 0 gives 0x7C00, then 0x7800, which is red 15.
    return static_cast<uint16_t>(((((s & 0xF800) + (p & 0xF800)) >> 1) & 0xF800) |
                                 ((((s & 0x07E0) + (p & 0x07E0)) >> 1) & 0x07E0) |
                                 (((s & 0x1F) + (p & 0x1F)) >> 1));
}

bool Inside(const RefPicture& p, int x, int y)
{
    return x >= 0 && y >= 0 && x < p.w && y < p.h;
}

// Visits every pixel of a w x h box at (dx, dy): source column sourceColumn(i), row sy + j.
void Land(RefPicture& dest, const RefPicture& src, int sx, int sy, int w, int h, int dx, int dy,
          bool mirrored,
          const std::function<uint16_t(uint16_t s, uint16_t d, bool hasMask, int maskByte)>& pixel)
{
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i)
        {
            // Mirrored, sx 1 and w 3 read columns 3, 2, 1. Each pair of pixels is clipped by
            // itself, so cutting the box does not shift what remains.
            const int x = mirrored ? sx + w - 1 - i : sx + i, y = sy + j;
            if (!Inside(src, x, y) || !Inside(dest, dx + i, dy + j))
                continue;
            uint16_t& d = dest.At(dx + i, dy + j);
            d = pixel(src.At(x, y), d, src.HasMask(), src.HasMask() ? src.Mask(x, y) : 0);
        }
}
} // namespace

void RefPicture::ToSurface(DDSurface& surface) const
{
    surface.Create(DrawDevice::Get(), w, h);
    int pitch = 0;
    uint16_t* pixels = surface.Buffer()->Lock(pitch);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            pixels[y * pitch + x] = At(x, y);
    surface.Buffer()->Unlock();
    if (HasMask())
    {
        std::unique_ptr<uint8_t[]> levels(new uint8_t[mask.size()]);
        for (size_t i = 0; i < mask.size(); ++i)
            levels[i] = mask[i];
        surface.SetMask(std::move(levels));
    }
}

// Takes the pixels only: the result has no mask, even if the surface has one.
RefPicture RefPicture::FromSurface(const DDSurface& surface)
{
    RefPicture p(surface.Width(), surface.Height());
    int pitch = 0;
    const uint16_t* pixels = surface.Buffer()->Lock(pitch);
    for (int y = 0; y < p.h; ++y)
        for (int x = 0; x < p.w; ++x)
            p.At(x, y) = pixels[y * pitch + x];
    surface.Buffer()->Unlock();
    return p;
}

namespace ReferenceBlit
{
int Blit(RefPicture& dest, const RefPicture& src, int sx, int sy, int w, int h, int dx, int dy, int useKey,
         Color key, int useAlpha, float alpha)
{
    // A magenta key refuses the draw, whether or not useKey is set.
    if (key == MAGENTA)
        return 0;
    const uint16_t k = key.ToRGB565();
    Land(dest, src, sx, sy, w, h, dx, dy, false,
         [&](uint16_t s, uint16_t d, bool hasMask, int m)
         { return BlitPixel(s, d, hasMask, m, useKey, k, useAlpha, alpha, false); });
    return 1;
}

int Additive(RefPicture& dest, const RefPicture& src, int sx, int sy, int w, int h, int dx, int dy,
             int useKey, Color key, int useAlpha, float alpha)
{
    if (key == MAGENTA)
        return 0;
    const uint16_t k = key.ToRGB565();
    Land(dest, src, sx, sy, w, h, dx, dy, false,
         [&](uint16_t s, uint16_t d, bool hasMask, int m)
         { return BlitPixel(s, d, hasMask, m, useKey, k, useAlpha, alpha, true); });
    return 1;
}

int Tinted(RefPicture& dest, const RefPicture& src, int sx, int sy, int w, int h, int dx, int dy, Color key,
           Color tint)
{
    if (key == MAGENTA)
        return 0;
    const uint16_t k = key.ToRGB565(), p = tint.ToRGB565();
    Land(dest, src, sx, sy, w, h, dx, dy, false,
         [&](uint16_t s, uint16_t d, bool hasMask, int m) { return TintPixel(s, d, hasMask, m, k, p); });
    return 1;
}

int Mirrored(RefPicture& dest, const RefPicture& src, int sx, int sy, int w, int h, int dx, int dy,
             int useKey, Color key, int useAlpha, float alpha, int additive, bool tinted, Color tint)
{
    if (key == MAGENTA)
        return 0;
    const uint16_t k = key.ToRGB565(), p = tint.ToRGB565();
    // These draws honour the key whatever useKey says, and they are settled before additive is
    // looked at.
    const bool direct = !useAlpha && !src.HasMask() && !tinted;
    Land(dest, src, sx, sy, w, h, dx, dy, true,
         [&](uint16_t s, uint16_t d, bool hasMask, int m) -> uint16_t
         {
             if (direct)
                 return s == k ? d : s;
             // Additive wins over the tint when both are set.
             if (additive == 1)
                 return BlitPixel(s, d, hasMask, m, useKey, k, useAlpha, alpha, true);
             if (tinted)
                 return TintPixel(s, d, hasMask, m, k, p);
             return BlitPixel(s, d, hasMask, m, useKey, k, useAlpha, alpha, false);
         });
    return 1;
}

int Scaled(RefPicture& dest, const RefPicture& src, int sx, int sy, int w, int h, int dx, int dy,
           int newWidth, int newHeight, int useKey, Color key, int useAlpha, float alpha)
{
    if (key == MAGENTA)
        return 0;
    if (w <= 0 || h <= 0 || newWidth <= 0 || newHeight <= 0)
        return 1;
    RefPicture scaled(newWidth, newHeight);
    if (src.HasMask())
        scaled.mask.resize(scaled.px.size());
    for (int j = 0; j < newHeight; ++j)
        for (int i = 0; i < newWidth; ++i)
        {
            // 4 columns shown in 2 give columns 1 and 3. The source box must lie inside src, as
            // these positions go to At without Land's Inside test.
            const int x = sx + (2 * i + 1) * w / (2 * newWidth), y = sy + (2 * j + 1) * h / (2 * newHeight);
            scaled.At(i, j) = src.At(x, y);
            if (src.HasMask())
                scaled.mask[static_cast<size_t>(j) * newWidth + i] = static_cast<uint8_t>(src.Mask(x, y));
        }
    return Blit(dest, scaled, 0, 0, newWidth, newHeight, dx, dy, useKey, key, useAlpha, alpha);
}

int Rotated(RefPicture& dest, const RefPicture& src, int sx, int sy, int w, int h, int dx, int dy, Color key,
            int rotationDegrees)
{
    if (w <= 0 || h <= 0)
        return 1;
    // Turns degrees into radians. 90 gives 1.5707805, a little under a quarter turn, so c is then
    // tiny but not zero, and another factor could change which pixels are picked.
    const double angle = rotationDegrees * 0.017453117;
    const float c = static_cast<float>(std::cos(angle)), s = static_cast<float>(std::sin(angle));
    // The box copied plainly into black: masked pixels are blended over black on the way.
    RefPicture box(w, h);
    // Key pixels are copied too and dropped further down. Parts of the box outside src stay 0.
    Blit(box, src, sx, sy, w, h, 0, 0, 0, Color(), 0, 1.0f);
    const int cx = static_cast<int>(w * 0.5), cy = static_cast<int>(h * 0.5);
    const uint16_t k = key.ToRGB565();
    for (int i = 0; i < h; ++i)
        for (int j = 0; j < w; ++j)
        {
            // Works backwards from each destination pixel to its source, so no holes appear. At 0
            // degrees s is 0 and c is 1: in a 4 x 4 box, i 2 and j 3 read (2, 1), so the pixel
            // above the centre lands to its right, a quarter turn clockwise.
            const int di = i - cy, dj = j - cx;
            // a and b are cut to int before they are used below; merging the sums would pick other
            // pixels at some angles.
            const int a = static_cast<int>(di * static_cast<double>(s) + cy);
            const int b = static_cast<int>(di * static_cast<double>(c));
            const int xs = static_cast<int>(dj * static_cast<double>(s) + cx + b);
            const int ys = static_cast<int>(a - dj * static_cast<double>(c));
            if (xs < 0 || xs >= w || ys < 0 || ys >= h)
                continue;
            const uint16_t p = box.At(xs, ys);
            if (p != k && Inside(dest, dx + j, dy + i))
                dest.At(dx + j, dy + i) = p;
        }
    return 1;
}
} // namespace ReferenceBlit
