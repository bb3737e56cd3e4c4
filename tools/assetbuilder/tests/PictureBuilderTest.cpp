/*
 * These tests run PictureBuilder on small SVG sources in a temporary folder and check the pixels,
 * frame table and files that come out. The fixture writes the sources and an empty game folder,
 * and Build() parses one definition and builds it with a new builder over the fixture's members.
 * Most tests look at the pixels in memory; the JPEG test also loads the written file through the
 * game's Image class, because its alpha travels in a second file.
 */
#include "PictureBuilder.h"

#include "graphics/Image.h"
#include "platform/GameFiles.h"
#include "support/TempDir.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace
{
// Packs R, G, B bytes into 5, 6 and 5 bits by dropping the low bits. Different colours can fall
// together: (7, 3, 7) packs to 0 just like black, so tests against the key compare packed values.
uint16_t ToRGB565(const uint8_t* p)
{
    return static_cast<uint16_t>(((p[0] >> 3) << 11) | ((p[1] >> 2) << 5) | (p[2] >> 3));
}

// A 16 x 16 picture: a pure black disc (the colour of the key) on nothing, and one pixel-wide bar of
// half-transparent white.
const char* kDisc = R"(<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16" viewBox="0 0 16 16">
  <circle cx="8" cy="8" r="5" fill="#000000"/>
  <rect x="0" y="0" width="16" height="1" fill="#ffffff" fill-opacity="0.5"/>
</svg>)";

// The double-brace places are filled in before drawing. The colour comes from "vars" in the
// definition; no definition here gives width or height as variables, so they follow from "size" or
// "frameSize".
const char* kFlat = R"(<svg xmlns="http://www.w3.org/2000/svg" width="{{width}}" height="{{height}}">
  <rect width="{{width}}" height="{{height}}" fill="{{color}}"/>
</svg>)";

class PictureBuilderTest : public ::testing::Test
{
protected:
    PictureBuilderTest() : sources(dir.Path() + "/src"), game(dir.Path() + "/game")
    {
        dir.WriteFile("src/disc.svg", kDisc);
        dir.WriteFile("src/flat.svg", kFlat);
        // The folder is upper case while the definitions say "Data", so a build has to find an
        // existing folder whose name differs in case.
        std::filesystem::create_directories(dir.Path() + "/game/DATA");
    }

    bool Build(const char* text, BuiltPicture& out, std::string& error)
    {
        definition = Json::parse(text);
        PictureBuilder builder(sources, reader, game, built);
        return builder.Build({&definition, Bindings()}, out, error);
    }

    // Must stay the first member: members are initialised in the order of declaration, and sources
    // and game take their paths from it.
    TempDir dir;
    SourceFiles sources;
    SourceReader reader;
    GameFolder game;
    std::map<std::string, BuiltPicture> built;
    Json definition;
};

TEST_F(PictureBuilderTest, KeyedPictureHasExactKeyOutsideAndNeverTheKeyInside)
{
    BuiltPicture picture;
    std::string error;
    ASSERT_TRUE(Build(R"({ "file": "Data\\Disc.bmp", "svg": "disc.svg", "size": [16, 16], "keyed": true,
                           "key": "#000000", "matte": "#336699" })",
                      picture, error))
        << error;
    const Picture& p = picture.pixels;
    // A corner far from the disc is exactly the key; the disc's centre is black art, moved off the key.
    EXPECT_EQ(p.Pixel(15, 15)[0] | p.Pixel(15, 15)[1] | p.Pixel(15, 15)[2], 0);
    // Comparing the bytes with 0 would not be enough here, since (1, 1, 1) is not black but still
    // packs to the key.
    EXPECT_NE(ToRGB565(p.Pixel(8, 8)), 0);
    // The move off the key has to stay invisible: green may rise by no more than two of its 6-bit
    // steps, which are 4 apart.
    EXPECT_LE(p.Pixel(8, 8)[1], 8);
    // The half-white bar is laid onto the matte: between matte and white.
    EXPECT_GT(p.Pixel(2, 0)[0], 0x33);
    // Half white over red 0x33 gives about (51 + 255) / 2 = 153, well inside both bounds.
    EXPECT_LT(p.Pixel(2, 0)[0], 0xFF);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
        {
            // A pixel has to be exactly the key or differ from it in 16 bits as well. Something
            // like (4, 2, 5) is neither: it packs to 0 and would vanish with the background.
            const uint8_t* px = p.Pixel(x, y);
            bool key = px[0] == 0 && px[1] == 0 && px[2] == 0;
            EXPECT_TRUE(key || ToRGB565(px) != 0) << x << "," << y;
        }
    // Written into the folder that exists under another case.
    EXPECT_TRUE(std::filesystem::exists(dir.Path() + "/game/DATA/Disc.bmp"));
    EXPECT_FALSE(std::filesystem::exists(dir.Path() + "/game/Data"));
}

TEST_F(PictureBuilderTest, AlphaPictureClearsTheColourOfClearPixels)
{
    BuiltPicture picture;
    std::string error;
    ASSERT_TRUE(Build(R"({ "file": "Data\\Disc.tga", "svg": "disc.svg", "size": [16, 16] })", picture, error))
        << error;
    EXPECT_TRUE(picture.hasAlpha);
    EXPECT_FALSE(picture.keyed);
    const uint8_t* corner = picture.pixels.Pixel(15, 15);
    EXPECT_EQ(corner[3], 0);
    EXPECT_EQ(corner[0] | corner[1] | corner[2], 0);
    EXPECT_EQ(picture.pixels.Pixel(8, 8)[3], 255);
    // Opacity 0.5 is 127.5 of 255, so the rounding of the SVG renderer needs a little room.
    EXPECT_NEAR(picture.pixels.Pixel(3, 0)[3], 128, 2);
}

TEST_F(PictureBuilderTest, SheetFramesAreNamedAndLaidOutInRows)
{
    BuiltPicture picture;
    std::string error;
    // One entry grows into three frames: {c#} is the index that makes the names f0 to f2, and {c}
    // passes the colour on to the SVG.
    ASSERT_TRUE(Build(R"({ "file": "Data\\Sheet.tga", "svg": "flat.svg", "frameSize": [8, 4], "columns": 2,
                           "frames": [ { "each": { "c": ["#ff0000", "#00ff00", "#0000ff"] }, "name": "f{c#}",
                                         "vars": { "color": "{c}" } } ] })",
                      picture, error))
        << error;
    EXPECT_TRUE(picture.sheet);
    // Three cells of 8 x 4 in two columns need two rows, hence 16 x 8.
    EXPECT_EQ(picture.pixels.Width(), 16);
    EXPECT_EQ(picture.pixels.Height(), 8);
    ASSERT_EQ(picture.frameOrder, (std::vector<std::string>{"f0", "f1", "f2"}));
    // Index 2 falls in column 2 % 2 = 0 and row 2 / 2 = 1. Its top is 4, and the inclusive far
    // edges are 0 + 8 - 1 = 7 and 4 + 4 - 1 = 7.
    const FrameRect& third = picture.frames["f2"];
    EXPECT_EQ(third.left, 0);
    EXPECT_EQ(third.top, 4);
    EXPECT_EQ(third.right, 7);
    EXPECT_EQ(third.bottom, 7);
    EXPECT_EQ(picture.pixels.Pixel(9, 1)[1], 255); // second frame, green
    EXPECT_EQ(picture.pixels.Pixel(1, 5)[2], 255); // third frame, blue, in the second row
    EXPECT_EQ(picture.pixels.Pixel(9, 5)[3], 0);   // the unused cell stays clear
}

TEST_F(PictureBuilderTest, DitheringKeepsTheAverageLevelOfAColourTheScreenCannotShow)
{
    BuiltPicture picture;
    std::string error;
    // 100 is level 12.16 of 31 in red: plain truncation would show 12 everywhere.
    ASSERT_TRUE(Build(R"({ "file": "Data\\Flat.bmp", "svg": "flat.svg", "size": [16, 16], "dither": true,
                           "vars": { "color": "#646464" } })",
                      picture, error))
        << error;
    double sum = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
        {
            const uint8_t* p = picture.pixels.Pixel(x, y);
            // A 5-bit level is widened by repeating its top bits at the bottom: level 13 becomes
            // 104 + 3 = 107, and both 107 & 7 and 107 >> 5 are 3.
            EXPECT_EQ(p[0] & 7, p[0] >> 5) << "each byte repeats its kept bits";
            sum += p[0] >> 3;
        }
    // The exact mean is 12.16. About 40 of the 256 pixels at level 13 and the rest at 12 would
    // give it, while 12 everywhere misses by more than the tolerance.
    EXPECT_NEAR(sum / 256, 100 * 31 / 255.0, 0.1);
}

TEST_F(PictureBuilderTest, JpegWithAlphaWritesItsCompanion)
{
    BuiltPicture picture;
    std::string error;
    // JPEG has no alpha channel, so the alpha goes into a GIF beside it, named after the picture
    // with _A added.
    ASSERT_TRUE(Build(R"({ "file": "Data\\Wall.jpg", "svg": "disc.svg", "size": [16, 16], "alpha": true,
                           "matte": "#808080" })",
                      picture, error))
        << error;
    EXPECT_TRUE(std::filesystem::exists(dir.Path() + "/game/DATA/Wall_A.GIF"));
    // The game finds the companion and takes its alpha exactly (the GIF is lossless).
    GameFiles::SetRoot(dir.Path() + "/game");
    Image image;
    ASSERT_EQ(image.Load("Data\\Wall.jpg"), 1);
    EXPECT_EQ(image.bitsPerPixel, 32);
    EXPECT_EQ(image.format, Image::FORMAT_COLOR_ALPHA);
    // Image rows run from the bottom up with four bytes a pixel, alpha last. For (8, 8) that is
    // ((15 - 8) * 16 + 8) * 4 + 3 = 483.
    auto alphaAt = [&](int x, int y) { return image.data[(static_cast<size_t>(15 - y) * 16 + x) * 4 + 3]; };
    EXPECT_EQ(alphaAt(8, 8), 255);
    EXPECT_EQ(alphaAt(15, 15), 0);
    // Compared with the alpha of the drawn picture instead of 128, so no rounding tolerance is
    // needed.
    EXPECT_EQ(alphaAt(3, 0), picture.source.Pixel(3, 0)[3]);
}

TEST_F(PictureBuilderTest, RefusesPicturesItCannotStoreFaithfully)
{
    // The disc leaves most of its picture clear, which a .bmp without key or matte cannot hold.
    // The .png case is given a matte, so that transparency is not the reason for its refusal.
    struct Case
    {
        const char* text;
        const char* message;
    } cases[] = {
        {R"({ "file": "Data\\A.bmp", "svg": "disc.svg", "size": [16, 16] })", "transparent"},
        {R"({ "file": "Data\\A.bmp", "svg": "disc.svg", "size": [16, 16], "alpha": true })", "alpha"},
        {R"({ "file": "Data\\A.png", "svg": "disc.svg", "size": [16, 16], "matte": "#000000" })", "format"},
        {R"({ "file": "Data\\A.tga", "svg": "disc.svg" })", "size"},
        {R"({ "file": "Data\\A.tga", "svg": "missing.svg", "size": [4, 4] })", "missing.svg"},
        {R"({ "file": "Data\\A.tga", "svg": "disc.svg", "size": [4, 4], "key": "black" })", "key"},
        {R"({ "file": "..\\A.tga", "svg": "disc.svg", "size": [4, 4] })", "bad game path"},
    };
    for (const Case& c : cases)
    {
        BuiltPicture picture;
        std::string error;
        // Starts each case without the error of the one before, which could otherwise satisfy the
        // search below.
        reader = SourceReader();
        EXPECT_FALSE(Build(c.text, picture, error)) << c.text;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.text << " gave: " << error;
    }
}
} // namespace
