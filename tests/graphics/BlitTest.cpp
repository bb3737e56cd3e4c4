/*
 * Checks the draws between 16-bit surfaces: plain, additive, tinted, mirrored, scaled and rotated.
 * Pictures are built as RefPicture, copied into surfaces, drawn and read back, then compared
 * either with pixels worked out by hand or with ReferenceBlit run on the same input. The random
 * rounds draw their pictures and arguments from one seeded generator. The later tests cover a
 * surface drawn onto itself, several rotated draws in a row, very wide rows, and the choice of
 * mode by the flags of a GC.
 */
#include "graphics/DDSurface.h"
#include "graphics/DrawParams.h"
#include "graphics/GraphicsTest.h"
#include "graphics/ReferenceBlit.h"
#include "graphics/Surface.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>

namespace
{
// Full red of a 5-6-5 pixel: five bits of red stand above six of green and five of blue.
constexpr uint16_t RED31 = 31 << 11;
constexpr uint16_t WHITE = 0xFFFF;

RefPicture Filled(int w, int h, uint16_t value)
{
    RefPicture p(w, h);
    for (auto& px : p.px)
        px = value;
    return p;
}

// Gives the whole picture one mask level. In the plain draw, level 0 leaves the destination and 63
// copies the source.
RefPicture WithMask(RefPicture p, uint8_t level)
{
    p.mask.assign(p.px.size(), level);
    return p;
}

// The tinted draw takes its tint from the random alpha, which may lie outside 0..1.
Color TintOf(float alpha)
{
    // The clamp comes first because converting a negative float to an unsigned type is undefined.
    // An alpha of -0.25 gives black, 1.5 gives white, and 0.5 gives 0x7FFFFF, whose red differs
    // from its green and blue.
    return Color::FromRGB(static_cast<uint32_t>(std::clamp(alpha, 0.0f, 1.0f) * 0xFFFFFF));
}

// The destination after one draw through the surfaces.
using Draw = std::function<void(DDSurface& dest, const DDSurface& src)>;

RefPicture Drawn(const RefPicture& dest, const RefPicture& src, const Draw& draw)
{
    // New surfaces for every call: the given pictures stay as they were, and fields that a draw
    // sets on the destination, such as the angle or the mirror tint, do not reach the next draw.
    DDSurface d, s;
    dest.ToSurface(d);
    src.ToSurface(s);
    draw(d, s);
    return RefPicture::FromSurface(d);
}

class BlitTest : public GraphicsTest
{
};

TEST_F(BlitTest, MagentaKeyIsRefusedByEveryModeButTheRotatedOne)
{
    // The cases pass useKey as 0, so the five modes that refuse do so for the colour alone, even
    // though they were not asked to apply it.
    const Color magenta(255, 0, 255);
    const RefPicture dest = Filled(8, 8, 0x1234), src = Filled(4, 4, WHITE);
    struct Case
    {
        const char* mode;
        Draw draw;
        int expected;
    };
    // Written by the lambdas below. The -1 is neither of the results expected, so a draw that
    // failed to set it would show.
    int result = -1;
    const Case cases[] = {
        {"plain",
         [&](DDSurface& d, const DDSurface& s) { result = d.Blit(s, 0, 0, 4, 4, 0, 0, 0, magenta, 0, 1.0f); },
         0},
        {"additive",
         [&](DDSurface& d, const DDSurface& s)
         { result = d.BlitAdditive(s, 0, 0, 4, 4, 0, 0, 0, magenta, 1, 0.5f); },
         0},
        {"tinted",
         [&](DDSurface& d, const DDSurface& s)
         { result = d.BlitTinted(s, 0, 0, 4, 4, 0, 0, 0, magenta, COLOR_RED); },
         0},
        {"mirrored",
         [&](DDSurface& d, const DDSurface& s)
         { result = d.BlitMirrored(s, 0, 0, 4, 4, 0, 0, 0, magenta, 0, 1.0f, 0); },
         0},
        {"scaled",
         [&](DDSurface& d, const DDSurface& s)
         { result = d.BlitScaled(s, 0, 0, 4, 4, 0, 0, 8, 8, 0, magenta, 0, 1.0f); },
         0},
    };
    for (const Case& c : cases)
    {
        // This has to run before `result` is checked, since the draw happens in here.
        EXPECT_EQ(Drawn(dest, src, c.draw).px, dest.px) << c.mode;
        EXPECT_EQ(result, c.expected) << c.mode;
    }
    const RefPicture rotated = Drawn(dest, src,
                                     [&](DDSurface& d, const DDSurface& s)
                                     { result = d.BlitRotated(s, 0, 0, 4, 4, 0, 0, 0, magenta, 0, 1.0f); });
    EXPECT_EQ(result, 1);
    // An inner pixel is read, because right of the centre the turned picture sits one row lower
    // and leaves the top row without a source pixel; the 90-degree test below shows the shift.
    EXPECT_EQ(rotated.At(1, 1), WHITE);
}

TEST_F(BlitTest, PixelRulesOfTheModes)
{
    struct Case
    {
        const char* name;
        RefPicture dest, src;
        Draw draw;
        // The 0x7BEF of the tinted rows is white halved in each channel, 31 to 15 and 63 to 31. It
        // is the mean of the tint and the black source pixel; the destination's 0x1234 does not
        // enter into it.
        uint16_t expected; // destination pixel (0, 0)
    };
    // Serves as the key, and equals the source pixels that are 0.
    const Color black;
    // Half of red 31 over black is 15.5 and has to come out as 16. In the tinted draw a mask is a
    // switch, not a weight: level 21 gives the same 0x7BEF as no mask, level 20 gives nothing. The
    // level also takes the place of the key there, as the black pixel at level 21 is drawn
    // although black is the key.
    const Case cases[] = {
        {"mask 63 copies even without useAlpha", Filled(2, 2, 0), WithMask(Filled(2, 2, 0x1234), 63),
         [&](DDSurface& d, const DDSurface& s) { d.Blit(s, 0, 0, 2, 2, 0, 0, 0, black, 0, 1.0f); }, 0x1234},
        {"mask 0 leaves the destination", Filled(2, 2, 0x4321), WithMask(Filled(2, 2, 0x1234), 0),
         [&](DDSurface& d, const DDSurface& s) { d.Blit(s, 0, 0, 2, 2, 0, 0, 0, black, 0, 1.0f); }, 0x4321},
        {"alpha 0.5 takes red 31 over black to 16", Filled(2, 2, 0), Filled(2, 2, RED31),
         [&](DDSurface& d, const DDSurface& s) { d.Blit(s, 0, 0, 2, 2, 0, 0, 0, black, 1, 0.5f); }, 16 << 11},
        {"alpha 0.99 is a plain copy", Filled(2, 2, WHITE), Filled(2, 2, 0x0841),
         [&](DDSurface& d, const DDSurface& s) { d.Blit(s, 0, 0, 2, 2, 0, 0, 0, black, 1, 0.99f); }, 0x0841},
        {"alpha below 1/64 draws nothing", Filled(2, 2, WHITE), Filled(2, 2, 0),
         [&](DDSurface& d, const DDSurface& s) { d.Blit(s, 0, 0, 2, 2, 0, 0, 0, black, 1, 0.01f); }, WHITE},
        {"alpha above 1.0 draws nothing", Filled(2, 2, WHITE), Filled(2, 2, 0),
         [&](DDSurface& d, const DDSurface& s) { d.Blit(s, 0, 0, 2, 2, 0, 0, 0, black, 1, 1.5f); }, WHITE},
        {"key skips the pixel", Filled(2, 2, 0x1111), Filled(2, 2, 0),
         [&](DDSurface& d, const DDSurface& s) { d.Blit(s, 0, 0, 2, 2, 0, 0, 1, black, 0, 1.0f); }, 0x1111},
        {"additive white over white stays white", Filled(2, 2, WHITE), Filled(2, 2, WHITE),
         [&](DDSurface& d, const DDSurface& s) { d.BlitAdditive(s, 0, 0, 2, 2, 0, 0, 0, black, 1, 0.75f); },
         WHITE},
        {"additive without alpha is a copy", Filled(2, 2, WHITE), Filled(2, 2, 0x0841),
         [&](DDSurface& d, const DDSurface& s) { d.BlitAdditive(s, 0, 0, 2, 2, 0, 0, 0, black, 0, 0.5f); },
         0x0841},
        {"white tint over a black pixel", Filled(2, 2, 0x1234), Filled(2, 2, 0),
         [&](DDSurface& d, const DDSurface& s)
         { d.BlitTinted(s, 0, 0, 2, 2, 0, 0, 0, COLOR_RED, COLOR_WHITE); },
         0x7BEF},
        {"tint keys out whether or not asked", Filled(2, 2, 0x1234), Filled(2, 2, 0),
         [&](DDSurface& d, const DDSurface& s) { d.BlitTinted(s, 0, 0, 2, 2, 0, 0, 0, black, COLOR_WHITE); },
         0x1234},
        {"tint of a masked source draws above level 20", Filled(2, 2, 0x1234), WithMask(Filled(2, 2, 0), 21),
         [&](DDSurface& d, const DDSurface& s) { d.BlitTinted(s, 0, 0, 2, 2, 0, 0, 0, black, COLOR_WHITE); },
         0x7BEF},
        {"tint of a masked source skips level 20", Filled(2, 2, 0x1234), WithMask(Filled(2, 2, 0), 20),
         [&](DDSurface& d, const DDSurface& s)
         { d.BlitTinted(s, 0, 0, 2, 2, 0, 0, 0, COLOR_RED, COLOR_WHITE); },
         0x1234},
        {"plain mirrored copy keys out without being asked", Filled(2, 2, 0x1234), Filled(2, 2, 0),
         [&](DDSurface& d, const DDSurface& s) { d.BlitMirrored(s, 0, 0, 2, 2, 0, 0, 0, black, 0, 1.0f, 0); },
         0x1234},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Drawn(c.dest, c.src, c.draw).At(0, 0), c.expected) << c.name;
}

TEST_F(BlitTest, ClippingAtTheDestinationEdges)
{
    RefPicture src(32, 4);
    // Column x holds 100 + x, so a value read back names the source column it came from.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 32; ++x)
            src.At(x, y) = static_cast<uint16_t>(100 + x);
    const RefPicture dest = Filled(40, 4, 0);
    int result = 0;

    const RefPicture left = Drawn(dest, src,
                                  [&](DDSurface& d, const DDSurface& s)
                                  { result = d.Blit(s, 0, 0, 32, 4, -10, 0, 0, Color(), 0, 1.0f); });
    EXPECT_EQ(result, 1);
    // Ten columns are cut at the left: column 0 shows source column 10, value 110, and column 21
    // shows the last one, value 131. From column 22 on the destination is untouched.
    for (int x = 0; x < 40; ++x)
        EXPECT_EQ(left.At(x, 2), x < 22 ? 110 + x : 0) << x;

    // Column 40 is the first one outside, 41 is one further. A draw that lands wholly outside
    // still returns 1, unlike a draw refused for its key.
    for (int dx : {40, 41})
    {
        const RefPicture outside = Drawn(dest, src,
                                         [&](DDSurface& d, const DDSurface& s)
                                         { result = d.Blit(s, 0, 0, 32, 4, dx, 0, 0, Color(), 0, 1.0f); });
        EXPECT_EQ(result, 1) << dx;
        EXPECT_EQ(outside.px, dest.px) << dx;
    }
}

TEST_F(BlitTest, SourceRectanglesReachingOutsideTheSourceAreCut)
{
    RefPicture src(8, 8);
    // The values run from 1 to 64 without repeating, so each names its source pixel and none can
    // pass for the 0 of the destination.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            src.At(x, y) = static_cast<uint16_t>(1 + y * 8 + x);
    // A full mask sends the draws through their masked code and still copies the values unchanged
    // in the plain draw.
    src.mask.assign(64, 63);
    const RefPicture dest = Filled(20, 20, 0);

    // A loading bar drawn past its picture, a layout rectangle larger than its picture: only real pixels
    // land, and the cut at the left and top moves the destination with it.
    const RefPicture wide =
        Drawn(dest, src,
              [](DDSurface& d, const DDSurface& s) { d.Blit(s, -2, -3, 30, 30, 5, 5, 0, Color(), 0, 1.0f); });
    RefPicture expected = dest;
    ReferenceBlit::Blit(expected, src, -2, -3, 30, 30, 5, 5, 0, Color(), 0, 1.0f);
    EXPECT_EQ(wide.px, expected.px);
    // Worked out without the reference: source column 0 lies two right of -2, so it lands at 5 + 2
    // = 7, and source row 0 lies three below -3, so it lands at 5 + 3 = 8.
    EXPECT_EQ(wide.At(7, 8), src.At(0, 0));

    const RefPicture mirrored = Drawn(dest, src,
                                      [](DDSurface& d, const DDSurface& s)
                                      { d.BlitMirrored(s, -2, 1, 12, 4, 3, 3, 0, Color(), 1, 0.5f, 0); });
    // Set back to the bare destination, because the reference draws into `expected` in place.
    expected = dest;
    ReferenceBlit::Mirrored(expected, src, -2, 1, 12, 4, 3, 3, 0, Color(), 1, 0.5f, 0, false, Color());
    EXPECT_EQ(mirrored.px, expected.px);

    // Scaled: the cut part of the source takes its share of the new size with it.
    const RefPicture scaled = Drawn(dest, src,
                                    [](DDSurface& d, const DDSurface& s)
                                    { d.BlitScaled(s, 4, 0, 8, 8, 0, 0, 16, 16, 0, Color(), 0, 1.0f); });
    // Eight columns from column 4 are asked to fill 16, a factor of 2, but only columns 4 to 7
    // exist. They fill destination columns 0 to 7 and the right half stays 0; it is not closed by
    // stretching the rest. Destination column 5 shows source column 4 + 5 / 2 = 6.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            EXPECT_EQ(scaled.At(x, y), x < 8 ? src.At(4 + x / 2, y / 2) : 0) << x << "," << y;
}

TEST_F(BlitTest, RotatedAtNinetyDegreesShiftsTheColumnsRightOfTheCentre)
{
    RefPicture src(9, 9);
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 9; ++x)
            src.At(x, y) = static_cast<uint16_t>(1 + y * 9 + x);
    // No angle is set, so this also fixes the default of a new surface. The rotated draw applies
    // its key even with useKey 0, so white is passed, which none of the source values 1 to 81
    // equals.
    const RefPicture out = Drawn(Filled(9, 9, 0), src,
                                 [](DDSurface& d, const DDSurface& s)
                                 { d.BlitRotated(s, 0, 0, 9, 9, 0, 0, 0, Color(255, 255, 255), 0, 1.0f); });
    // Row 0 is left out: right of column 4 each pixel comes from one row higher, and row 0 has
    // none above it. Pixel (5, 1) shows source pixel (5, 0), value 6.
    for (int y = 1; y < 9; ++y)
        for (int x = 0; x < 9; ++x)
            EXPECT_EQ(out.At(x, y), x <= 4 ? src.At(x, y) : src.At(x, y - 1)) << x << "," << y;
}

TEST_F(BlitTest, RotatedAtZeroDegreesShowsTheTopRowAlongTheRightEdge)
{
    RefPicture src(5, 5);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 5; ++x)
            src.At(x, y) = static_cast<uint16_t>(1 + y * 5 + x);
    RefPicture out = Drawn(Filled(5, 5, 0), src,
                           [](DDSurface& d, const DDSurface& s)
                           {
                               // The angle is a field of the destination surface, not an argument,
                               // so it has to be set before the call.
                               d.rotationDegrees = 0;
                               d.BlitRotated(s, 0, 0, 5, 5, 0, 0, 0, Color(255, 255, 255), 0, 1.0f);
                           });
    // The top row runs down the last column: (4, 0) shows source (0, 0) and (4, 4) shows source
    // (4, 0). Angle 0 is thus a quarter turn clockwise, and 90 is the upright one.
    for (int y = 0; y < 5; ++y)
        EXPECT_EQ(out.At(4, y), src.At(y, 0)) << y;
}

TEST_F(BlitTest, DrawingFromOrOntoAnEmptySurfaceDoesNothing)
{
    DDSurface empty, picture;
    Filled(4, 4, WHITE).ToSurface(picture);
    // An empty source or destination counts as a finished draw with nothing to do, so the result
    // is 1.
    EXPECT_EQ(picture.Blit(empty, 0, 0, 4, 4, 0, 0, 0, Color(), 1, 0.5f), 1);
    EXPECT_EQ(empty.Blit(picture, 0, 0, 4, 4, 0, 0, 0, Color(), 1, 0.5f), 1);
    EXPECT_EQ(empty.BlitRotated(picture, 0, 0, 4, 4, 0, 0, 0, Color(), 0, 1.0f), 1);
    // The picture was the destination of the first draw and has to come out of it unchanged.
    EXPECT_EQ(RefPicture::FromSurface(picture).At(0, 0), WHITE);
}

// The fast kernels against the reference on random pictures, masks, alphas, keys and positions.
class RandomBlitTest : public GraphicsTest
{
protected:
    // The seed is fixed and each test gets a new fixture, so a failing round fails again on the
    // next run. Taking one more number anywhere shifts all that follow in that test. Standard
    // libraries may turn the generator's output into different values, so round numbers need not
    // agree between them.
    std::mt19937 random{20240611};

    // Both ends are included, and `lo` must not be greater than `hi`.
    int Between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); }

    // Few distinct colours, so keys match often; some fully random ones.
    uint16_t Pixel()
    {
        static const uint16_t palette[] = {0x0000, 0xFFFF, 0xF81F, 0x07E0, 0x1234, 0x8410, 0xF800, 0x001F};
        return Between(0, 2) == 0 ? static_cast<uint16_t>(Between(0, 0xFFFF)) : palette[Between(0, 7)];
    }

    uint8_t Level()
    {
        // Four picks in six force 0, 1, 62 or 63, the levels where a draw may change from skipping
        // to blending or from blending to copying. The others are spread over the whole range.
        const int pick = Between(0, 5);
        return static_cast<uint8_t>(pick == 0   ? 0
                                    : pick == 1 ? 63
                                    : pick == 2 ? 62
                                    : pick == 3 ? 1
                                                : Between(0, 63));
    }

    // A mask of levels at random, or with `runs` one drawn as sprites are: stretches of 0 and of 63, long
    // enough to fill whole runs of the kernels, between stretches of levels at random.
    RefPicture Picture(int w, int h, bool masked, bool runs)
    {
        RefPicture p(w, h);
        for (auto& px : p.px)
            px = Pixel();
        if (!masked)
            return p;
        p.mask.resize(p.px.size());
        // The inner loop moves `i` on. Each stretch has at least one pixel and stops at the end of
        // the mask, so the loop always finishes and never writes past it.
        for (size_t i = 0; i < p.mask.size();)
        {
            // Kind 0 is a clear stretch, 1 a solid one, and 2 asks Level() anew for each pixel.
            // Without `runs` every stretch is one pixel of kind 2.
            const int kind = runs ? Between(0, 2) : 2;
            const size_t length = runs ? static_cast<size_t>(Between(1, 40)) : 1;
            for (size_t end = std::min(p.mask.size(), i + length); i < end; ++i)
                p.mask[i] = kind == 0 ? 0 : kind == 1 ? 63 : Level();
        }
        return p;
    }

    float Alpha()
    {
        // The fixed values surround the limits: 0.984375 is 63/64 and 0.015625 is 1/64, with 0.99
        // and 0.01 just beyond them, while 1.5 and -0.25 lie outside 0 to 1.
        static const float alphas[] = {1.0f, 0.5f, 0.99f, 0.01f, 0.0f, 1.5f, -0.25f, 0.984375f, 0.015625f};
        return Between(0, 2) == 0 ? std::uniform_real_distribution<float>(0.0f, 1.0f)(random)
                                  : alphas[Between(0, 8)];
    }

    // The key passes through the same sixteen-bit form as the pixels, so it carries no low bits
    // that a pixel could not have.
    Color Key() { return Color::FromRGB565(Pixel()); }

    // Every round draws a random picture onto another with the same arguments both ways; half the rounds
    // with small pictures and masks at random, half with wider ones masked as sprites are.
    template <typename Fast, typename Slow> void Compare(const char* mode, int rounds, Fast fast, Slow slow)
    {
        for (int round = 0; round < rounds; ++round)
        {
            const bool runs = round % 2 == 1;
            const RefPicture dest = runs ? Picture(Between(1, 100), Between(1, 30), false, false)
                                         : Picture(Between(1, 40), Between(1, 40), false, false);
            // Three rounds in four have a mask when drawn in runs, otherwise one in two.
            const RefPicture src = runs ? Picture(Between(1, 80), Between(1, 12), Between(0, 3) != 0, true)
                                        : Picture(Between(1, 24), Between(1, 24), Between(0, 1) == 1, false);
            // Mostly inside the source; now and then reaching past it.
            const bool inside = Between(0, 3) != 0;
            // Inside, the rectangle stays within the source: with a width of 20 and sx 15, w is at
            // most 5, and 0 is allowed. Otherwise it may start up to 4 pixels early, be up to 6
            // larger than the source, or have a negative size.
            const int sx = inside ? Between(0, src.w - 1) : Between(-4, src.w),
                      sy = inside ? Between(0, src.h - 1) : Between(-4, src.h);
            const int w = inside ? Between(0, src.w - sx) : Between(-2, src.w + 6);
            const int h = inside ? Between(0, src.h - sy) : Between(-2, src.h + 6);
            // The start ranges from wholly off one side to past the other: with w 10 and a
            // destination 40 wide, from -14 to 42. Clipping at all four edges and draws that miss
            // entirely both come up.
            const int dx = Between(-w - 4, dest.w + 2), dy = Between(-h - 4, dest.h + 2);
            const int useKey = Between(0, 1), useAlpha = Between(0, 1);
            const Color key = Key();
            const float alpha = Alpha();

            RefPicture expected = dest;
            // The reference has to run before the fast draw. Its callback may give up the round
            // with a negative result, and for the scaled and rotated modes it also picks the size
            // or angle that the fast callback then uses.
            const int expectedResult =
                slow(expected, src, sx, sy, w, h, dx, dy, useKey, key, useAlpha, alpha, inside);
            if (expectedResult < 0)
                continue; // a case the reference does not define
            DDSurface d, s;
            dest.ToSurface(d);
            src.ToSurface(s);
            const int result = fast(d, s, sx, sy, w, h, dx, dy, useKey, key, useAlpha, alpha);
            const RefPicture got = RefPicture::FromSurface(d);
            // A failed ASSERT leaves only this function, so the first bad round ends the
            // comparison, but a caller that loops, as the mirrored test does, still goes on to its
            // next variant.
            ASSERT_EQ(result, expectedResult) << mode << " round " << round;
            ASSERT_EQ(got.px, expected.px)
                << mode << " round " << round << ": source " << sx << "," << sy << " " << w << "x" << h
                << " at " << dx << "," << dy << " key " << useKey << " alpha " << useAlpha << " " << alpha
                << " mask " << src.HasMask() << (runs ? " in runs" : "");
        }
    }
};

TEST_F(RandomBlitTest, PlainBlitMatchesTheReference)
{
    // The reference ignores `inside` here, so rectangles reaching out of the source are compared
    // as well.
    Compare(
        "plain", 6000,
        [](DDSurface& d, const DDSurface& s, int sx, int sy, int w, int h, int dx, int dy, int useKey,
           Color key, int useAlpha, float alpha)
        { return d.Blit(s, sx, sy, w, h, dx, dy, useKey, key, useAlpha, alpha); },
        [](RefPicture& d, const RefPicture& s, int sx, int sy, int w, int h, int dx, int dy, int useKey,
           Color key, int useAlpha, float alpha, bool)
        { return ReferenceBlit::Blit(d, s, sx, sy, w, h, dx, dy, useKey, key, useAlpha, alpha); });
}

TEST_F(RandomBlitTest, AdditiveBlitMatchesTheReference)
{
    Compare(
        "additive", 6000,
        [](DDSurface& d, const DDSurface& s, int sx, int sy, int w, int h, int dx, int dy, int useKey,
           Color key, int useAlpha, float alpha)
        { return d.BlitAdditive(s, sx, sy, w, h, dx, dy, useKey, key, useAlpha, alpha); },
        [](RefPicture& d, const RefPicture& s, int sx, int sy, int w, int h, int dx, int dy, int useKey,
           Color key, int useAlpha, float alpha, bool)
        { return ReferenceBlit::Additive(d, s, sx, sy, w, h, dx, dy, useKey, key, useAlpha, alpha); });
}

TEST_F(RandomBlitTest, TintedBlitMatchesTheReference)
{
    // The flag for the key goes to the fast side only; the reference has no such parameter, so a
    // difference caused by the flag would show. This mode has no alpha, and the random one becomes
    // the tint.
    Compare(
        "tinted", 4000,
        [](DDSurface& d, const DDSurface& s, int sx, int sy, int w, int h, int dx, int dy, int useKey,
           Color key, int, float alpha)
        { return d.BlitTinted(s, sx, sy, w, h, dx, dy, useKey, key, TintOf(alpha)); },
        [](RefPicture& d, const RefPicture& s, int sx, int sy, int w, int h, int dx, int dy, int, Color key,
           int, float alpha, bool)
        { return ReferenceBlit::Tinted(d, s, sx, sy, w, h, dx, dy, key, TintOf(alpha)); });
}

TEST_F(RandomBlitTest, MirroredBlitMatchesTheReferenceInEveryVariant)
{
    for (int variant = 0; variant < 3; ++variant)
    {
        // Variant 0 is the ordinary mirrored draw, 1 the additive and 2 the tinted one.
        const int additive = variant == 1 ? 1 : 0;
        const bool tinted = variant == 2;
        const Color tint(200, 40, 90);
        Compare(
            "mirrored", 4000,
            [&](DDSurface& d, const DDSurface& s, int sx, int sy, int w, int h, int dx, int dy, int useKey,
                Color key, int useAlpha, float alpha)
            {
                // The tint reaches the mirrored draw through fields of the destination, and each
                // round has a new surface, so it is set every time.
                d.tintMirrored = tinted ? 1 : 0;
                d.tintMirroredColor = tint;
                return d.BlitMirrored(s, sx, sy, w, h, dx, dy, useKey, key, useAlpha, alpha, additive);
            },
            [&](RefPicture& d, const RefPicture& s, int sx, int sy, int w, int h, int dx, int dy, int useKey,
                Color key, int useAlpha, float alpha, bool)
            {
                return ReferenceBlit::Mirrored(d, s, sx, sy, w, h, dx, dy, useKey, key, useAlpha, alpha,
                                               additive, tinted, tint);
            });
    }
}

TEST_F(RandomBlitTest, ScaledBlitMatchesTheReference)
{
    // Shared by both callbacks: the reference picks a size, and the fast draw, which runs after it
    // in the same round, uses that size.
    int newWidth = 0, newHeight = 0;
    Compare(
        "scaled", 4000,
        [&](DDSurface& d, const DDSurface& s, int sx, int sy, int w, int h, int dx, int dy, int useKey,
            Color key, int useAlpha, float alpha)
        { return d.BlitScaled(s, sx, sy, w, h, dx, dy, newWidth, newHeight, useKey, key, useAlpha, alpha); },
        [&](RefPicture& d, const RefPicture& s, int sx, int sy, int w, int h, int dx, int dy, int useKey,
            Color key, int useAlpha, float alpha, bool inside)
        {
            // Leaves the round out. How a source rectangle that reaches outside is cut when scaled
            // is checked by hand in the test on source rectangles above.
            if (!inside)
                return -1;
            // Zero is included, so pictures squeezed to no width or height are drawn too.
            newWidth = Between(0, 50);
            newHeight = Between(0, 50);
            return ReferenceBlit::Scaled(d, s, sx, sy, w, h, dx, dy, newWidth, newHeight, useKey, key,
                                         useAlpha, alpha);
        });
}

TEST_F(RandomBlitTest, RotatedBlitMatchesTheReference)
{
    int degrees = 90;
    Compare(
        "rotated", 4000,
        [&](DDSurface& d, const DDSurface& s, int sx, int sy, int w, int h, int dx, int dy, int useKey,
            Color key, int useAlpha, float alpha)
        {
            // Holds what the reference callback picked a moment before for this round.
            d.rotationDegrees = degrees;
            return d.BlitRotated(s, sx, sy, w, h, dx, dy, useKey, key, useAlpha, alpha);
        },
        [&](RefPicture& d, const RefPicture& s, int sx, int sy, int w, int h, int dx, int dy, int, Color key,
            int, float, bool inside)
        {
            if (!inside)
                return -1;
            // Goes beyond both the quarter turn at 0 and the upright 90, so both sides have to
            // treat such angles alike.
            degrees = Between(-30, 120);
            // Neither the key's flag nor the alpha is passed on: the rotated draw must give the
            // same pixels whatever they are.
            return ReferenceBlit::Rotated(d, s, sx, sy, w, h, dx, dy, key, degrees);
        });
}

// A surface drawn onto itself: the blending modes read each pixel before they write it, in order, as a plain
// loop over the rows would (so a row drawn over itself a few pixels on smears); the modes that turn, stretch
// or mirror the picture draw it as it was before the draw.
TEST_F(RandomBlitTest, ASurfaceDrawnOntoItself)
{
    RefPicture picture = Picture(40, 12, true, true);
    // Taken from the picture itself, so at least one pixel has the key's colour.
    const Color key = Color::FromRGB565(picture.At(5, 5));
    struct Case
    {
        const char* name;
        // True where the reference must read the picture as it was before the draw, false where it
        // must read the pixels it is writing.
        bool fromCopy;
        std::function<void(DDSurface&)> draw;
        std::function<void(RefPicture&, const RefPicture&)> expected;
    };
    const Case cases[] = {
        {"plain masked, to the right", false,
         [&](DDSurface& s) { s.Blit(s, 0, 0, 30, 8, 3, 0, 1, key, 0, 1.0f); },
         [&](RefPicture& d, const RefPicture& s)
         { ReferenceBlit::Blit(d, s, 0, 0, 30, 8, 3, 0, 1, key, 0, 1.0f); }},
        {"plain masked, down and to the left", false,
         [&](DDSurface& s) { s.Blit(s, 5, 0, 30, 8, 0, 1, 0, key, 1, 0.6f); },
         [&](RefPicture& d, const RefPicture& s)
         { ReferenceBlit::Blit(d, s, 5, 0, 30, 8, 0, 1, 0, key, 1, 0.6f); }},
        {"additive, to the right", false,
         [&](DDSurface& s) { s.BlitAdditive(s, 0, 2, 33, 9, 2, 2, 1, key, 1, 1.0f); },
         [&](RefPicture& d, const RefPicture& s)
         { ReferenceBlit::Additive(d, s, 0, 2, 33, 9, 2, 2, 1, key, 1, 1.0f); }},
        {"tinted, to the right", false,
         [&](DDSurface& s) { s.BlitTinted(s, 0, 0, 30, 12, 4, 0, 0, key, COLOR_RED); },
         [&](RefPicture& d, const RefPicture& s)
         { ReferenceBlit::Tinted(d, s, 0, 0, 30, 12, 4, 0, key, COLOR_RED); }},
        {"mirrored", true, [&](DDSurface& s) { s.BlitMirrored(s, 0, 0, 30, 8, 3, 1, 1, key, 1, 0.8f, 0); },
         [&](RefPicture& d, const RefPicture& s)
         { ReferenceBlit::Mirrored(d, s, 0, 0, 30, 8, 3, 1, 1, key, 1, 0.8f, 0, false, Color()); }},
        {"scaled", true, [&](DDSurface& s) { s.BlitScaled(s, 2, 1, 20, 6, 1, 2, 37, 9, 1, key, 1, 1.0f); },
         [&](RefPicture& d, const RefPicture& s)
         { ReferenceBlit::Scaled(d, s, 2, 1, 20, 6, 1, 2, 37, 9, 1, key, 1, 1.0f); }},
        {"rotated", true,
         [&](DDSurface& s)
         {
             s.rotationDegrees = 30;
             s.BlitRotated(s, 0, 0, 20, 12, 6, 0, 0, key, 0, 1.0f);
         },
         [&](RefPicture& d, const RefPicture& s)
         { ReferenceBlit::Rotated(d, s, 0, 0, 20, 12, 6, 0, key, 30); }},
    };
    for (const Case& c : cases)
    {
        DDSurface surface;
        picture.ToSurface(surface);
        c.draw(surface);
        RefPicture expected = picture;
        // Passing `expected` twice makes the reference read its own output. In the first case
        // column 3 has already received column 0 by the time it is read for column 6, so the start
        // of the row repeats. Given the untouched picture instead, the reference would not smear,
        // and the blending cases would fail.
        if (c.fromCopy)
            c.expected(expected, picture);
        else
            c.expected(expected, expected);
        EXPECT_EQ(RefPicture::FromSurface(surface).px, expected.px) << c.name;
    }
}

// The rotated draw keeps its box between draws: boxes of every size, one after the other onto one surface.
TEST_F(RandomBlitTest, RotatedDrawsOfEverySizeOntoOneSurface)
{
    const RefPicture src = Picture(24, 20, true, true);
    // Both sides keep drawing onto the same picture, so the draws add up and an error stays
    // visible in the checks that follow.
    RefPicture expected = Picture(30, 30, false, false);
    DDSurface dest, source;
    expected.ToSurface(dest);
    src.ToSurface(source);
    const struct
    {
        // The sizes go down and up again, 9x9, 3x5, 24x20, 1x1, 16x4, so whatever a large box
        // leaves behind would show in the smaller one after it. The last box starts left of the
        // surface.
        int sx, sy, w, h, dx, dy, degrees;
    } draws[] = {{0, 0, 9, 9, 2, 2, 45},
                 {3, 1, 3, 5, 20, 1, 80},
                 {0, 0, 24, 20, 4, 6, 10},
                 {5, 5, 1, 1, 0, 0, 0},
                 {2, 2, 16, 4, -3, 25, 60}};
    for (const auto& d : draws)
    {
        // The colour at the box's own corner is the key, so each box has a pixel of that colour;
        // in the 1 by 1 box it is the only one.
        const Color key = Color::FromRGB565(src.At(d.sx, d.sy));
        dest.rotationDegrees = d.degrees;
        dest.BlitRotated(source, d.sx, d.sy, d.w, d.h, d.dx, d.dy, 0, key, 0, 1.0f);
        ReferenceBlit::Rotated(expected, src, d.sx, d.sy, d.w, d.h, d.dx, d.dy, key, d.degrees);
        // Stops at the first difference, because every later draw builds on this result.
        ASSERT_EQ(RefPicture::FromSurface(dest).px, expected.px) << d.w << "x" << d.h;
    }
}

// Rows wider than the pieces the mirrored, scaled and rotated draws take a row in.
TEST_F(RandomBlitTest, DrawsOfRowsWiderThanAPiece)
{
    const RefPicture src = Picture(300, 6, true, true);
    // Wide enough for the scaled row, which starts at 3 and ends at column 613. The tinted one
    // ends exactly at the right edge, 330 + 290 = 620, and the first mirrored one starts at -20
    // and is cut at the left.
    const RefPicture dest = Picture(620, 10, false, false);
    const Color key = Color::FromRGB565(src.At(0, 0));
    struct Case
    {
        const char* name;
        Draw draw;
        std::function<void(RefPicture&, const RefPicture&)> expected;
    };
    const Case cases[] = {
        {"mirrored",
         [&](DDSurface& d, const DDSurface& s)
         { d.BlitMirrored(s, 0, 0, 300, 6, -20, 1, 1, key, 1, 0.7f, 0); },
         [&](RefPicture& d, const RefPicture& s)
         { ReferenceBlit::Mirrored(d, s, 0, 0, 300, 6, -20, 1, 1, key, 1, 0.7f, 0, false, Color()); }},
        {"tinted mirrored",
         [&](DDSurface& d, const DDSurface& s)
         {
             d.tintMirrored = 1;
             d.tintMirroredColor = COLOR_GREEN;
             d.BlitMirrored(s, 10, 0, 290, 6, 330, 2, 0, key, 0, 1.0f, 0);
         },
         [&](RefPicture& d, const RefPicture& s)
         { ReferenceBlit::Mirrored(d, s, 10, 0, 290, 6, 330, 2, 0, key, 0, 1.0f, 0, true, COLOR_GREEN); }},
        {"scaled",
         [&](DDSurface& d, const DDSurface& s)
         { d.BlitScaled(s, 0, 0, 300, 6, 3, 0, 611, 10, 1, key, 1, 1.0f); },
         [&](RefPicture& d, const RefPicture& s)
         { ReferenceBlit::Scaled(d, s, 0, 0, 300, 6, 3, 0, 611, 10, 1, key, 1, 1.0f); }},
        {"rotated",
         [&](DDSurface& d, const DDSurface& s)
         {
             // Two degrees off upright: over 300 columns that is a drift of about ten rows, so one
             // destination row takes its pixels from several source rows.
             d.rotationDegrees = 88;
             d.BlitRotated(s, 0, 0, 300, 6, 290, 2, 0, key, 0, 1.0f);
         },
         [&](RefPicture& d, const RefPicture& s)
         { ReferenceBlit::Rotated(d, s, 0, 0, 300, 6, 290, 2, key, 88); }},
    };
    for (const Case& c : cases)
    {
        RefPicture expected = dest;
        c.expected(expected, src);
        EXPECT_EQ(Drawn(dest, src, c.draw).px, expected.px) << c.name;
    }
}

// The GC picks one mode by its flags, first match wins.
TEST_F(BlitTest, GCChoosesTheModeByItsFlags)
{
    RefPicture srcPicture(6, 5);
    // Seven values from 0x0841 to 0xCE59, none of them 0, so the black key removes nothing. The
    // cycle of 7 does not fit the width of 6, so each row starts with a different value, and a
    // mirrored or shifted picture does not look like the plain one.
    for (size_t i = 0; i < srcPicture.px.size(); ++i)
        srcPicture.px[i] = static_cast<uint16_t>(0x2104 * (i % 7) + 0x0841);
    const RefPicture destPicture = Filled(12, 10, 0x39E7);
    const Color key(0, 0, 0), tint(255, 128, 0);
    const float alpha = 0.5f;

    struct Case
    {
        const char* name;
        // The rows go down the order of precedence: tint with mirror, tint, rotation, mirror,
        // scale, additive, plain. Each row leaves flags of lower rank set to show that they lose.
        // The mirrored draws are the exception for `additive`, which they take along as an
        // argument.
        int tintEnabled, mirrored, rotateEnabled, scaleEnabled, additive;
        std::function<void(RefPicture&, const RefPicture&)> expected;
    };
    const Case cases[] = {
        {"tint and mirror", 1, 1, 1, 1, 1,
         [&](RefPicture& d, const RefPicture& s)
         { ReferenceBlit::Mirrored(d, s, 0, 0, 6, 5, 2, 1, 1, key, 1, alpha, 1, true, tint); }},
        {"tint", 1, 0, 1, 1, 1,
         [&](RefPicture& d, const RefPicture& s)
         { ReferenceBlit::Tinted(d, s, 0, 0, 6, 5, 2, 1, key, tint); }},
        {"rotation", 0, 1, 1, 1, 1,
         [&](RefPicture& d, const RefPicture& s)
         { ReferenceBlit::Rotated(d, s, 0, 0, 6, 5, 2, 1, key, 90); }},
        {"mirror", 0, 1, 0, 1, 1,
         [&](RefPicture& d, const RefPicture& s)
         { ReferenceBlit::Mirrored(d, s, 0, 0, 6, 5, 2, 1, 1, key, 1, alpha, 1, false, tint); }},
        {"scale", 0, 0, 0, 1, 1,
         [&](RefPicture& d, const RefPicture& s)
         { ReferenceBlit::Scaled(d, s, 0, 0, 6, 5, 2, 1, 9, 7, 1, key, 1, alpha); }},
        {"additive", 0, 0, 0, 0, 1,
         [&](RefPicture& d, const RefPicture& s)
         { ReferenceBlit::Additive(d, s, 0, 0, 6, 5, 2, 1, 1, key, 1, alpha); }},
        {"additive only when 1", 0, 0, 0, 0, 2,
         [&](RefPicture& d, const RefPicture& s)
         { ReferenceBlit::Blit(d, s, 0, 0, 6, 5, 2, 1, 1, key, 1, alpha); }},
    };
    for (const Case& c : cases)
    {
        // New surfaces for every row, so no flag or pixel of the row before carries over.
        Surface dest, src;
        destPicture.ToSurface(dest.GetDDSurface());
        srcPicture.ToSurface(src.GetDDSurface());
        // Has to come before GetGC, whose result is dereferenced straight away.
        ASSERT_EQ(dest.CreateGC(), 1);
        GC& gc = *dest.GetGC();
        gc.tintEnabled = c.tintEnabled;
        gc.mirrored = c.mirrored;
        gc.rotateEnabled = c.rotateEnabled;
        gc.scaleEnabled = c.scaleEnabled;
        // The fractions are dropped, not rounded: the scaled row expects 9 by 7.
        gc.scaleSize = Vector2(9.9f, 7.5f);
        gc.additive = c.additive;
        gc.tint = tint;
        DrawParams params;
        params.source = &src;
        params.w = 6;
        params.h = 5;
        params.dx = 2;
        params.dy = 1;
        params.useKey = 1;
        params.key = key;
        params.useAlpha = 1;
        params.alpha = alpha;
        EXPECT_EQ(gc.Draw(params), 1) << c.name;

        RefPicture expected = destPicture;
        c.expected(expected, srcPicture);
        EXPECT_EQ(RefPicture::FromSurface(dest.GetDDSurface()).px, expected.px) << c.name;
        // The tint-for-mirror state lasts only for its draw.
        EXPECT_EQ(dest.GetDDSurface().tintMirrored, 0) << c.name;
        EXPECT_EQ(dest.GetDDSurface().tintMirroredActive, 0) << c.name;
        EXPECT_EQ(dest.GetDDSurface().tintMirroredColor, COLOR_BLACK) << c.name;
    }
}
} // namespace
