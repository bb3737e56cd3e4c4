/*
 * Pins down how a sprite animation turns a time into a picture, a position or an alpha, and how
 * long an animation or a whole item lasts. Two builders assemble small animations from parallel
 * lists of times and values, which the tests then query at chosen moments. Position and alpha
 * lookups return 1 and fill their output parameter, or return 0 when the track has no value there;
 * picture lookups return a pointer or null instead. The cases cover times before the first key, on
 * a key, between keys, past the last key and wrapped round by looping.
 */
#include "assets/SpriteAnim.h"
#include "assets/SpriteItem.h"

#include <gtest/gtest.h>

namespace
{

// Three pictures starting at 0.0, 0.5 and 1.0.
std::unique_ptr<SpriteAnim> ThreePictureAnim(int loop)
{
    auto anim = std::make_unique<SpriteAnim>();
    for (const char* path : {"a.bmp", "b.bmp", "c.bmp"})
    {
        auto picture = std::make_unique<SpritePicture>();
        picture->Open(path);
        anim->AddPicture(std::move(picture));
    }
    // Times form a list of their own and pair with the pictures by index, not by any link between
    // the two.
    for (float t : {0.0f, 0.5f, 1.0f})
        anim->AddPictureTime(t);
    anim->SetLoopPictures(loop);
    return anim;
}

// Turns the pointer from the lookup into an index by comparing addresses, so the tables can state
// plain numbers. When the lookup gives null, no stored picture matches and the result is -1.
int PictureIndexAt(const SpriteAnim& anim, float time)
{
    const SpritePicture* picture = anim.PictureAt(time);
    for (int32_t i = 0; i < anim.PictureCount(); ++i)
        if (anim.GetPicture(i) == picture)
            return i;
    return -1;
}

// Each key supplies one time and one position, so the two lists keep equal lengths. Tests that
// need unequal counts or empty entries fill their animations by hand.
std::unique_ptr<SpriteAnim> PositionAnim(std::initializer_list<std::pair<float, Vector2>> keys,
                                         int interpolate, int loop)
{
    auto anim = std::make_unique<SpriteAnim>();
    for (const auto& [time, position] : keys)
    {
        anim->AddPositionTime(time);
        anim->AddPosition(position);
    }
    anim->SetInterpolatePositions(interpolate);
    anim->SetLoopPositions(loop);
    return anim;
}

} // namespace

TEST(SpriteTrack, PictureTrackLooksUpTheKeyWithAndWithoutLooping)
{
    struct Case
    {
        int loop;
        float time;
        int picture;
    };
    // With looping the period is the last key time, 1.0: 1.7 wraps to 0.7 and shows picture 1,
    // while 7.0 wraps to 0.0 and shows picture 0. Without looping, 5.0 stays on picture 2. A time
    // before the first key gives no picture in either mode, so -0.2 is not wrapped.
    const Case cases[] = {
        {1, 0.0f, 0}, {1, 0.2f, 0},   {1, 0.5f, 1},   {1, 0.99f, 1}, {1, 1.0f, 0}, {1, 1.2f, 0}, {1, 1.7f, 1},
        {1, 7.0f, 0}, {1, -0.2f, -1}, {0, -0.1f, -1}, {0, 0.0f, 0},  {0, 0.6f, 1}, {0, 1.0f, 2}, {0, 5.0f, 2},
    };
    const auto looping = ThreePictureAnim(1);
    const auto once = ThreePictureAnim(0);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "loop " << c.loop << " time " << c.time);
        EXPECT_EQ(PictureIndexAt(c.loop ? *looping : *once, c.time), c.picture);
    }
    // The last picture starts exactly when the loop wraps, so a looping track never shows it.
    for (int step = 0; step < 1000; ++step)
        ASSERT_NE(PictureIndexAt(*looping, step * 0.01f), 2) << step;
}

TEST(SpriteTrack, PositionsAreHeldOrInterpolated)
{
    struct Case
    {
        const char* name;
        int interpolate;
        int loop;
        float time;
        // When false, the lookup must return 0 and `expected` is not compared.
        bool found;
        Vector2 expected;
    };
    // `const auto` deduces an initializer_list here; its backing array lives as long as the
    // variable, so the list can be passed to PositionAnim on every pass of the loop.
    const auto keys = {std::pair{0.0f, Vector2(0.0f, 0.0f)}, std::pair{2.0f, Vector2(100.0f, 0.0f)}};
    const auto cycle = {std::pair{0.0f, Vector2(0.0f, 0.0f)}, std::pair{1.0f, Vector2(100.0f, 0.0f)},
                        std::pair{2.0f, Vector2(50.0f, 50.0f)}};
    // 0.5 is a quarter of the way from 0.0 to 2.0, so x is 25 when interpolated and stays 0 when
    // held.
    const Case cases[] = {
        {"interpolated", 1, 0, 0.5f, true, {25.0f, 0.0f}},
        {"held", 0, 0, 0.5f, true, {0.0f, 0.0f}},
        {"before the first key", 1, 0, -1.0f, false, {}},
        {"after the last key", 1, 0, 3.0f, true, {100.0f, 0.0f}},
        {"at the last key", 0, 0, 2.0f, true, {100.0f, 0.0f}},
    };
    // The cycle lasts 2.0, its last key time. 1.5 is halfway from (100, 0) to (50, 50), thus (75,
    // 25). 2.5 wraps to 0.5, halfway to (100, 0). 3.25 wraps to 1.25 and, held, keeps the key at
    // 1.0.
    const Case cycleCases[] = {
        {"second segment", 1, 1, 1.5f, true, {75.0f, 25.0f}},
        {"wrapped", 1, 1, 2.5f, true, {50.0f, 0.0f}},
        {"wrapped held", 0, 1, 3.25f, true, {100.0f, 0.0f}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const auto anim = PositionAnim(keys, c.interpolate, c.loop);
        // No case expects this point, so a lookup that reports success without writing its output
        // fails the comparison.
        Vector2 position(-7.0f, -7.0f);
        ASSERT_EQ(anim->PositionAt(c.time, position), c.found ? 1 : 0);
        if (c.found)
        {
            EXPECT_EQ(position, c.expected);
        }
    }
    for (const Case& c : cycleCases)
    {
        SCOPED_TRACE(c.name);
        const auto anim = PositionAnim(cycle, c.interpolate, c.loop);
        Vector2 position;
        ASSERT_EQ(anim->PositionAt(c.time, position), 1);
        EXPECT_EQ(position, c.expected);
    }
}

TEST(SpriteTrack, EmptyEntriesGiveNoValueOrStopTheInterpolation)
{
    SpriteAnim anim;
    anim.AddPosition(Vector2(10.0f, 10.0f));
    // An empty entry still takes its place in the list and pairs with time 1.0.
    anim.AddPosition(std::nullopt);
    anim.AddPositionTime(0.0f);
    anim.AddPositionTime(1.0f);
    anim.SetInterpolatePositions(1);
    Vector2 position;
    // There is no second point to move towards, so the first one is held although interpolation is
    // on.
    ASSERT_EQ(anim.PositionAt(0.5f, position), 1);
    EXPECT_EQ(position, Vector2(10.0f, 10.0f));
    // Here the empty entry is itself the current key, and the lookup reports no value rather than
    // falling back to the earlier point.
    EXPECT_EQ(anim.PositionAt(1.5f, position), 0);

    anim.AddAlpha(1.0f);
    anim.AddAlpha(0.0f);
    anim.AddAlphaTime(0.0f);
    anim.AddAlphaTime(1.0f);
    float alpha = 0.0f;
    // Alphas are held until interpolation is switched on; after that, a quarter of the way from 1
    // to 0 gives 0.75.
    ASSERT_EQ(anim.AlphaAt(0.25f, alpha), 1);
    EXPECT_EQ(alpha, 1.0f);
    anim.SetInterpolateAlphas(1);
    ASSERT_EQ(anim.AlphaAt(0.25f, alpha), 1);
    EXPECT_FLOAT_EQ(alpha, 0.75f);
}

// A file may hold more times than entries or the other way round; lookups stay inside both.
TEST(SpriteTrack, TracksWithMismatchedCountsStayInside)
{
    SpriteAnim anim;
    anim.AddPosition(Vector2(4.0f, 4.0f));
    for (float t : {0.0f, 1.0f, 2.0f})
    {
        anim.AddPositionTime(t);
        anim.AddPictureTime(t);
    }
    anim.SetInterpolatePositions(1);
    anim.SetLoopPositions(1);
    Vector2 position;
    // The key at 0.0 has a position but the next key has none, so the value is held.
    ASSERT_EQ(anim.PositionAt(0.5f, position), 1);
    EXPECT_EQ(position, Vector2(4.0f, 4.0f));
    // 1.5 belongs to the key at index 1, beyond the single position, and must not be read from the
    // list.
    EXPECT_EQ(anim.PositionAt(1.5f, position), 0);
    EXPECT_EQ(anim.PictureAt(1.0f), nullptr);

    SpriteAnim picturesWithoutTimes;
    picturesWithoutTimes.AddPicture(std::make_unique<SpritePicture>());
    EXPECT_EQ(picturesWithoutTimes.PictureAt(0.0f), nullptr);
    picturesWithoutTimes.AddPosition(Vector2(1.0f, 1.0f));
    picturesWithoutTimes.AddPosition(Vector2(2.0f, 2.0f));
    picturesWithoutTimes.AddPositionTime(0.0f);
    picturesWithoutTimes.SetInterpolatePositions(1);
    // With one time for two positions, the second position has no key, and even 5.0 gives the
    // first.
    ASSERT_EQ(picturesWithoutTimes.PositionAt(5.0f, position), 1);
    EXPECT_EQ(position, Vector2(1.0f, 1.0f));
}

TEST(SpriteTrack, DurationIsTheLatestKeyOfAnyTrack)
{
    // Only times are added, no values: the duration comes from the keys alone, here 2.0 from the
    // positions over 0.5 from the pictures.
    auto first = std::make_unique<SpriteAnim>();
    first->AddPictureTime(0.0f);
    first->AddPictureTime(0.5f);
    first->AddPositionTime(2.0f);
    EXPECT_EQ(first->Duration(), 2.0f);

    auto second = std::make_unique<SpriteAnim>();
    second->AddAlphaTime(0.0f);
    second->AddAlphaTime(3.5f);
    EXPECT_EQ(second->Duration(), 3.5f);
    EXPECT_EQ(SpriteAnim().Duration(), 0.0f);

    SpriteItem item;
    EXPECT_EQ(item.Duration(), 0.0f);
    item.AddAnim(std::move(first));
    // A null anim is accepted and adds nothing to the item's duration, which is the longest of its
    // anims: 3.5 over 2.0.
    item.AddAnim(nullptr);
    item.AddAnim(std::move(second));
    EXPECT_EQ(item.Duration(), 3.5f);
}
