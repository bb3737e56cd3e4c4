#pragma once

#include <cstdint>

// The kernels of the drawing modes, on blocks of RGB565 words taken row by row. Every kernel is straight-line
// arithmetic per pixel: a copied or a skipped pixel is a blend weight (64 or 0), not a branch, so the loops
// stay flat. The blend arithmetic is the 6-bit fraction table T[a][v] = (v a + 32) / 64, computed instead of
// looked up.
//
// `keyMatch` is the RGB565 key, or NO_KEY when no source pixel is to be skipped; a mask row holds one level
// per pixel of the row.
class BlitRows
{
public:
    static constexpr uint32_t NO_KEY = 0x10000; // no 16-bit word equals it

    // Opacity levels: trunc(alpha x 64.0) without a mask; with a mask the level is (scale x mask) >> 8 with
    // scale = trunc(alpha x 256.0), which is the mask byte itself at alpha 1.0. Both saturate far outside the
    // useful range (a NaN gives 0) instead of overflowing.
    static int LevelFromAlpha(float alpha);
    static int MaskScale(float alpha);
    // Conversion toward zero that saturates at +-2^20 (a NaN gives 0): float values from game data become
    // levels and positions without overflow.
    static int Trunc(double v);

    // A block of width x height pixels: rows of the destination, of the source and of its mask levels (one
    // per pixel; null for the kernels without a mask), each the given pitch (in elements) after the one
    // before.
    struct Rows
    {
        uint16_t* dst;
        int dstPitch;
        const uint16_t* src;
        int srcPitch;
        const uint8_t* mask;
        int maskPitch;
        int width;
        int height;
    };
    // One row of n pixels.
    static Rows Row(uint16_t* dst, const uint16_t* src, const uint8_t* mask, int n)
    {
        return {dst, n, src, n, mask, n, n, 1};
    }

    // Alpha blend with one level, 1 <= level <= 62 (0, 63 and 64 and above are a skip or a copy).
    static void Blend(const Rows& rows, int level, uint32_t keyMatch);
    // Alpha blend with a level per pixel from the mask; levels <= 0 or >= 64 leave the pixel, 63 copies.
    static void BlendMasked(const Rows& rows, int scale, uint32_t keyMatch);
    // Copy of the pixels that differ from the key.
    static void CopyKeyed(const Rows& rows, uint32_t keyMatch);
    // In place, on width x height pixels with the pitch: pixels equal to glyph become newGlyph, the others
    // equal to background become newBackground, the rest stay (the recolouring of a font picture).
    static void Recolour(uint16_t* pixels, int pitch, int width, int height, uint16_t glyph,
                         uint16_t newGlyph, uint16_t background, uint16_t newBackground);

    // Additive: destination + T[level][source] per channel, clamped; 1 <= level <= 63.
    static void Add(const Rows& rows, int level, uint32_t keyMatch);
    static void AddMasked(const Rows& rows, int scale, uint32_t keyMatch);

    // The channel-wise average of source and tint, written where the source differs from the key, or
    // where the mask byte is above 20.
    static void Tint(const Rows& rows, uint16_t tint, uint32_t keyMatch);
    static void TintMasked(const Rows& rows, uint16_t tint);

    // dst[i] = src[n - 1 - i]: a row of pixels or of mask levels read right to left, for the mirrored draw.
    static void Reverse(uint16_t* dst, const uint16_t* src, int n);
    static void Reverse(uint8_t* dst, const uint8_t* src, int n);
    // dst[i] = src[columns[i]]: a stretched row of pixels or of mask levels, for the scaled draw.
    static void Gather(uint16_t* dst, const uint16_t* src, const int* columns, int n);
    static void Gather(uint8_t* dst, const uint8_t* src, const int* columns, int n);
};
