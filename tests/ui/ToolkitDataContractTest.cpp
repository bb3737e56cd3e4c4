// The built toolkit data against what the GUI toolkit looks up: the ten default frames of "UIK\Data\UIK.gan"
// with their nine parts placed around the frame's inner corners, and the four fonts on one set of metrics,
// each with glyphs that show over the black key.
#include "contract/DataContract.h"

#include "assets/Font.h"
#include "assets/SpriteAnim.h"
#include "assets/SpriteItem.h"
#include "core/Rect.h"
#include "ui/Toolkit.h"

#include <string>
#include <vector>

namespace
{
const char* const kFrames[] = {"DIALOG_001",     "BUTTON_001_N",   "BUTTON_001_H", "BUTTON_001_P",
                               "SLIDEBAR_001_N", "SLIDEBAR_001_D", "EDIT_001_N",   "EDIT_001_D",
                               "LIST_001_N",     "LIST_001_D"};

class ToolkitDataContractTest : public DataContractTest
{
protected:
    void SetUp() override
    {
        DataContractTest::SetUp();
        loaded = toolkit.Load();
    }

    Toolkit toolkit;
    int loaded = 0;
};

// How many pixels of a glyph's rectangle differ from the black key, as the screen sees them.
int InkOf(const Font& font, int code)
{
    int ink = 0;
    for (int y = font.GlyphY(code); y < font.GlyphY(code) + font.GlyphHeight(code); ++y)
        for (int x = font.GlyphX(code); x < font.GlyphX(code) + font.GlyphWidth(code); ++x)
            if (font.GetPicture().GetPixel(x, y).ToRGB565() != font.DrawKey().ToRGB565())
                ++ink;
    return ink;
}

TEST_F(ToolkitDataContractTest, EveryDefaultFrameHasItsNineParts)
{
    ASSERT_EQ(loaded, 1);
    EXPECT_TRUE(boxes.empty()) << FirstBox();
    for (const char* name : kFrames)
    {
        const Sprite* frame = toolkit.GetCollection().FindSprite(name);
        ASSERT_NE(frame, nullptr) << name;
        ASSERT_EQ(frame->Count(), 9) << name;
        Rect bounds[9];
        for (int part = 0; part < 9; ++part)
        {
            const SpriteItem* item = frame->GetItem(part);
            ASSERT_EQ(item->GetBounds(bounds[part], 0.0f), 1) << name << " part " << part;
            ASSERT_NE(item->GetAnim(0)->PictureAt(0.0f)->GetSurface(), nullptr) << name << " part " << part;
        }
        // The corners stand outside the inner rectangle and meet it at their origins; the edges and the
        // centre start there and are as long as the corners are wide, so the tiles line up with them.
        EXPECT_EQ(bounds[0].right, -1) << name;
        EXPECT_EQ(bounds[0].bottom, -1) << name;
        EXPECT_EQ(bounds[3].left, 0) << name;
        EXPECT_EQ(bounds[3].top, 0) << name;
        EXPECT_EQ(bounds[1].left, 0) << name;
        EXPECT_EQ(bounds[2].top, 0) << name;
        EXPECT_EQ(bounds[4].top, 0) << name;
        EXPECT_EQ(bounds[5].left, 0) << name;
        EXPECT_EQ(bounds[8].left, 0) << name;
        EXPECT_EQ(bounds[8].top, 0) << name;
        for (int part = 0; part < 9; ++part)
            EXPECT_EQ(bounds[part].Width(), bounds[0].Width()) << name << " part " << part;
    }
}

TEST_F(ToolkitDataContractTest, TheFourFontsShareTheMetricsAndShowTheirGlyphs)
{
    ASSERT_EQ(loaded, 1);
    EXPECT_TRUE(boxes.empty()) << FirstBox();
    const Font* normal = toolkit.GetFont(Toolkit::FONT_NORMAL);
    for (int index = 0; index < Toolkit::FONT_COUNT; ++index)
    {
        const Font* font = toolkit.GetFont(index);
        EXPECT_GE(font->LineHeight(), 14) << index;
        EXPECT_EQ(font->TextWidth("Tandoval"), normal->TextWidth("Tandoval")) << index;
        EXPECT_GT(font->TextWidth("Tandoval"), 0) << index;
        // A Latin letter, a Thai letter, a vowel above and the caret all show over the key.
        for (const int code : {int('A'), int('g'), int('|'), 161, 209})
            EXPECT_GT(InkOf(*font, code), 0) << "font " << index << " code " << code;
    }
    // Each picture has its own colour: the glyph pixel under the middle of the caret bar.
    std::vector<uint16_t> colors;
    for (int index = 0; index < Toolkit::FONT_COUNT; ++index)
    {
        const Font* font = toolkit.GetFont(index);
        uint16_t color = 0;
        for (int y = font->GlyphY('|'); y < font->GlyphY('|') + font->GlyphHeight('|') && !color; ++y)
            for (int x = font->GlyphX('|'); x < font->GlyphX('|') + font->GlyphWidth('|') && !color; ++x)
                color = font->GetPicture().GetPixel(x, y).ToRGB565();
        for (uint16_t other : colors)
            EXPECT_NE(color, other) << index;
        colors.push_back(color);
    }
}
} // namespace
