/*
 * Checks the gallery's number rules with tables of cases, without a scene, a display or files.
 * Stars are counted from a profile's records over its two modes, while the other rules split a
 * number into digits and cut a best time to whole seconds. The values sit at the limits of each
 * rule, and some are beyond what play would give, because records may come from a damaged file.
 */
#include "playerdata/ProfileRecords.h"
#include "scenes/GalleryScene.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace
{
// Each star sits on a threshold; one over and one at the mark, split over the two modes where the rule
// takes the larger, the smaller or the sum of both.
TEST(GalleryRulesTest, StarsCountEachRecordReachedInEitherMode)
{
    struct Case
    {
        const char* what;
        void (*set)(ProfileRecords&);
        int32_t stars;
    } cases[] = {
        {"cleared records", [](ProfileRecords&) {}, 0},
        {"combo 17 in time attack", [](ProfileRecords& r) { r.modes[1].bestCombo = 17; }, 1},
        {"combo 16", [](ProfileRecords& r) { r.modes[0].bestCombo = 16; }, 0},
        {"chain 101 in story", [](ProfileRecords& r) { r.modes[0].bestChain = 101; }, 1},
        {"chain 100", [](ProfileRecords& r) { r.modes[1].bestChain = 100; }, 0},
        {"time 1699.5 in one mode", [](ProfileRecords& r) { r.modes[1].bestTime = 1699.5f; }, 1},
        {"time 1700.0", [](ProfileRecords& r) { r.modes[0].bestTime = 1700.0f; }, 0},
        {"101 coins over both kinds and modes",
         [](ProfileRecords& r)
         {
             // 50 + 1 + 25 + 25 is 101. Coins are counted by number, whatever their kind, and no
             // single field passes 100 alone.
             r.modes[0].coins100 = 50;
             r.modes[0].coins200 = 1;
             r.modes[1].coins100 = 25;
             r.modes[1].coins200 = 25;
         },
         1},
        {"100 coins", [](ProfileRecords& r) { r.modes[1].coins200 = 100; }, 0},
        {"51 bombs over both modes",
         [](ProfileRecords& r)
         {
             r.modes[0].bombs = 26;
             r.modes[1].bombs = 25;
         },
         1},
        {"50 bombs", [](ProfileRecords& r) { r.modes[0].bombs = 50; }, 0},
        {"huge counts from a hostile file do not wrap",
         [](ProfileRecords& r)
         {
             // In 32 bits the sum of two such counts wraps to -2, which would earn nothing. Added
             // without wrapping, the coins and the bombs earn a star each.
             r.modes[0].coins100 = 0x7FFFFFFF;
             r.modes[1].coins100 = 0x7FFFFFFF;
             r.modes[0].bombs = 0x7FFFFFFF;
             r.modes[1].bombs = 0x7FFFFFFF;
         },
         2},
        {"everything",
         [](ProfileRecords& r)
         {
             r.modes[0].bestCombo = 30;
             r.modes[0].bestChain = 300;
             r.modes[0].bestTime = 900.0f;
             r.modes[0].coins100 = 200;
             r.modes[0].bombs = 60;
         },
         5},
    };
    for (const Case& c : cases)
    {
        ProfileRecords records;
        // Cleared records must earn no star, although a low best time earns one, so a cleared time
        // must not pass for a fast one.
        records.Clear();
        c.set(records);
        EXPECT_EQ(GalleryScene::CountStars(records), c.stars) << c.what;
    }
}

// Numbers are drawn from the units digit leftwards; nothing below 1 has digits of its own.
TEST(GalleryRulesTest, NumbersBreakIntoDigitsFromTheUnits)
{
    struct Case
    {
        int32_t value;
        std::vector<int32_t> digits;
    } cases[] = {
        {1203, {3, 0, 2, 1}}, {0, {0}}, {-5, {0}}, {7, {7}}, {2147483647, {7, 4, 6, 3, 8, 4, 7, 4, 1, 2}},
    };
    for (const Case& c : cases)
    {
        // The largest int32_t has ten digits, so the array must hold at least that many. The count
        // returned says how many were filled.
        int32_t digits[GalleryScene::MAX_DIGITS] = {};
        const int32_t count = GalleryScene::Digits(c.value, digits);
        EXPECT_EQ(std::vector<int32_t>(digits, digits + count), c.digits) << c.value;
    }
}

TEST(GalleryRulesTest, BestTimesBecomeWholeSecondsEvenFromADamagedFile)
{
    const float infinity = std::numeric_limits<float>::infinity();
    struct Case
    {
        float time;
        int32_t seconds;
    } const cases[] = {
        {812.7f, 812},       {9999.0f, 9999},        {0.5f, 0},
        {-3.0f, 0},          {-infinity, 0},         {std::numeric_limits<float>::quiet_NaN(), 0},
        {1e30f, 2147483520}, {infinity, 2147483520},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GalleryScene::WholeSeconds(c.time), c.seconds) << c.time;
}
} // namespace
