// The fonts go through the game's font writer; here they come back through its readers and its text layout.
#include "AssetBuilder.h"

#include "assets/Font.h"
#include "assets/GlyphStripFont.h"
#include "graphics/DrawDevice.h"
#include "graphics/Surface.h"
#include "platform/GameFiles.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace
{
const char* kUnit = R"({ "outputs": [
  { "font": "Data\\Test.vfn", "kind": "vfn", "name": "Test", "lineHeight": 22, "baseline": 17,
    "markShiftX": 3, "markShiftY": 4,
    "faces": [ { "file": "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "size": 14, "codes": [[32, 126]] },
               { "file": "/usr/share/fonts/opentype/tlwg/Loma.otf", "size": 16, "codes": [[161, 251]] } ] },
  { "font": "Data\\Strip.bmp", "kind": "strip", "file": "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
    "size": 15, "baseline": 15, "color": "#ffffff", "shadow": "#202038", "key": "#000000" } ] })";

class FontBuilderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        DrawDevice::Create();
        dir.WriteFile("src/unit.json", kUnit);
        AssetBuilder builder(dir.Path() + "/src", dir.Path() + "/game");
        std::string error;
        ASSERT_TRUE(builder.BuildUnit("unit.json", error)) << error;
        GameFiles::SetRoot(dir.Path() + "/game");
    }

    // Columns of the glyph's cell in the embedded picture that hold white pixels, and the topmost such row.
    static int WhitePixels(const Font& font, int code, int& top)
    {
        int count = 0;
        top = 1000;
        for (int y = 0; y < font.GlyphHeight(code); ++y)
            for (int x = 0; x < font.GlyphWidth(code); ++x)
                if (font.GetPicture().GetPixel(font.GlyphX(code) + x, font.GlyphY(code) + y).value != 0)
                {
                    ++count;
                    top = std::min(top, y);
                }
        return count;
    }

    TempDir dir;
};

TEST_F(FontBuilderTest, MetricsFileCarriesLatinAndThaiWithMarksCutToTheFirstLetter)
{
    Font font;
    ASSERT_EQ(font.LoadMetrics("Data\\Test.vfn"), 1) << font.LastError().CStr();
    EXPECT_STREQ(font.Name().CStr(), "Test");
    EXPECT_EQ(font.LineHeight(), 22);
    EXPECT_EQ(font.MarkShiftX(), 3);
    EXPECT_EQ(font.MarkShiftY(), 4);
    const int first = font.GlyphWidth(161);
    ASSERT_GT(first, 4);
    // Marks are pulled back by the width of code 161 and must be exactly that wide.
    for (int mark : {209, 211, 212, 216, 231, 232, 236})
        EXPECT_EQ(font.GlyphWidth(mark), first) << mark;
    // Every glyph rectangle lies in the picture; letters have ink, the space has none.
    for (int code = 0; code < 256; ++code)
    {
        EXPECT_LE(font.GlyphX(code) + font.GlyphWidth(code), font.GetPicture().Width()) << code;
        EXPECT_LE(font.GlyphY(code) + font.GlyphHeight(code), font.GetPicture().Height()) << code;
    }
    int top = 0;
    EXPECT_GT(WhitePixels(font, 'A', top), 10);
    EXPECT_GT(WhitePixels(font, 161, top), 10);
    EXPECT_EQ(WhitePixels(font, ' ', top), 0);
    EXPECT_GT(font.GlyphWidth(' '), 0);
    // A tone mark sits low (the game lifts it over an upper vowel), below the upper vowel's top.
    int toneTop = 0, vowelTop = 0;
    ASSERT_GT(WhitePixels(font, 232, toneTop), 0);
    ASSERT_GT(WhitePixels(font, 212, vowelTop), 0);
    EXPECT_GE(toneTop, vowelTop);
}

TEST_F(FontBuilderTest, ThaiToneMarkIsDrawnOverTheLetterBeforeIt)
{
    Font font;
    ASSERT_EQ(font.LoadMetrics("Data\\Test.vfn"), 1);
    Surface target;
    ASSERT_EQ(target.Create(64, 32), 1);
    ASSERT_EQ(target.CreateGC(), 1);
    target.GetGC()->Clear(Color(0, 0, 0));
    const char text[] = {static_cast<char>(161), static_cast<char>(232), 0}; // ko kai with mai ek
    font.DrawText(*target.GetGC(), 0, 0, String(text), Color(255, 255, 255), 0, 1.0f);
    EXPECT_EQ(font.TextWidth(String(text)), font.GlyphWidth(161)); // the mark does not advance
    // Ink of the mark: above the letter's own top row, and within the letter's columns.
    int letterTop = 0;
    WhitePixels(font, 161, letterTop);
    int markPixels = 0;
    for (int y = 0; y < letterTop; ++y)
        for (int x = 0; x < 64; ++x)
            if (target.GetPixel(x, y).value != 0)
            {
                ++markPixels;
                EXPECT_LT(x, font.GlyphWidth(161)) << "mark drawn outside the letter";
            }
    EXPECT_GT(markPixels, 0);
}

TEST_F(FontBuilderTest, StripGlyphsSitInTheGameTableOnAnExactKey)
{
    GlyphStripFont strip;
    ASSERT_EQ(strip.Load("Data\\Strip.bmp", Color(0, 0, 0)), 1);
    const Surface& picture = strip.GetPicture();
    for (int code = 33; code < 127; ++code)
    {
        const Rect* r = strip.Glyph(code);
        ASSERT_NE(r, nullptr);
        ASSERT_LE(r->right, picture.Width() - 1);
        ASSERT_LE(r->bottom, picture.Height() - 1);
        int ink = 0;
        for (int y = r->top; y <= r->bottom; ++y)
            for (int x = r->left + 1; x < r->right; ++x)
                ink += picture.GetPixel(x, y).value != 0;
        EXPECT_GT(ink, 0) << static_cast<char>(code);
    }
    // Nothing outside the glyphs but the key: the space is empty.
    const Rect* space = strip.Glyph(' ');
    for (int y = space->top; y <= space->bottom; ++y)
        for (int x = space->left; x < space->right; ++x)
            EXPECT_EQ(picture.GetPixel(x, y).value, 0u);
}
// Several fonts may share one metrics file, each with its glyph picture in a colour of its own; no colour
// may turn into the black key.
TEST(FontBuilderPictures, OneMetricsFileWithAGlyphPictureForEachColour)
{
    DrawDevice::Create();
    TempDir dir;
    const std::string face =
        R"("faces": [ { "file": "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "size": 12, "codes": [[32, 126]] } ])";
    auto unit = [&](const char* pictures)
    {
        return std::string(
                   R"({ "outputs": [ { "font": "Data\\Shared.vfn", "kind": "vfn", "name": "Shared", )") +
               R"("lineHeight": 16, "baseline": 12, "markShiftX": 2, "markShiftY": 3, )" + face +
               R"(, "pictures": )" + pictures + " } ] }";
    };
    dir.WriteFile("src/unit.json", unit(R"([ { "file": "Data\\Blue.gif", "color": "#2050d0" },
                                             { "file": "Data\\Dark.gif", "color": "#080808" } ])"));
    std::string error;
    ASSERT_TRUE(AssetBuilder(dir.Path() + "/src", dir.Path() + "/game").BuildUnit("unit.json", error))
        << error;
    GameFiles::SetRoot(dir.Path() + "/game");
    for (auto [file, color] :
         {std::pair{"Data\\Blue.gif", Color(0x20, 0x50, 0xd0)}, std::pair{"Data\\Dark.gif", Color(8, 8, 8)}})
    {
        Font font;
        ASSERT_EQ(font.LoadMetrics("Data\\Shared.vfn"), 1);
        EXPECT_EQ(font.GetPicture().Width(), 0);
        font.LoadPicture(file);
        int ink = 0, other = 0;
        for (int y = 0; y < font.GlyphHeight('A'); ++y)
            for (int x = 0; x < font.GlyphWidth('A'); ++x)
            {
                const uint16_t pixel =
                    font.GetPicture().GetPixel(font.GlyphX('A') + x, font.GlyphY('A') + y).ToRGB565();
                ink += pixel == color.ToRGB565();
                other += pixel != color.ToRGB565() && pixel != 0;
            }
        EXPECT_GT(ink, 10) << file;
        EXPECT_EQ(other, 0) << file;
    }
    dir.WriteFile("src/unit.json", unit(R"([ { "file": "Data\\Black.gif", "color": "#070307" } ])"));
    EXPECT_FALSE(AssetBuilder(dir.Path() + "/src", dir.Path() + "/game").BuildUnit("unit.json", error));
    EXPECT_NE(error.find("key"), std::string::npos) << error;
}
} // namespace
