#include "graphics/BlitRows.h"

namespace
{
// Far beyond any level that draws or any position on a surface, small enough that level x mask byte and
// sums of positions cannot overflow.
constexpr double TRUNC_LIMIT = 1048576.0;

// Every intermediate value fits in 16 bits (at most 63 x 64 + 32), so the kernels work on 16-bit words
// throughout: that is what lets the compiler put eight pixels in one vector register.
using Word = uint16_t;

// a when cond is true, b otherwise.
inline Word Pick(bool cond, Word a, Word b)
{
    const Word m = static_cast<Word>(0u - static_cast<unsigned>(cond));
    return static_cast<Word>((a & m) | (b & ~m));
}

inline Word Min(Word a, Word b)
{
    return a < b ? a : b;
}

// T[g][v] = (v g + 32) / 64.
inline Word Fraction(Word v, Word g)
{
    return static_cast<Word>(static_cast<Word>(v * g + 32) >> 6);
}

// T[g][s] + T[64 - g][d] per channel, clamped to 31, 63, 31; 0 <= g <= 64.
inline Word Mix(Word s, Word d, Word g)
{
    const Word h = static_cast<Word>(64 - g);
    const Word r = Min(static_cast<Word>(Fraction(s >> 11, g) + Fraction(d >> 11, h)), 31);
    const Word gr = Min(static_cast<Word>(Fraction((s >> 5) & 63, g) + Fraction((d >> 5) & 63, h)), 63);
    const Word b = Min(static_cast<Word>(Fraction(s & 31, g) + Fraction(d & 31, h)), 31);
    return static_cast<Word>((r << 11) | (gr << 5) | b);
}

// d + T[g][s] per channel, clamped.
inline Word Sum(Word s, Word d, Word g)
{
    const Word r = Min(static_cast<Word>((d >> 11) + Fraction(s >> 11, g)), 31);
    const Word gr = Min(static_cast<Word>(((d >> 5) & 63) + Fraction((s >> 5) & 63, g)), 63);
    const Word b = Min(static_cast<Word>((d & 31) + Fraction(s & 31, g)), 31);
    return static_cast<Word>((r << 11) | (gr << 5) | b);
}

inline Word Average(Word s, Word p)
{
    return static_cast<Word>(((((s & 0xF800) + (p & 0xF800)) >> 1) & 0xF800) |
                             ((((s & 0x07E0) + (p & 0x07E0)) >> 1) & 0x07E0) |
                             (((s & 0x1F) + (p & 0x1F)) >> 1));
}

// The level of a mask byte, capped at 64 (which, like 0, draws nothing). For a scale up to 256 the product
// fits in a word; above it (an alpha over 1.0) the rare wide form takes over.
struct NarrowLevel
{
    Word scale;
    Word operator()(Word m) const { return static_cast<Word>(static_cast<Word>(scale * m) >> 8); }
};

struct WideLevel
{
    int scale;
    Word operator()(Word m) const
    {
        const int level = (scale * m) >> 8;
        return static_cast<Word>(level > 64 ? 64 : level);
    }
};

inline bool Outside(Word level)
{
    return (level == 0) | (level >= 64);
}

template <typename Level>
void BlendMaskedRow(Word* dst, const Word* src, const uint8_t* mask, int n, Level levelOf, bool keyed,
                    Word key)
{
    for (int i = 0; i < n; ++i)
    {
        const Word s = src[i], d = dst[i];
        const Word level = levelOf(mask[i]);
        const Word drawn = Pick(level == 63, s, Mix(s, d, Min(level, 64)));
        dst[i] = Pick((keyed & (s == key)) | Outside(level), d, drawn);
    }
}

template <typename Level>
void AddMaskedRow(Word* dst, const Word* src, const uint8_t* mask, int n, Level levelOf, bool keyed, Word key)
{
    for (int i = 0; i < n; ++i)
    {
        const Word s = src[i], d = dst[i];
        const Word level = levelOf(mask[i]);
        dst[i] = Pick((keyed & (s == key)) | Outside(level), d, Sum(s, d, Min(level, 64)));
    }
}
// Calls row(level) with the level form fixed, so that each is its own vector loop. A negative scale gives
// no level above 0: nothing is drawn.
template <typename Row> void ForMaskedRow(int scale, Row row)
{
    if (scale >= 0 && scale <= 256)
        row(NarrowLevel{static_cast<Word>(scale)});
    else if (scale > 256)
        row(WideLevel{scale});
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
    const bool keyed = keyMatch != NO_KEY;
    const Word key = static_cast<Word>(keyMatch), g = static_cast<Word>(level);
    for (int i = 0; i < n; ++i)
    {
        const Word s = src[i], d = dst[i];
        dst[i] = Pick(keyed & (s == key), d, Mix(s, d, g));
    }
}

void BlitRows::BlendMasked(uint16_t* dst, const uint16_t* src, const uint8_t* mask, int n, int scale,
                           uint32_t keyMatch)
{
    const bool keyed = keyMatch != NO_KEY;
    const Word key = static_cast<Word>(keyMatch);
    ForMaskedRow(scale, [&](auto level) { BlendMaskedRow(dst, src, mask, n, level, keyed, key); });
}

void BlitRows::CopyKeyed(uint16_t* dst, const uint16_t* src, int n, uint32_t keyMatch)
{
    const bool keyed = keyMatch != NO_KEY;
    const Word key = static_cast<Word>(keyMatch);
    for (int i = 0; i < n; ++i)
    {
        const Word s = src[i];
        dst[i] = Pick(keyed & (s == key), dst[i], s);
    }
}

void BlitRows::Add(uint16_t* dst, const uint16_t* src, int n, int level, uint32_t keyMatch)
{
    const bool keyed = keyMatch != NO_KEY;
    const Word key = static_cast<Word>(keyMatch), g = static_cast<Word>(level);
    for (int i = 0; i < n; ++i)
    {
        const Word s = src[i], d = dst[i];
        dst[i] = Pick(keyed & (s == key), d, Sum(s, d, g));
    }
}

void BlitRows::AddMasked(uint16_t* dst, const uint16_t* src, const uint8_t* mask, int n, int scale,
                         uint32_t keyMatch)
{
    const bool keyed = keyMatch != NO_KEY;
    const Word key = static_cast<Word>(keyMatch);
    ForMaskedRow(scale, [&](auto level) { AddMaskedRow(dst, src, mask, n, level, keyed, key); });
}

void BlitRows::Tint(uint16_t* dst, const uint16_t* src, int n, uint16_t tint, uint32_t keyMatch)
{
    const bool keyed = keyMatch != NO_KEY;
    const Word key = static_cast<Word>(keyMatch);
    for (int i = 0; i < n; ++i)
    {
        const Word s = src[i];
        dst[i] = Pick(keyed & (s == key), dst[i], Average(s, tint));
    }
}

void BlitRows::TintMasked(uint16_t* dst, const uint16_t* src, const uint8_t* mask, int n, uint16_t tint)
{
    for (int i = 0; i < n; ++i)
        dst[i] = Pick(mask[i] > 20, Average(src[i], tint), dst[i]);
}
