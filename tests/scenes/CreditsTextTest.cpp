#include "assets/Font.h"
#include "assets/FontWriter.h"
#include "graphics/DrawDevice.h"
#include "graphics/Surface.h"
#include "scenes/CreditsScene.h"

#include "support/TempGameFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace
{
struct CreditsTextTest : ::testing::Test
{
    void SetUp() override
    {
        ASSERT_EQ(DrawDevice::Create(), 1);
        std::filesystem::create_directory(folder / "Data");
        // Every glyph is the same solid 4 x 6 box, so a line's middle shows the fill colour.
        Surface glyphs;
        ASSERT_EQ(glyphs.Create(8, 8), 1);
        glyphs.GetDDSurface().FillRect(0, 0, 3, 5, Color(255, 255, 255));
        Font font;
        font.SetName("Credits");
        font.SetGlyph(0, 0, 0, 0, 6);
        for (const char* c = ">ABTeam"; *c; ++c)
            font.SetGlyph(*c, 0, 0, 4, 6);
        ASSERT_EQ(FontWriter::WriteFile(font, "Data\\Credits.vfn", &glyphs), 1);
    }
    void TearDown() override { DrawDevice::Release(); }

    TempGameFolder folder;
};

// Near enough after the trip through 16-bit pixels.
bool IsColour(Color pixel, int r, int g, int b)
{
    auto near = [](int a, int b) { return a - b < 12 && b - a < 12; };
    return near(static_cast<int>(pixel.R()), r) && near(static_cast<int>(pixel.G()), g) &&
           near(static_cast<int>(pixel.B()), b);
}

TEST_F(CreditsTextTest, HeadingsAreRedBetweenBrownLinesAndAnUnfinishedLineIsNotShown)
{
    folder.WriteFile("Data/Credits.txt", "A\n>Team\nB\nC");
    Surface text;
    ASSERT_EQ(CreditsScene::RenderCredits(text, 40), 1);
    // Three lines and one line height more.
    EXPECT_EQ(text.Width(), 40);
    ASSERT_EQ(text.Height(), 4 * 6);
    struct Row
    {
        int y;
        int x; // the middle of the line's first glyph
        int r, g, b;
    } rows[] = {
        {3, 20, 90, 52, 20},  // "A": one glyph, centred at 18..21
        {9, 14, 200, 56, 30}, // "Team" (the ">" not drawn): four glyphs at 12..27
        {15, 20, 90, 52, 20}, // "B"
        {21, 20, 0, 255, 0},  // "C" has no line end
    };
    for (const Row& row : rows)
    {
        const Color pixel = text.GetPixel(row.x - 1, row.y);
        EXPECT_TRUE(IsColour(pixel, row.r, row.g, row.b))
            << "row " << row.y << ": " << pixel.R() << "," << pixel.G() << "," << pixel.B();
    }
    // The outline rings the fill; beyond it is the colour key.
    EXPECT_TRUE(IsColour(text.GetPixel(17, 3), 255, 248, 230));
    EXPECT_TRUE(IsColour(text.GetPixel(11, 9), 255, 248, 230)) << "the heading is centred without its mark";
    EXPECT_TRUE(IsColour(text.GetPixel(0, 0), 0, 255, 0));
}

TEST_F(CreditsTextTest, AMissingTextGivesOneEmptyLineHeight)
{
    Surface text;
    ASSERT_EQ(CreditsScene::RenderCredits(text, 40), 1);
    EXPECT_EQ(text.Height(), 6);
    EXPECT_TRUE(IsColour(text.GetPixel(20, 3), 0, 255, 0));
}
} // namespace
