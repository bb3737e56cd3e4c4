#include "graphics/BlitRows.h"

namespace
{
// Far beyond any level that draws or any position on a surface, small enough that level x mask byte and
// sums of positions cannot overflow.
constexpr double TRUNC_LIMIT = 1048576.0;

// a when cond is 1, b when it is 0.
inline uint32_t Pick(uint32_t cond, uint32_t a, uint32_t b)
{
    const uint32_t m = 0u - cond;
    return (a & m) | (b & ~m);
}

inline uint32_t Min(uint32_t a, uint32_t b)
{
    return a < b ? a : b;
}

// T[g][s] + T[64 - g][d] per channel, clamped to 31, 63, 31. g is taken in 0..64.
inline uint32_t Mix(uint32_t s, uint32_t d, uint32_t g)
{
    const uint32_t h = 64 - g;
    const uint32_t r = Min((((s >> 11) * g + 32) >> 6) + (((d >> 11) * h + 32) >> 6), 31);
    const uint32_t gr = Min(((((s >> 5) & 63) * g + 32) >> 6) + ((((d >> 5) & 63) * h + 32) >> 6), 63);
    const uint32_t b = Min((((s & 31) * g + 32) >> 6) + (((d & 31) * h + 32) >> 6), 31);
    return (r << 11) | (gr << 5) | b;
}

// d + T[g][s] per channel, clamped.
inline uint32_t Sum(uint32_t s, uint32_t d, uint32_t g)
{
    const uint32_t r = Min((d >> 11) + (((s >> 11) * g + 32) >> 6), 31);
    const uint32_t gr = Min(((d >> 5) & 63) + ((((s >> 5) & 63) * g + 32) >> 6), 63);
    const uint32_t b = Min((d & 31) + (((s & 31) * g + 32) >> 6), 31);
    return (r << 11) | (gr << 5) | b;
}

inline uint32_t Average(uint32_t s, uint32_t p)
{
    return ((((s & 0xF800) + (p & 0xF800)) >> 1) & 0xF800) | ((((s & 0x07E0) + (p & 0x07E0)) >> 1) & 0x07E0) |
           (((s & 0x1F) + (p & 0x1F)) >> 1);
}

inline int MaskLevel(int scale, uint32_t m)
{
    return (scale * static_cast<int>(m)) >> 8;
}

inline uint32_t Outside(int level)
{
    return static_cast<uint32_t>(level <= 0) | static_cast<uint32_t>(level >= 64);
}

inline uint32_t Clamp64(int level)
{
    return static_cast<uint32_t>(level < 0 ? 0 : (level > 64 ? 64 : level));
}
} // namespace

int BlitRows::Trunc(double v)
{
    if (v != v)
        return 0;
    if (v < -TRUNC_LIMIT)
        return -static_cast<int>(TRUNC_LIMIT);
    if (v > TRUNC_LIMIT)
        return static_cast<int>(TRUNC_LIMIT);
    return static_cast<int>(v);
}

int BlitRows::LevelFromAlpha(float alpha)
{
    return Trunc(static_cast<double>(alpha) * 64.0);
}

int BlitRows::MaskScale(float alpha)
{
    return Trunc(static_cast<double>(alpha) * 256.0);
}

void BlitRows::Blend(uint16_t* dst, const uint16_t* src, int n, int level, uint32_t keyMatch)
{
    const uint32_t g = static_cast<uint32_t>(level);
    for (int i = 0; i < n; ++i)
    {
        const uint32_t s = src[i], d = dst[i];
        dst[i] = static_cast<uint16_t>(Pick(s == keyMatch, d, Mix(s, d, g)));
    }
}

void BlitRows::BlendMasked(uint16_t* dst, const uint16_t* src, const uint8_t* mask, int maskStep, int n,
                           int scale, uint32_t keyMatch)
{
    for (int i = 0; i < n; ++i)
    {
        const uint32_t s = src[i], d = dst[i];
        const int level = MaskLevel(scale, mask[i * maskStep]);
        const uint32_t drawn = Pick(level == 63, s, Mix(s, d, Clamp64(level)));
        dst[i] = static_cast<uint16_t>(Pick((s == keyMatch) | Outside(level), d, drawn));
    }
}

void BlitRows::CopyKeyed(uint16_t* dst, const uint16_t* src, int n, uint32_t keyMatch)
{
    for (int i = 0; i < n; ++i)
    {
        const uint32_t s = src[i];
        dst[i] = static_cast<uint16_t>(Pick(s == keyMatch, dst[i], s));
    }
}

void BlitRows::Add(uint16_t* dst, const uint16_t* src, int n, int level, uint32_t keyMatch)
{
    const uint32_t g = static_cast<uint32_t>(level);
    for (int i = 0; i < n; ++i)
    {
        const uint32_t s = src[i], d = dst[i];
        dst[i] = static_cast<uint16_t>(Pick(s == keyMatch, d, Sum(s, d, g)));
    }
}

void BlitRows::AddMasked(uint16_t* dst, const uint16_t* src, const uint8_t* mask, int maskStep, int n,
                         int scale, uint32_t keyMatch)
{
    for (int i = 0; i < n; ++i)
    {
        const uint32_t s = src[i], d = dst[i];
        const int level = MaskLevel(scale, mask[i * maskStep]);
        dst[i] = static_cast<uint16_t>(Pick((s == keyMatch) | Outside(level), d, Sum(s, d, Clamp64(level))));
    }
}

void BlitRows::Tint(uint16_t* dst, const uint16_t* src, int n, uint16_t tint, uint32_t keyMatch)
{
    for (int i = 0; i < n; ++i)
    {
        const uint32_t s = src[i];
        dst[i] = static_cast<uint16_t>(Pick(s == keyMatch, dst[i], Average(s, tint)));
    }
}

void BlitRows::TintMasked(uint16_t* dst, const uint16_t* src, const uint8_t* mask, int maskStep, int n,
                          uint16_t tint)
{
    for (int i = 0; i < n; ++i)
        dst[i] = static_cast<uint16_t>(Pick(mask[i * maskStep] > 20, Average(src[i], tint), dst[i]));
}
