/*
 * Checks that layout files are read once per path and shared by reference count, and that the
 * pictures they name are counted along with them. The fixture writes a collection and a sprite
 * into a temporary game folder, then sets two caches over one picture cache, so a picture's count
 * shows how many loaded items hold it. The tests take layouts with Acquire, hand them back with
 * Release and read the effect through References. The last one goes through LayoutRef, which gives
 * its layout back when its scope ends.
 */
#include "assets/LayoutCache.h"
#include "assets/LayoutRef.h"
#include "assets/PictureCache.h"
#include "assets/PictureEntry.h"
#include "assets/SpriteCollection.h"
#include "assets/SpriteCollectionWriter.h"
#include "assets/SpriteWriter.h"
#include "support/TempGameFolder.h"

#include <gtest/gtest.h>

namespace
{
// An item of one anim that names the picture file.
std::unique_ptr<SpriteItem> ItemNaming(const char* picturePath)
{
    // Built from the inside out: each part is filled before it is moved into its owner, because
    // the local pointer is null after the move.
    auto picture = std::make_unique<SpritePicture>();
    picture->Open(picturePath);
    auto anim = std::make_unique<SpriteAnim>();
    anim->AddPicture(std::move(picture));
    auto item = std::make_unique<SpriteItem>();
    item->AddAnim(std::move(anim));
    return item;
}

std::unique_ptr<Sprite> SpriteNaming(const char* name, const char* picturePath)
{
    auto sprite = std::make_unique<Sprite>();
    sprite->SetName(name);
    sprite->Add("PICTURE", ItemNaming(picturePath));
    return sprite;
}

// menu.gan: sprites BG (bg.bmp) and BUTTON (button.bmp); cursor.spr: one item naming button.bmp.
class LayoutCacheTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SpriteCollection menu;
        menu.Add(SpriteNaming("BG", "bg.bmp"));
        menu.Add(SpriteNaming("BUTTON", "button.bmp"));
        ASSERT_EQ(SpriteCollectionWriter::WriteFile(menu, "menu.gan"), 1);
        ASSERT_EQ(SpriteWriter::WriteFile(*SpriteNaming("CURSOR", "button.bmp"), "cursor.spr"), 1);
    }

    // A picture that the cache does not know counts as 0, so a test can ask after the last holder
    // has gone without a null check.
    int32_t References(const char* picture) const
    {
        const PictureEntry* entry = pictures.Find(picture);
        return entry ? entry->refCount : 0;
    }

    // Members are destroyed bottom up, so both layout caches go before the picture cache they were
    // given, and the folder goes last.
    TempGameFolder folder;
    PictureCache pictures;
    LayoutCache<SpriteCollection> collections{pictures};
    LayoutCache<Sprite> sprites{pictures};
};
} // namespace

// Every scene that shows a layout shares one reading of it, and its pictures with it.
TEST_F(LayoutCacheTest, AFileIsReadOnceWhileAnyoneHoldsIt)
{
    const SpriteCollection* menu = collections.Acquire("menu.gan");
    ASSERT_EQ(menu->Count(), 2);
    EXPECT_NE(menu->FindSprite("BUTTON"), nullptr);
    EXPECT_EQ(collections.Acquire("menu.gan"), menu);
    EXPECT_EQ(collections.Count(), 1);
    EXPECT_EQ(References("bg.bmp"), 1);
    const Sprite* cursor = sprites.Acquire("cursor.spr");
    EXPECT_EQ(cursor->Count(), 1);
    // One reference from the menu's BUTTON and one from the cursor, although two different caches
    // loaded them.
    EXPECT_EQ(References("button.bmp"), 2);
    // Another spelling is another key, read again, as the picture cache keys its pictures.
    EXPECT_NE(collections.Acquire("MENU.GAN"), menu);
    EXPECT_EQ(References("bg.bmp"), 2);
}

TEST_F(LayoutCacheTest, TheLastReleaseGivesThePicturesBack)
{
    const SpriteCollection* menu = collections.Acquire("menu.gan");
    // A second hold on the same layout, so the first Release below must leave bg.bmp at 1 and only
    // the second brings it to 0.
    collections.Acquire("menu.gan");
    const Sprite* cursor = sprites.Acquire("cursor.spr");
    EXPECT_EQ(collections.Release(menu), 1);
    EXPECT_EQ(References("bg.bmp"), 1);
    EXPECT_EQ(collections.Release(menu), 1);
    EXPECT_EQ(collections.Count(), 0);
    EXPECT_EQ(References("bg.bmp"), 0);
    EXPECT_EQ(References("button.bmp"), 1) << "the cursor still holds it";
    // Nothing is held under this pointer any more, so the answer is 0 instead of 1.
    EXPECT_EQ(collections.Release(menu), 0);
    EXPECT_EQ(sprites.Release(cursor), 1);
    EXPECT_EQ(pictures.Count(), 0);
}

TEST_F(LayoutCacheTest, AFileThatFailsIsSharedEmpty)
{
    folder.WriteFile("broken.gan", "VORTANE");
    const SpriteCollection* missing = collections.Acquire("missing.gan");
    const SpriteCollection* broken = collections.Acquire("broken.gan");
    EXPECT_EQ(missing->Count(), 0);
    EXPECT_EQ(broken->Count(), 0);
    // The failure is kept like any other entry: a second request gets the same empty layout, never
    // null.
    EXPECT_EQ(collections.Acquire("missing.gan"), missing);
    EXPECT_EQ(pictures.Count(), 0);
}

// A scene's hold reads as an empty layout until it takes one, takes one at a time and gives it back when
// the scene goes.
TEST_F(LayoutCacheTest, ALayoutRefHoldsOneLayoutAtATime)
{
    {
        LayoutRef<SpriteCollection> menu;
        EXPECT_EQ(menu->Count(), 0);
        EXPECT_EQ(menu->FindSprite("BG"), nullptr);
        menu.Acquire(collections, "menu.gan");
        EXPECT_EQ((*menu).Count(), 2);
        EXPECT_EQ(References("bg.bmp"), 1);
        // Taking another layout first gives the old one back. The count stays 1 because the empty
        // layout of the missing file is an entry too.
        menu.Acquire(collections, "missing.gan");
        EXPECT_EQ(References("bg.bmp"), 0);
        EXPECT_EQ(collections.Count(), 1);
        LayoutRef<Sprite> cursor;
        cursor.Acquire(sprites, "cursor.spr");
        // This Acquire adds a hold that the test never returns; it is why one sprite is left at
        // the end.
        EXPECT_EQ(cursor.Get(), sprites.Acquire("cursor.spr"));
        cursor.Release();
        // A second Release on an empty ref does nothing; otherwise it would use up the test's own
        // hold and button.bmp would drop to 0.
        cursor.Release();
        EXPECT_EQ(References("button.bmp"), 1) << "the test's own reference";
    }
    EXPECT_EQ(collections.Count(), 0);
    EXPECT_EQ(sprites.Count(), 1);
}
