#include "graphics/BlitRows.h"

#include <cstddef>
#include <cstring>
#include <type_traits>

namespace
{
// Far beyond any level that draws or any position on a surface, small enough that level x mask byte and
// sums of positions cannot overflow.
constexpr double TRUNC_LIMIT = 1048576.0;

// Pixels are 16-bit words, eight to a vector register, and so is the channel arithmetic: every intermediate
// value is at most 63 x 64 + 32. The pixel rules are written on such vectors, one load and one store for
// eight pixels in every build, the sanitizer build too, whose checks of every pointer step keep the compiler
// from vectorising a loop of single pixels. Channels are signed lanes, whose minimum is one instruction.
using Word = uint16_t;
using Vector = int16_t __attribute__((vector_size(16)));
using Unsigned = uint16_t __attribute__((vector_size(16)));
using Bytes = uint8_t __attribute__((vector_size(16)));
using Halves = uint64_t __attribute__((vector_size(16)));
constexpr int LANES = 8;

// Masked rows go in runs of this many pixels; a run whose mask is all 0 is left alone and one that is all 63
// is copied, without arithmetic: most of a sprite is one or the other.
constexpr int RUN = 16;

inline Vector Splat(int value)
{
    return Vector{} + static_cast<int16_t>(value);
}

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

// Eight mask bytes, the first in the lowest bits, as eight levels: each byte with a zero byte after it, which
// is the byte's value in a little-endian lane (x86 and wasm are).
inline Vector Widen(uint64_t levels)
{
    const Halves low = {levels, 0};
    return reinterpret_cast<Vector>(__builtin_shufflevector(reinterpret_cast<Bytes>(low), Bytes{}, 0, 16, 1,
                                                            17, 2, 18, 3, 19, 4, 20, 5, 21, 6, 22, 7, 23));
}

inline Vector LoadLevels(const uint8_t* mask)
{
    uint64_t levels;
    std::memcpy(&levels, mask, sizeof levels);
    return Widen(levels);
}

// Lanes where the mask is set take `from`, the others keep v.
inline Vector Select(Vector mask, Vector from, Vector v)
{
    return (from & mask) | (v & ~mask);
}

// Shifts in zeros from the top, as if the lanes were unsigned.
inline Vector ShiftDown(Vector v, int bits)
{
    return reinterpret_cast<Vector>(reinterpret_cast<Unsigned>(v) >> bits);
}

// Written the way GCC, too, turns into one instruction.
inline Vector Min(Vector a, int b)
{
    const Vector limit = Splat(b);
    return a > limit ? limit : a;
}

// T[g][v] = (v g + 32) / 64.
inline Vector Fraction(Vector v, Vector g)
{
    return (v * g + 32) >> 6;
}

inline Vector Red(Vector p)
{
    return ShiftDown(p, 11);
}

inline Vector Green(Vector p)
{
    return ShiftDown(p, 5) & 63;
}

inline Vector Blue(Vector p)
{
    return p & 31;
}

inline Vector Pack(Vector r, Vector g, Vector b)
{
    return (r << 11) | (g << 5) | b;
}

// T[g][s] + T[64 - g][d] per channel, clamped to 31, 63, 31; 0 <= g <= 64. Weight 64 gives s and weight 0
// gives d bit for bit, so a copied or a skipped pixel is a weight, not a select.
inline Vector Mix(Vector s, Vector d, Vector g)
{
    const Vector h = 64 - g;
    return Pack(Min(Fraction(Red(s), g) + Fraction(Red(d), h), 31),
                Min(Fraction(Green(s), g) + Fraction(Green(d), h), 63),
                Min(Fraction(Blue(s), g) + Fraction(Blue(d), h), 31));
}

// d + T[g][s] per channel, clamped; weight 0 gives d.
inline Vector Sum(Vector s, Vector d, Vector g)
{
    return Pack(Min(Red(d) + Fraction(Red(s), g), 31), Min(Green(d) + Fraction(Green(s), g), 63),
                Min(Blue(d) + Fraction(Blue(s), g), 31));
}

// (s + p) / 2 per channel, rounded down, in 16 bits: the bits both have, and half of the bits one has, each
// channel's lowest one dropped so that it does not fall into the channel below.
inline Vector Average(Vector s, Vector p)
{
    return (s & p) + ShiftDown((s ^ p) & static_cast<int16_t>(0xF7DE), 1);
}

// The blend weight of a level: 63 copies (weight 64); 0, and 64 and above, leave the destination. A true
// comparison is a lane of all ones, -1.
inline Vector BlendWeight(Vector level)
{
    const Vector drawn = level > 63 ? 0 : level;
    return drawn - (level == 63);
}

// The additive weight of a level: 64 and above add nothing.
inline Vector AddWeight(Vector level)
{
    return level > 63 ? 0 : level;
}

// Where the source pixel equals the key, `drawn` gives way to `kept`.
template <bool Keyed> inline Vector UnlessKey(Vector s, Vector key, Vector kept, Vector drawn)
{
    if constexpr (Keyed)
        return s == key ? kept : drawn;
    else
        return drawn;
}

// A source pixel equal to the key weighs nothing.
template <bool Keyed> inline Vector Unkeyed(Vector weight, Vector s, Vector key)
{
    return UnlessKey<Keyed>(s, key, Vector{}, weight);
}

// The level of a mask byte: the byte itself at alpha 1.0; (scale x byte) >> 8 otherwise, in a word for a
// scale below 256 and capped at 64 (which draws nothing) above it, where it takes 32-bit lanes.
struct FullLevel
{
    Vector operator()(Vector m) const { return m; }
};

struct NarrowLevel
{
    int16_t scale;
    Vector operator()(Vector m) const { return ShiftDown(m * scale, 8); }
};

struct WideLevel
{
    using Wide = int32_t __attribute__((vector_size(32)));
    int scale;
    Vector operator()(Vector m) const
    {
        const Wide level = __builtin_convertvector(m, Wide) * scale >> 8;
        return __builtin_convertvector(level > 64 ? 64 : level, Vector);
    }
};

// dst[i] = pixel(src[i], dst[i], mask[i]) eight at a time, on pointers that do not alias. The last few
// pixels go through the same rule in a vector filled only as far as the row goes.
template <bool Masked, typename Pixel>
inline void Pixels(Word* __restrict dst, const Word* __restrict src, const uint8_t* __restrict mask, int n,
                   Pixel pixel)
{
    int i = 0;
    for (; i + LANES <= n; i += LANES)
    {
        Vector m{};
        if constexpr (Masked)
            m = LoadLevels(mask + i);
        Store(dst + i, pixel(Load(src + i), Load(dst + i), m));
    }
    if (i == n)
        return;
    const size_t rest = static_cast<size_t>(n - i);
    Vector s{}, d{}, m{};
    std::memcpy(&s, src + i, rest * sizeof(Word));
    std::memcpy(&d, dst + i, rest * sizeof(Word));
    if constexpr (Masked)
    {
        uint64_t levels = 0;
        std::memcpy(&levels, mask + i, rest);
        m = Widen(levels);
    }
    const Vector out = pixel(s, d, m);
    std::memcpy(dst + i, &out, rest * sizeof(Word));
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
    Vector key;
    Vector operator()(Vector s, Vector d, Vector) const { return UnlessKey<Keyed>(s, key, d, s); }
};

// A run of RUN pixels copied: a plain copy is two vector moves, not a call.
template <bool Keyed> struct CopyRun
{
    Vector key;
    void operator()(Word* dst, const Word* src) const
    {
        static_assert(RUN == 2 * LANES, "a run is two vectors");
        const CopyPixel<Keyed> pixel{key};
        Store(dst, pixel(Load(src), Load(dst), Vector{}));
        Store(dst + LANES, pixel(Load(src + LANES), Load(dst + LANES), Vector{}));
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
void BlendMaskedRows(const BlitRows::Rows& rows, Level levelOf, Vector key)
{
    const bool solidCopies = BlendWeight(levelOf(Splat(63)))[0] == 64;
    EachRow(rows,
            [&](Word* dst, const Word* src, const uint8_t* mask)
            {
                MaskedRow(
                    dst, src, mask, rows.width,
                    [levelOf, key](Vector s, Vector d, Vector m)
                    { return Mix(s, d, Unkeyed<Keyed>(BlendWeight(levelOf(m)), s, key)); },
                    solidCopies, CopyRun<Keyed>{key});
            });
}

template <bool Keyed, typename Level>
void AddMaskedRows(const BlitRows::Rows& rows, Level levelOf, Vector key)
{
    EachRow(rows,
            [&](Word* dst, const Word* src, const uint8_t* mask)
            {
                MaskedRow(
                    dst, src, mask, rows.width,
                    [levelOf, key](Vector s, Vector d, Vector m)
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
        withKey(NarrowLevel{static_cast<int16_t>(scale)});
    else if (scale > 256)
        withKey(WideLevel{scale});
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
    const Vector key = Splat(static_cast<Word>(keyMatch));
    const Vector g = Splat(level);
    ForKeyedRows(keyMatch,
                 [&](auto keyed)
                 {
                     PlainRows(rows, [g, key](Vector s, Vector d, Vector)
                               { return Mix(s, d, Unkeyed<decltype(keyed)::value>(g, s, key)); });
                 });
}

void BlitRows::BlendMasked(const Rows& rows, int scale, uint32_t keyMatch)
{
    const Vector key = Splat(static_cast<Word>(keyMatch));
    ForMaskedRows(scale, keyMatch,
                  [&](auto keyed, auto level) { BlendMaskedRows<decltype(keyed)::value>(rows, level, key); });
}

void BlitRows::CopyKeyed(const Rows& rows, uint32_t keyMatch)
{
    const Vector key = Splat(static_cast<Word>(keyMatch));
    ForKeyedRows(keyMatch, [&](auto keyed) { PlainRows(rows, CopyPixel<decltype(keyed)::value>{key}); });
}

void BlitRows::Recolour(uint16_t* pixels, int pitch, int width, int height, uint16_t glyph, uint16_t newGlyph,
                        uint16_t background, uint16_t newBackground)
{
    const Vector glyphs = Splat(glyph);
    const Vector backgrounds = Splat(background);
    const Vector newGlyphs = Splat(newGlyph);
    const Vector newBackgrounds = Splat(newBackground);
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
    const Vector key = Splat(static_cast<Word>(keyMatch));
    const Vector g = Splat(level);
    ForKeyedRows(keyMatch,
                 [&](auto keyed)
                 {
                     PlainRows(rows, [g, key](Vector s, Vector d, Vector)
                               { return Sum(s, d, Unkeyed<decltype(keyed)::value>(g, s, key)); });
                 });
}

void BlitRows::AddMasked(const Rows& rows, int scale, uint32_t keyMatch)
{
    const Vector key = Splat(static_cast<Word>(keyMatch));
    ForMaskedRows(scale, keyMatch,
                  [&](auto keyed, auto level) { AddMaskedRows<decltype(keyed)::value>(rows, level, key); });
}

void BlitRows::Tint(const Rows& rows, uint16_t tint, uint32_t keyMatch)
{
    const Vector key = Splat(static_cast<Word>(keyMatch));
    const Vector tints = Splat(tint);
    ForKeyedRows(keyMatch,
                 [&](auto keyed)
                 {
                     PlainRows(rows, [tints, key](Vector s, Vector d, Vector)
                               { return UnlessKey<decltype(keyed)::value>(s, key, d, Average(s, tints)); });
                 });
}

void BlitRows::TintMasked(const Rows& rows, uint16_t tint)
{
    const Vector tints = Splat(tint);
    const auto pixel = [tints](Vector s, Vector d, Vector m) { return m > 20 ? Average(s, tints) : d; };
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
