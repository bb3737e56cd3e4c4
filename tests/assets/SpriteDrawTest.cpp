/*
 * Draws pictures, anims and items into a 640 by 480 back buffer and reads single pixels back, then
 * checks bounds and hit tests against the same geometry. The fixture writes picture files into a
 * temporary folder and opens them through one cache, so drawing runs on surfaces loaded from real
 * files. Positions are rounded to whole pixels before use, and the expected edges in the tests
 * follow from that. Rectangles include their right and bottom edges.
 */
#include "assets/PictureCache.h"
#include "assets/SpriteItem.h"
#include "core/Constants.h"
#include "graphics/GC.h"
#include "graphics/Gf2D.h"
#include "graphics/PictureFiles.h"
#include "support/TempGameFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{

const Color WHITE = COLOR_WHITE;
const Color BLACK = COLOR_BLACK;

class SpriteDraw : public testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so no test draws without a
        // display.
        ASSERT_EQ(display.Create(640, 480, 0), 1);
        display.GetBackBuffer().GetGC()->Clear(BLACK);
    }

    // A picture file written into the game folder and opened through the cache.
    std::unique_ptr<SpritePicture> Picture(const std::string& name, const std::string& bytes, Color key,
                                           int useKey, const Rect* rect = nullptr)
    {
        folder.WriteFile(name, bytes);
        auto picture = std::make_unique<SpritePicture>();
        // The cache is set before Open, since a picture that has no cache holds no surface to
        // draw.
        picture->SetCache(&cache);
        picture->Open(name.c_str());
        picture->SetKey(key, useKey);
        picture->SetRect(rect);
        return picture;
    }

    std::unique_ptr<SpritePicture> Solid(const std::string& name, int width, int height, Color color)
    {
        const std::vector<uint32_t> pixels(static_cast<size_t>(width * height), color.value);
        // Black is the key colour and is in use, so a solid picture in any other colour is drawn
        // in full.
        return Picture(name, PictureFiles::Bmp(width, height, 24, pixels), BLACK, 1);
    }

    // An anim showing one picture at one position from time 0.
    static std::unique_ptr<SpriteAnim> Still(std::unique_ptr<SpritePicture> picture, Vector2 position)
    {
        // Pictures and positions are separate tracks, each with its own list of times. Both get an
        // entry at 0, so the anim shows nothing at a negative time.
        auto anim = std::make_unique<SpriteAnim>();
        anim->AddPicture(std::move(picture));
        anim->AddPictureTime(0.0f);
        anim->AddPosition(position);
        anim->AddPositionTime(0.0f);
        return anim;
    }

    // Colours are compared in their 16-bit form, so low bits that this form drops cannot fail a
    // test.
    uint16_t At(int x, int y) { return display.GetBackBuffer().GetPixel(x, y).ToRGB565(); }

    // Members are destroyed in reverse order, so the folder outlives the cache and the display.
    // Pictures made in a test body are locals and go before all three, while the cache they refer
    // to still exists.
    TempGameFolder folder;
    PictureCache cache;
    Gf2D display;
};

} // namespace

TEST(SpritePictureRound, HalvesGoAwayFromZero)
{
    struct Case
    {
        float value;
        int32_t rounded;
    };
    // Values beyond the range stop at plus or minus 1000000000, which leaves room to add a picture
    // size in 32 bits. A NaN gives the lower limit.
    const Case cases[] = {
        {10.5f, 11},
        {-3.5f, -4},
        {2.49f, 2},
        {-2.49f, -2},
        {0.0f, 0},
        {-0.5f, -1},
        {7.0f, 7},
        {1e20f, 1000000000},
        {-1e20f, -1000000000},
        {std::numeric_limits<float>::quiet_NaN(), -1000000000},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SpritePicture::Round(c.value), c.rounded) << c.value;
}

TEST_F(SpriteDraw, APictureIsDrawnAtItsRoundedPosition)
{
    const auto picture = Solid("six.bmp", 6, 6, WHITE);
    // The position rounds to (11, -4). Six pixels from there cover columns 11 to 16 and rows -4 to
    // 1, so only rows 0 and 1 are on screen and row 2 stays black.
    picture->Draw(display, Vector2(10.5f, -3.5f), 0, 1.0f);
    EXPECT_EQ(At(10, 0), BLACK.ToRGB565());
    EXPECT_EQ(At(11, 0), WHITE.ToRGB565());
    EXPECT_EQ(At(16, 1), WHITE.ToRGB565());
    EXPECT_EQ(At(17, 1), BLACK.ToRGB565());
    EXPECT_EQ(At(11, 2), BLACK.ToRGB565());
}

TEST_F(SpriteDraw, ARectangleDrawsThatPartOfThePicture)
{
    // Columns 2 to 3 and rows 0 to 1, both ends included, so the size is 2 by 2. That is the blue
    // half of the picture, and it is drawn from the given position, not from column 2.
    const Rect right(2, 0, 3, 1);
    const auto picture =
        Picture("halves.bmp",
                PictureFiles::Bmp(4, 2, 24, {0xFF0000, 0xFF0000, 0xFF, 0xFF, 0xFF0000, 0xFF0000, 0xFF, 0xFF}),
                BLACK, 0, &right);
    EXPECT_EQ(picture->Width(), 2);
    EXPECT_EQ(picture->Height(), 2);
    picture->Draw(display, Vector2(0.0f, 0.0f), 0, 1.0f);
    EXPECT_EQ(At(0, 0), COLOR_BLUE.ToRGB565());
    EXPECT_EQ(At(1, 1), COLOR_BLUE.ToRGB565());
    EXPECT_EQ(At(2, 0), BLACK.ToRGB565());
}

// A mirrored back buffer runs the anim's offset leftwards from the base, the picture's width included.
TEST_F(SpriteDraw, AMirroredBackBufferMirrorsTheLayout)
{
    const auto anim = Still(Solid("w.bmp", 6, 2, WHITE), Vector2(10.0f, 5.0f));
    anim->Draw(display, Vector2(100.0f, 50.0f), 0.0f);
    EXPECT_EQ(At(110, 55), WHITE.ToRGB565());
    EXPECT_EQ(At(109, 55), BLACK.ToRGB565());

    display.GetBackBuffer().GetGC()->Clear(BLACK);
    display.GetBackBuffer().GetGC()->mirrored = 1;
    // The left edge is now 100 - 10 - 6 = 84, so the picture covers columns 84 to 89. Unmirrored
    // it began at 100 + 10 = 110. Rows do not change.
    anim->Draw(display, Vector2(100.0f, 50.0f), 0.0f);
    display.GetBackBuffer().GetGC()->mirrored = 0;
    EXPECT_EQ(At(83, 55), BLACK.ToRGB565());
    EXPECT_EQ(At(84, 55), WHITE.ToRGB565());
    EXPECT_EQ(At(89, 56), WHITE.ToRGB565());
    EXPECT_EQ(At(90, 55), BLACK.ToRGB565());
}

TEST_F(SpriteDraw, AnAlphaKeyBlendsTheDraw)
{
    auto anim = Still(Solid("w.bmp", 2, 2, WHITE), Vector2(0.0f, 0.0f));
    // The only alpha entry starts at time 1. At 0.5 it is not yet in force and the picture is
    // opaque; at 1.5 it applies and white is drawn at half strength.
    anim->AddAlpha(0.5f);
    anim->AddAlphaTime(1.0f);
    anim->Draw(display, Vector2(0.0f, 0.0f), 0.5f);
    EXPECT_EQ(At(0, 0), WHITE.ToRGB565());
    display.GetBackBuffer().GetGC()->Clear(BLACK);
    anim->Draw(display, Vector2(0.0f, 0.0f), 1.5f);
    EXPECT_EQ(At(0, 0), 0x8410); // half of white over black
}

TEST_F(SpriteDraw, AnItemDrawsAnimZeroOnTop)
{
    SpriteItem item;
    item.AddAnim(Still(Solid("red.bmp", 4, 4, COLOR_RED), Vector2(1.0f, 0.0f)));
    // The empty slot between the two anims must be passed over when drawing.
    item.AddAnim(nullptr);
    item.AddAnim(Still(Solid("blue.bmp", 4, 4, COLOR_BLUE), Vector2(0.0f, 0.0f)));
    // Red covers columns 21 to 24 and blue 20 to 23. Column 21 belongs to both and shows red, so
    // the anims have to be drawn from the last index down to 0.
    item.Draw(display, Vector2(20.0f, 20.0f), 0.0f);
    EXPECT_EQ(At(20, 20), COLOR_BLUE.ToRGB565());
    EXPECT_EQ(At(21, 20), COLOR_RED.ToRGB565());
    EXPECT_EQ(At(24, 23), COLOR_RED.ToRGB565());
}

TEST_F(SpriteDraw, BoundsAreThePictureAtTheRoundedPosition)
{
    SpriteItem item;
    Rect bounds;
    EXPECT_EQ(item.GetBounds(bounds, 0.0f), 0);
    // Rounds to (11, 20), and a size of 6 by 4 gives columns 11 to 16 and rows 20 to 23.
    item.AddAnim(Still(Solid("a.bmp", 6, 4, WHITE), Vector2(10.6f, 20.4f)));
    item.AddAnim(Still(Solid("b.bmp", 2, 2, WHITE), Vector2(-5.0f, 30.0f)));
    auto lateStart = std::make_unique<SpriteAnim>();
    lateStart->AddPicture(Solid("d.bmp", 100, 100, WHITE));
    // Its picture starts at time 5, so at time 0 it has no bounds and must not widen the item's.
    // If it counted, the right edge would be 99 instead of 16.
    lateStart->AddPictureTime(5.0f);
    lateStart->AddPosition(Vector2(0.0f, 0.0f));
    lateStart->AddPositionTime(0.0f);
    item.AddAnim(std::move(lateStart));

    ASSERT_EQ(item.GetAnim(0)->GetBounds(bounds, 0.0f), 1);
    EXPECT_EQ(bounds, Rect(11, 20, 16, 23));
    ASSERT_EQ(item.GetBounds(bounds, 0.0f), 1);
    // The second picture covers (-5, 30) to (-4, 31); together with the first this gives (-5, 20)
    // to (16, 31).
    EXPECT_EQ(bounds, Rect(-5, 20, 16, 31));
    EXPECT_EQ(item.GetAnim(2)->GetBounds(bounds, 0.0f), 0);
}

// Mode 0 hits what the picture draws, mode 1 its bounds, mode 2 what is not the key colour.
TEST_F(SpriteDraw, PictureHitTestModes)
{
    const Color green(0, 255, 0);
    const auto keyed =
        Picture("keyed.bmp", PictureFiles::Bmp(3, 1, 24, {0x000000, 0xFFFFFF, 0x00FF00}), BLACK, 1);
    const auto unkeyed = Picture("plain.bmp", PictureFiles::Bmp(3, 1, 24, {0, 0, 0}), BLACK, 0);
    // Blue, green, red, alpha: white transparent, white opaque, black opaque.
    const std::string maskedPixels("\xFF\xFF\xFF\x00\xFF\xFF\xFF\xFF\x00\x00\x00\xFF", 12);
    const auto masked = Picture("masked.tga", PictureFiles::Targa(0, 2, 3, 1, 32, 8, maskedPixels), BLACK, 0);
    const auto greenKey =
        Picture("green.bmp", PictureFiles::Bmp(3, 1, 24, {0x00FF00, 0x00FF00, 0x00FF00}), green, 1);
    // The rectangle is 9 wide, but from column 1 the picture has only two pixels left. Position 0
    // therefore means pixel 1, and position 5 means pixel 6, which does not exist: it is inside
    // the bounds but has no colour to hit.
    const Rect wide(1, 0, 9, 0);
    const auto pastPicture =
        Picture("past.bmp", PictureFiles::Bmp(3, 1, 24, {0xFFFFFF, 0xFFFFFF, 0xFFFFFF}), BLACK, 1, &wide);

    struct Case
    {
        const char* name;
        const SpritePicture* picture;
        float x;
        int mode;
        int hit;
    };
    // The point is rounded before it is tested: 1.4 becomes 1, -0.4 becomes 0 and is inside, -0.5
    // becomes -1 and is outside. Mode 2 compares with the key colour even where the picture does
    // not use its key, so black in the unkeyed picture is a miss there though mode 0 hits it. An
    // unknown mode never hits.
    const Case cases[] = {
        {"keyed pixel, mode 0", keyed.get(), 0.0f, 0, 0},
        {"keyed picture without a mask, drawn pixel", keyed.get(), 1.0f, 0, 1},
        {"keyed pixel, mode 1", keyed.get(), 0.0f, 1, 1},
        {"keyed pixel, mode 2", keyed.get(), 0.0f, 2, 0},
        {"drawn pixel, mode 2", keyed.get(), 1.4f, 2, 1},
        {"rounded into the picture", keyed.get(), -0.4f, 1, 1},
        {"rounded out of the picture", keyed.get(), -0.5f, 1, 0},
        {"right of the picture", keyed.get(), 3.0f, 1, 0},
        {"unknown mode", keyed.get(), 1.0f, 3, 0},
        {"unkeyed, no mask: bounds", unkeyed.get(), 2.0f, 0, 1},
        {"unkeyed black pixel, mode 2", unkeyed.get(), 2.0f, 2, 0},
        {"transparent in the mask", masked.get(), 0.0f, 0, 0},
        {"opaque in the mask", masked.get(), 1.0f, 0, 1},
        {"opaque black in an unkeyed picture", masked.get(), 2.0f, 0, 1},
        {"key with low bits, keyed pixel", greenKey.get(), 1.0f, 2, 0},
        {"key with low bits, mode 0", greenKey.get(), 1.0f, 0, 0},
        {"rectangle moves the pixel", pastPicture.get(), 0.0f, 0, 1},
        {"rectangle past the picture, bounds", pastPicture.get(), 5.0f, 1, 1},
        {"rectangle past the picture, pixels", pastPicture.get(), 5.0f, 2, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.picture->HitTest(Vector2(c.x, 0.0f), c.mode), c.hit) << c.name;
}

TEST_F(SpriteDraw, AnItemHitTestGivesTheTopmostAnimHit)
{
    SpriteItem item;
    item.AddAnim(Still(Solid("small.bmp", 4, 4, WHITE), Vector2(10.0f, 0.0f)));
    item.AddAnim(nullptr);
    item.AddAnim(Still(Solid("large.bmp", 20, 20, WHITE), Vector2(0.0f, 0.0f)));
    const Vector2 base(100.0f, 100.0f);
    // The base is taken off first: (11, 1) lies in both pictures, and anim 0 wins because it is
    // drawn on top. (1, 1) lies only in the large one, whose index is 2 because the null anim
    // keeps its slot.
    EXPECT_EQ(item.HitTest(Point(111, 101), base, 0.0f, 0), 0);
    EXPECT_EQ(item.HitTest(Point(101, 101), base, 0.0f, 0), 2);
    EXPECT_EQ(item.HitTest(Point(99, 101), base, 0.0f, 0), -1);
    // At time -1 no picture has started, so even the test against the bounds finds nothing.
    EXPECT_EQ(item.HitTest(Point(111, 101), base, -1.0f, 1), -1);
}
