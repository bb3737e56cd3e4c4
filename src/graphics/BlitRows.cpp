#include "graphics/BlitRows.h"

#include <atomic>
#include <cstddef>
#include <cstring>
#include <type_traits>

namespace
{
// Far beyond any level that draws or any position on a surface, small enough that level x mask byte and
// sums of positions cannot overflow.
constexpr double TRUNC_LIMIT = 1048576.0;

// Pixels are 16-bit words and so is the channel arithmetic: every intermediate value is at most 63 x 64 + 32,
// which lets the compiler put eight pixels in one vector register. Channels are signed lanes, whose minimum
// is one instruction.
using Word = uint16_t;
using Lane = int16_t;

// Masked rows go in runs of this many pixels; a run whose mask is all 0 is left alone and one that is all 63
// is copied, without arithmetic: most of a sprite is one or the other.
constexpr int RUN = 16;

inline Lane Min(Lane a, Lane b)
{
    return a < b ? a : b;
}

// T[g][v] = (v g + 32) / 64.
inline Lane Fraction(Lane v, Lane g)
{
    return static_cast<Lane>(static_cast<Lane>(v * g + 32) >> 6);
}

inline Lane Red(Word p)
{
    return static_cast<Lane>(p >> 11);
}

inline Lane Green(Word p)
{
    return static_cast<Lane>((p >> 5) & 63);
}

inline Lane Blue(Word p)
{
    return static_cast<Lane>(p & 31);
}

inline Word Pack(Lane r, Lane g, Lane b)
{
    return static_cast<Word>((r << 11) | (g << 5) | b);
}

// T[g][s] + T[64 - g][d] per channel, clamped to 31, 63, 31; 0 <= g <= 64. Weight 64 gives s and weight 0
// gives d bit for bit, so a copied or a skipped pixel is a weight, not a select.
inline Word Mix(Word s, Word d, Lane g)
{
    const Lane h = static_cast<Lane>(64 - g);
    return Pack(Min(static_cast<Lane>(Fraction(Red(s), g) + Fraction(Red(d), h)), 31),
                Min(static_cast<Lane>(Fraction(Green(s), g) + Fraction(Green(d), h)), 63),
                Min(static_cast<Lane>(Fraction(Blue(s), g) + Fraction(Blue(d), h)), 31));
}

// d + T[g][s] per channel, clamped; weight 0 gives d.
inline Word Sum(Word s, Word d, Lane g)
{
    return Pack(Min(static_cast<Lane>(Red(d) + Fraction(Red(s), g)), 31),
                Min(static_cast<Lane>(Green(d) + Fraction(Green(s), g)), 63),
                Min(static_cast<Lane>(Blue(d) + Fraction(Blue(s), g)), 31));
}

// (s + p) / 2 per channel, rounded down, in 16 bits: the bits both have, and half of the bits one has, each
// channel's lowest one dropped so that it does not fall into the channel below.
inline Word Average(Word s, Word p)
{
    return static_cast<Word>((s & p) + (((s ^ p) & 0xF7DE) >> 1));
}

// The blend weight of a level: 63 copies (weight 64); 0, and 64 and above, leave the destination.
inline Lane BlendWeight(Lane level)
{
    const Lane drawn = level > 63 ? 0 : level;
    return static_cast<Lane>(drawn + (level == 63));
}

// The additive weight of a level: 64 and above add nothing.
inline Lane AddWeight(Lane level)
{
    return level > 63 ? 0 : level;
}

// A source pixel equal to the key weighs nothing.
template <bool Keyed> inline Lane Unkeyed(Lane weight, Word s, Word key)
{
    return Keyed && s == key ? 0 : weight;
}

// The level of a mask byte: the byte itself at alpha 1.0; (scale x byte) >> 8 otherwise, in a word for a
// scale below 256 and capped at 64 (which draws nothing) above it.
struct FullLevel
{
    Lane operator()(Word m) const { return static_cast<Lane>(m); }
};

struct NarrowLevel
{
    Word scale;
    Lane operator()(Word m) const { return static_cast<Lane>(static_cast<Word>(scale * m) >> 8); }
};

struct WideLevel
{
    int scale;
    Lane operator()(Word m) const
    {
        const int level = (scale * m) >> 8;
        return static_cast<Lane>(level > 64 ? 64 : level);
    }
};

// dst[i] = pixel(src[i], dst[i], mask[i]) on pointers that do not alias, which the compiler vectorises whole.
template <bool Masked, typename Pixel>
inline void Pixels(Word* __restrict dst, const Word* __restrict src, const uint8_t* __restrict mask, int n,
                   Pixel pixel)
{
    for (int i = 0; i < n; ++i)
        dst[i] = pixel(src[i], dst[i], Masked ? mask[i] : 0);
}

// A surface drawn onto itself can give a row whose source overlaps its destination. Such a row is done one
// pixel at a time, in order, from copies of its inputs.
inline bool Overlaps(const Word* dst, const Word* src, int n)
{
    const uintptr_t d = reinterpret_cast<uintptr_t>(dst), s = reinterpret_cast<uintptr_t>(src);
    const uintptr_t bytes = static_cast<uintptr_t>(n) * sizeof(Word);
    return d < s + bytes && s < d + bytes;
}

template <bool Masked, typename Pixel>
void InOrder(Word* dst, const Word* src, const uint8_t* mask, int n, Pixel pixel)
{
    for (int i = 0; i < n; ++i)
    {
        const Word s = src[i];
        const uint8_t m = Masked ? mask[i] : 0;
        Pixels<Masked>(dst + i, &s, &m, 1, pixel);
    }
}

template <typename Pixel> void Row(Word* dst, const Word* src, int n, Pixel pixel)
{
    if (Overlaps(dst, src, n))
        InOrder<false>(dst, src, nullptr, n, pixel);
    else
        Pixels<false>(dst, src, nullptr, n, pixel);
}

enum MaskRun
{
    RUN_EMPTY,
    RUN_SOLID,
    RUN_MIXED,
};

inline MaskRun Classify(const uint8_t* mask)
{
    constexpr uint64_t SOLID = 0x3F3F3F3F3F3F3F3Full;
    uint64_t any = 0, off = 0;
    for (int i = 0; i < RUN; i += 8)
    {
        uint64_t bytes;
        std::memcpy(&bytes, mask + i, sizeof bytes);
        any |= bytes;
        off |= bytes ^ SOLID;
    }
    return any == 0 ? RUN_EMPTY : off == 0 ? RUN_SOLID : RUN_MIXED;
}

template <bool Keyed> struct CopyPixel
{
    Word key;
    Word operator()(Word s, Word d, Word) const { return Keyed && s == key ? d : s; }
};

// A run of RUN pixels copied: a plain copy is two vector moves, not a call.
template <bool Keyed> struct CopyRun
{
    Word key;
    void operator()(Word* dst, const Word* src) const
    {
        if constexpr (Keyed)
            Pixels<false>(dst, src, nullptr, RUN, CopyPixel<true>{key});
        else
            std::memcpy(dst, src, RUN * sizeof(Word));
    }
};

// A masked row in runs: an empty run is skipped, a solid one goes to `copy` when solidCopies is set.
template <typename Pixel, typename Copy>
void MaskedRow(Word* dst, const Word* src, const uint8_t* mask, int n, Pixel pixel, bool solidCopies,
               Copy copy)
{
    if (Overlaps(dst, src, n))
    {
        InOrder<true>(dst, src, mask, n, pixel);
        return;
    }
    int i = 0;
    for (; i + RUN <= n; i += RUN)
    {
        const MaskRun run = Classify(mask + i);
        // Without this barrier clang hands the mask bytes Classify read on to the run's pixel loop as its
        // first level, and a loop fed that way is not vectorised (the wasm build drew masked runs one pixel
        // at a time, ten times slower). It costs no instruction.
        std::atomic_signal_fence(std::memory_order_seq_cst);
        if (run == RUN_SOLID && solidCopies)
            copy(dst + i, src + i);
        else if (run != RUN_EMPTY)
            Pixels<true>(dst + i, src + i, mask + i, RUN, pixel);
    }
    Pixels<true>(dst + i, src + i, mask + i, n - i, pixel);
}

// Every row of a block through row(dst, src, mask) of one row each.
template <typename Row> void EachRow(const BlitRows::Rows& rows, Row row)
{
    for (int y = 0; y < rows.height; ++y)
        row(rows.dst + static_cast<std::ptrdiff_t>(y) * rows.dstPitch,
            rows.src + static_cast<std::ptrdiff_t>(y) * rows.srcPitch,
            rows.mask ? rows.mask + static_cast<std::ptrdiff_t>(y) * rows.maskPitch : nullptr);
}

template <bool Keyed, typename Level>
void BlendMaskedRows(const BlitRows::Rows& rows, Level levelOf, Word key)
{
    const bool solidCopies = BlendWeight(levelOf(63)) == 64;
    EachRow(rows,
            [&](Word* dst, const Word* src, const uint8_t* mask)
            {
                MaskedRow(
                    dst, src, mask, rows.width,
                    [levelOf, key](Word s, Word d, Word m)
                    { return Mix(s, d, Unkeyed<Keyed>(BlendWeight(levelOf(m)), s, key)); },
                    solidCopies, CopyRun<Keyed>{key});
            });
}

template <bool Keyed, typename Level> void AddMaskedRows(const BlitRows::Rows& rows, Level levelOf, Word key)
{
    EachRow(rows,
            [&](Word* dst, const Word* src, const uint8_t* mask)
            {
                MaskedRow(
                    dst, src, mask, rows.width,
                    [levelOf, key](Word s, Word d, Word m)
                    { return Sum(s, d, Unkeyed<Keyed>(AddWeight(levelOf(m)), s, key)); },
                    false, CopyRun<Keyed>{key});
            });
}

// Every row of a block through one pixel rule.
template <typename Pixel> void PlainRows(const BlitRows::Rows& rows, Pixel pixel)
{
    EachRow(rows, [&](Word* dst, const Word* src, const uint8_t*) { Row(dst, src, rows.width, pixel); });
}

// Calls draw(keyed, level) with the key test and the level form fixed, so that each is its own vector loop. A
// negative scale gives no level above 0: nothing is drawn.
template <typename Draw> void ForMaskedRows(int scale, uint32_t keyMatch, Draw draw)
{
    const bool keyed = keyMatch != BlitRows::NO_KEY;
    const auto withKey = [&](auto level)
    {
        if (keyed)
            draw(std::true_type(), level);
        else
            draw(std::false_type(), level);
    };
    if (scale == 256)
        withKey(FullLevel{});
    else if (scale >= 0 && scale < 256)
        withKey(NarrowLevel{static_cast<Word>(scale)});
    else if (scale > 256)
        withKey(WideLevel{scale});
}

// Eight pixels in one vector register. The keyed copy and the recolouring are written with it: one load and
// one store for eight pixels in every build, the sanitizer build too, whose checks of every pointer step keep
// the compiler from vectorising a loop of single pixels.
using Vector = int16_t __attribute__((vector_size(16)));
constexpr int LANES = 8;

inline Vector Load(const Word* pixels)
{
    Vector v;
    std::memcpy(&v, pixels, sizeof v);
    return v;
}

inline void Store(Word* pixels, Vector v)
{
    std::memcpy(pixels, &v, sizeof v);
}

// Lanes where the mask is set take `from`, the others keep v.
inline Vector Select(Vector mask, Vector from, Vector v)
{
    return (from & mask) | (v & ~mask);
}

// A keyed copy of a row, eight pixels at a time, the last few one by one.
void KeyedRow(Word* dst, const Word* src, int n, Word key)
{
    if (Overlaps(dst, src, n))
    {
        InOrder<false>(dst, src, nullptr, n, CopyPixel<true>{key});
        return;
    }
    int i = 0;
    for (; i + LANES <= n; i += LANES)
    {
        const Vector s = Load(src + i);
        Store(dst + i, Select(s == static_cast<int16_t>(key), Load(dst + i), s));
    }
    Pixels<false>(dst + i, src + i, nullptr, n - i, CopyPixel<true>{key});
}

// Calls draw(keyed) with the key test fixed.
template <typename Draw> void ForKeyedRows(uint32_t keyMatch, Draw draw)
{
    if (keyMatch != BlitRows::NO_KEY)
        draw(std::true_type());
    else
        draw(std::false_type());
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

void BlitRows::Blend(const Rows& rows, int level, uint32_t keyMatch)
{
    const Word key = static_cast<Word>(keyMatch);
    const Lane g = static_cast<Lane>(level);
    ForKeyedRows(keyMatch,
                 [&](auto keyed)
                 {
                     PlainRows(rows, [g, key](Word s, Word d, Word)
                               { return Mix(s, d, Unkeyed<decltype(keyed)::value>(g, s, key)); });
                 });
}

void BlitRows::BlendMasked(const Rows& rows, int scale, uint32_t keyMatch)
{
    const Word key = static_cast<Word>(keyMatch);
    ForMaskedRows(scale, keyMatch,
                  [&](auto keyed, auto level) { BlendMaskedRows<decltype(keyed)::value>(rows, level, key); });
}

void BlitRows::CopyKeyed(const Rows& rows, uint32_t keyMatch)
{
    const Word key = static_cast<Word>(keyMatch);
    if (keyMatch == NO_KEY)
        PlainRows(rows, CopyPixel<false>{key});
    else
        EachRow(rows,
                [&](Word* dst, const Word* src, const uint8_t*) { KeyedRow(dst, src, rows.width, key); });
}

void BlitRows::Recolour(uint16_t* pixels, int pitch, int width, int height, uint16_t glyph, uint16_t newGlyph,
                        uint16_t background, uint16_t newBackground)
{
    const Vector glyphs = Vector{} + static_cast<int16_t>(glyph);
    const Vector backgrounds = Vector{} + static_cast<int16_t>(background);
    const Vector newGlyphs = Vector{} + static_cast<int16_t>(newGlyph);
    const Vector newBackgrounds = Vector{} + static_cast<int16_t>(newBackground);
    for (int y = 0; y < height; ++y)
    {
        Word* row = pixels + static_cast<std::ptrdiff_t>(y) * pitch;
        int x = 0;
        for (; x + LANES <= width; x += LANES)
        {
            const Vector v = Load(row + x);
            const Vector isGlyph = v == glyphs;
            Store(row + x,
                  Select(isGlyph, newGlyphs, Select((v == backgrounds) & ~isGlyph, newBackgrounds, v)));
        }
        for (; x < width; ++x)
            row[x] = row[x] == glyph ? newGlyph : row[x] == background ? newBackground : row[x];
    }
}

void BlitRows::Add(const Rows& rows, int level, uint32_t keyMatch)
{
    const Word key = static_cast<Word>(keyMatch);
    const Lane g = static_cast<Lane>(level);
    ForKeyedRows(keyMatch,
                 [&](auto keyed)
                 {
                     PlainRows(rows, [g, key](Word s, Word d, Word)
                               { return Sum(s, d, Unkeyed<decltype(keyed)::value>(g, s, key)); });
                 });
}

void BlitRows::AddMasked(const Rows& rows, int scale, uint32_t keyMatch)
{
    const Word key = static_cast<Word>(keyMatch);
    ForMaskedRows(scale, keyMatch,
                  [&](auto keyed, auto level) { AddMaskedRows<decltype(keyed)::value>(rows, level, key); });
}

void BlitRows::Tint(const Rows& rows, uint16_t tint, uint32_t keyMatch)
{
    const Word key = static_cast<Word>(keyMatch);
    ForKeyedRows(keyMatch,
                 [&](auto keyed)
                 {
                     PlainRows(rows, [tint, key](Word s, Word d, Word)
                               { return decltype(keyed)::value && s == key ? d : Average(s, tint); });
                 });
}

void BlitRows::TintMasked(const Rows& rows, uint16_t tint)
{
    const auto pixel = [tint](Word s, Word d, Word m) { return m > 20 ? Average(s, tint) : d; };
    EachRow(rows,
            [&](Word* dst, const Word* src, const uint8_t* mask)
            {
                if (Overlaps(dst, src, rows.width))
                    InOrder<true>(dst, src, mask, rows.width, pixel);
                else
                    Pixels<true>(dst, src, mask, rows.width, pixel);
            });
}

void BlitRows::Reverse(uint16_t* dst, const uint16_t* src, int n)
{
    for (int i = 0; i < n; ++i)
        dst[i] = src[n - 1 - i];
}

void BlitRows::Reverse(uint8_t* dst, const uint8_t* src, int n)
{
    // Eight levels at a time, turned round as the bytes of one 64-bit word: the vector units have no cheap
    // byte reversal before SSSE3.
    int i = 0;
    for (; i + 8 <= n; i += 8)
    {
        uint64_t levels;
        std::memcpy(&levels, src + n - 8 - i, sizeof levels);
        levels = __builtin_bswap64(levels);
        std::memcpy(dst + i, &levels, sizeof levels);
    }
    for (; i < n; ++i)
        dst[i] = src[n - 1 - i];
}

void BlitRows::Gather(uint16_t* dst, const uint16_t* src, const int* columns, int n)
{
    // A gather does not vectorise; unrolled, it costs little more than its loads and stores.
#pragma GCC unroll 8
    for (int i = 0; i < n; ++i)
        dst[i] = src[columns[i]];
}

void BlitRows::Gather(uint8_t* dst, const uint8_t* src, const int* columns, int n)
{
#pragma GCC unroll 8
    for (int i = 0; i < n; ++i)
        dst[i] = src[columns[i]];
}
