#pragma once

#include <cstdint>

// The per-row kernels of the drawing modes, on RGB565 words. Every kernel is straight-line arithmetic per
// pixel: a skipped pixel is a select of the old destination word, not a branch, so the loops stay flat.
// The blend arithmetic is the 6-bit fraction table T[a][v] = (v a + 32) / 64, computed instead of looked up.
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

    // Alpha blend with one level, 1 <= level <= 62 (0, 63 and 64 and above are a skip or a copy).
    static void Blend(uint16_t* dst, const uint16_t* src, int n, int level, uint32_t keyMatch);
    // Alpha blend with a level per pixel from the mask; levels <= 0 or >= 64 leave the pixel, 63 copies.
    static void BlendMasked(uint16_t* dst, const uint16_t* src, const uint8_t* mask, int n, int scale,
                            uint32_t keyMatch);
    // Copy of the pixels that differ from the key.
    static void CopyKeyed(uint16_t* dst, const uint16_t* src, int n, uint32_t keyMatch);

    // Additive: destination + T[level][source] per channel, clamped; 1 <= level <= 63.
    static void Add(uint16_t* dst, const uint16_t* src, int n, int level, uint32_t keyMatch);
    static void AddMasked(uint16_t* dst, const uint16_t* src, const uint8_t* mask, int n, int scale,
                          uint32_t keyMatch);

    // The channel-wise average of source and tint, written where the source differs from the key, or
    // where the mask byte is above 20.
    static void Tint(uint16_t* dst, const uint16_t* src, int n, uint16_t tint, uint32_t keyMatch);
    static void TintMasked(uint16_t* dst, const uint16_t* src, const uint8_t* mask, int n, uint16_t tint);

    // dst[i] = src[n - 1 - i]: a row of pixels or of mask levels read right to left, for the mirrored draw.
    static void Reverse(uint16_t* dst, const uint16_t* src, int n);
    static void Reverse(uint8_t* dst, const uint8_t* src, int n);
    // dst[i] = src[columns[i]]: a stretched row of pixels or of mask levels, for the scaled draw.
    static void Gather(uint16_t* dst, const uint16_t* src, const int* columns, int n);
    static void Gather(uint8_t* dst, const uint8_t* src, const int* columns, int n);
};
