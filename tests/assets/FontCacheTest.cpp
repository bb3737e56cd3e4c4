#include "assets/FontCache.h"

#include "assets/FontWriter.h"
#include "core/Constants.h"
#include "graphics/PictureFiles.h"
#include "support/TempGameFolder.h"

#include <gtest/gtest.h>

namespace
{
// Metrics of one glyph and a picture of 4 x 1 pixels, white, black, white, black.
class FontCacheTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Font metrics;
        metrics.SetGlyph('a', 0, 0, 2, 1);
        ASSERT_EQ(FontWriter::WriteFile(metrics, "f.vfn", nullptr), 1);
        folder.WriteFile("f.bmp", PictureFiles::Bmp(4, 1, 24, {0xFFFFFF, 0, 0xFFFFFF, 0}));
    }

    TempGameFolder folder;
    FontCache cache;
};
} // namespace

TEST_F(FontCacheTest, ReadsAFontOnceAndSharesIt)
{
    const Font* first = cache.Acquire("f.vfn", "f.bmp");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GlyphWidth('a'), 2);
    EXPECT_EQ(first->GetPicture().Width(), 4);
    // Read again, the files would give another font: the cache hands out the one it has.
    folder.WriteFile("f.bmp", PictureFiles::Bmp(8, 1, 24, std::vector<uint32_t>(8, 0)));
    EXPECT_EQ(cache.Acquire("f.vfn", "f.bmp"), first);
    EXPECT_EQ(first->GetPicture().Width(), 4);
    EXPECT_EQ(cache.Count(), 1);
}

TEST_F(FontCacheTest, TheFontGoesWithItsLastReference)
{
    const Font* font = cache.Acquire("f.vfn", "f.bmp");
    cache.Acquire("f.vfn", "f.bmp");
    EXPECT_EQ(cache.Release(font), 1);
    EXPECT_EQ(cache.Count(), 1);
    EXPECT_EQ(cache.Release(font), 1);
    EXPECT_EQ(cache.Count(), 0);
    EXPECT_EQ(cache.Release(font), 0);
    EXPECT_EQ(cache.Release(nullptr), 0);
    // Read anew once it went.
    folder.WriteFile("f.bmp", PictureFiles::Bmp(8, 1, 24, std::vector<uint32_t>(8, 0)));
    EXPECT_EQ(cache.Acquire("f.vfn", "f.bmp")->GetPicture().Width(), 8);
}

// The same files recoloured, or in another case, are other fonts; recolouring one leaves the others as read.
TEST_F(FontCacheTest, EachColourAndEachSpellingIsAFontOfItsOwn)
{
    const Font* plain = cache.Acquire("f.vfn", "f.bmp");
    const Font* red = cache.Acquire("f.vfn", "f.bmp", COLOR_RED);
    const Font* blue = cache.Acquire("f.vfn", "f.bmp", COLOR_BLUE);
    const Font* upper = cache.Acquire("F.VFN", "F.BMP");
    EXPECT_EQ(cache.Count(), 4);
    EXPECT_EQ(cache.Acquire("f.vfn", "f.bmp", COLOR_RED), red);
    EXPECT_NE(plain, upper);
    EXPECT_EQ(plain->GlyphColor(), COLOR_WHITE);
    EXPECT_EQ(red->GlyphColor(), COLOR_RED);
    EXPECT_EQ(blue->GlyphColor(), COLOR_BLUE);
    EXPECT_EQ(red->GetPicture().GetPixel(0, 0).ToRGB565(), COLOR_RED.ToRGB565());
    EXPECT_EQ(plain->GetPicture().GetPixel(0, 0).ToRGB565(), COLOR_WHITE.ToRGB565());
}

// A font whose files are missing is shared as it came out, and the scenes draw nothing with it.
TEST_F(FontCacheTest, AFontThatFailedIsSharedEmpty)
{
    const Font* missing = cache.Acquire("missing.vfn", "missing.bmp");
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(missing->GetPicture().Width(), 0);
    EXPECT_EQ(missing->GlyphWidth('a'), 0);
    EXPECT_EQ(cache.Acquire("missing.vfn", "missing.bmp"), missing);
}
