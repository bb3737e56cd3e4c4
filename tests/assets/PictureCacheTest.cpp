/*
 * Checks how reference-counted pictures are shared by key, first through the cache itself, then
 * through a holder of one reference, then through a sprite collection loaded from disk. A key
 * enters the cache on its first acquire, and its entry lives until the matching number of
 * releases. The collection tests write a small sprite file, load it back and read the counts its
 * pictures leave in the cache. Each test starts with its own temporary game folder and its own
 * cache, so counts begin at zero.
 */
#include "assets/PictureCache.h"
#include "assets/LoadingListener.h"
#include "assets/PictureEntry.h"
#include "assets/PictureRef.h"
#include "assets/SpriteCollection.h"
#include "assets/SpriteCollectionWriter.h"
#include "support/TempGameFolder.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

class ProgressRecorder : public LoadingListener
{
public:
    void LoadingProgress(float fraction) override { reports.push_back(fraction); }
    std::vector<float> reports;
};

// A collection of one sprite whose anim names the given picture files in turn.
void WriteCollectionNaming(const char* path, const std::vector<std::string>& pictures)
{
    // The pieces are built from the inside out, because each Add takes over the unique_ptr it is
    // given: pictures go into the anim, the anim into the item, the item into the sprite.
    auto anim = std::make_unique<SpriteAnim>();
    for (const std::string& name : pictures)
    {
        auto picture = std::make_unique<SpritePicture>();
        picture->Open(name.c_str());
        anim->AddPicture(std::move(picture));
    }
    auto item = std::make_unique<SpriteItem>();
    item->AddAnim(std::move(anim));
    auto sprite = std::make_unique<Sprite>();
    sprite->SetName("PICTURES");
    sprite->Add("ALL", std::move(item));
    SpriteCollection collection;
    collection.Add(std::move(sprite));
    // A fatal assertion can only stand in a function returning void, and it leaves just this
    // helper; the calling test carries on to its load.
    ASSERT_EQ(SpriteCollectionWriter::WriteFile(collection, path), 1);
}

} // namespace

TEST(PictureCache, KeysAreCaseSensitiveAndEachHasItsOwnSurface)
{
    TempGameFolder folder;
    PictureCache cache;
    // The test writes no picture file, yet Acquire is expected to return 1 and to leave an entry
    // with a surface.
    EXPECT_EQ(cache.Acquire("data\\a.bmp"), 1);
    EXPECT_EQ(cache.Acquire("DATA\\a.bmp"), 1);
    EXPECT_EQ(cache.Count(), 2);
    const PictureEntry* lower = cache.Find("data\\a.bmp");
    const PictureEntry* upper = cache.Find("DATA\\a.bmp");
    ASSERT_NE(lower, nullptr);
    ASSERT_NE(upper, nullptr);
    ASSERT_NE(lower->surface, nullptr);
    EXPECT_NE(lower->surface.get(), upper->surface.get());
    EXPECT_EQ(cache.Find("Data\\a.bmp"), nullptr);
}

TEST(PictureCache, TheLastReleaseDeletesTheEntry)
{
    TempGameFolder folder;
    PictureCache cache;
    cache.Acquire("pic.bmp");
    // The address is kept so that the check after the first release can tell the same surface from
    // one made anew.
    const Surface* surface = cache.Find("pic.bmp")->surface.get();
    cache.Acquire("pic.bmp");
    EXPECT_EQ(cache.Find("pic.bmp")->refCount, 2);
    EXPECT_EQ(cache.Release("pic.bmp"), 1);
    ASSERT_NE(cache.Find("pic.bmp"), nullptr);
    EXPECT_EQ(cache.Find("pic.bmp")->refCount, 1);
    EXPECT_EQ(cache.Find("pic.bmp")->surface.get(), surface);
    EXPECT_EQ(cache.Release("pic.bmp"), 1);
    EXPECT_EQ(cache.Find("pic.bmp"), nullptr);
    // The entry went with the second release, so a third finds no key and returns 0 instead of
    // counting below zero.
    EXPECT_EQ(cache.Release("pic.bmp"), 0);
    EXPECT_EQ(cache.Count(), 0);
}

TEST(PictureCache, PictureRefHoldsOneReferenceAtATime)
{
    TempGameFolder folder;
    PictureCache cache;
    // With no cache, Acquire reports failure, but Release still returns 1, as there is nothing to
    // give back.
    PictureRef none(nullptr);
    EXPECT_EQ(none.Acquire("a.bmp"), 0);
    EXPECT_EQ(none.GetSurface(), nullptr);
    EXPECT_EQ(none.Release(), 1);

    {
        PictureRef ref(&cache);
        ASSERT_EQ(ref.Acquire("a.bmp"), 1);
        EXPECT_EQ(ref.GetSurface(), cache.Find("a.bmp")->surface.get());
        // Taking a second key gives up the first. The entry for a.bmp had only this one reference,
        // so it disappears.
        ASSERT_EQ(ref.Acquire("b.bmp"), 1);
        EXPECT_EQ(cache.Find("a.bmp"), nullptr);
        EXPECT_EQ(std::string(ref.Key().CStr()), "b.bmp");
        PictureRef shared(&cache);
        shared.Acquire("b.bmp");
        EXPECT_EQ(shared.GetSurface(), ref.GetSurface());
        EXPECT_EQ(cache.Find("b.bmp")->refCount, 2);
        EXPECT_EQ(ref.Release(), 1);
        EXPECT_EQ(ref.GetSurface(), nullptr);
        // The second Release in a row does nothing. If it reached the cache, it would take away
        // the reference held by shared, and the count would fall from 1 to 0.
        EXPECT_EQ(ref.Release(), 1);
        EXPECT_EQ(cache.Find("b.bmp")->refCount, 1);
    }
    // Leaving the block destroys shared, whose destructor returns the last reference.
    EXPECT_EQ(cache.Count(), 0);
}

TEST(PictureCache, LoadingACollectionReportsOneStepPerNewPicture)
{
    TempGameFolder folder;
    std::vector<std::string> names;
    for (int i = 0; i < 10; ++i)
        names.push_back("pic" + std::to_string(i) + ".bmp");
    // Names 0, 2, 4, 6 and 8 come a second time. That makes 15 pictures but 10 different keys,
    // with a count of 2 for the even ones and 1 for the odd ones.
    for (int i = 0; i < 5; ++i)
        names.push_back("pic" + std::to_string(i * 2) + ".bmp");
    WriteCollectionNaming("many.gan", names);

    PictureCache cache;
    ProgressRecorder progress;
    cache.SetListener(&progress);
    SpriteCollection collection;
    EXPECT_EQ(collection.SetCache(nullptr), 0);
    ASSERT_EQ(collection.SetCache(&cache), 1);
    PictureCache other;
    // A second cache is accepted with 1 but does not replace the first: after the load all ten
    // entries are in cache and none in other.
    EXPECT_EQ(collection.SetCache(&other), 1);
    ASSERT_EQ(collection.LoadFromFile("many.gan"), 1);

    ASSERT_EQ(progress.reports.size(), 10u);
    // The floats are compared exactly, so each report has to equal the number of new pictures
    // times the step; adding the step up repeatedly could round differently.
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(progress.reports[i], static_cast<float>(i + 1) * LOAD_PROGRESS_STEP);
    EXPECT_EQ(cache.Count(), 10);
    EXPECT_EQ(other.Count(), 0);
    EXPECT_EQ(cache.Find("pic0.bmp")->refCount, 2);
    EXPECT_EQ(cache.Find("pic1.bmp")->refCount, 1);

    // Loading again clears first, so the counts stay; clearing gives every picture back.
    cache.SetListener(nullptr);
    ASSERT_EQ(collection.LoadFromFile("many.gan"), 1);
    EXPECT_EQ(cache.Find("pic0.bmp")->refCount, 2);
    collection.Clear();
    EXPECT_EQ(cache.Count(), 0);
}

TEST(PictureCache, WithoutACacheASpriteKeepsItsPicturePathsAndHoldsNoPicture)
{
    TempGameFolder folder;
    WriteCollectionNaming("plain.gan", {"missing.bmp"});
    SpriteCollection collection;
    ASSERT_EQ(collection.LoadFromFile("plain.gan"), 1);
    const SpritePicture* picture = collection.FindSprite("PICTURES")->Find("ALL")->GetAnim(0)->GetPicture(0);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(std::string(picture->Name().CStr()), "missing.bmp");
    EXPECT_EQ(picture->GetSurface(), nullptr);
    EXPECT_EQ(picture->Width(), 0);
}
