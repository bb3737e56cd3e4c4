/*
 * Pins exact numbers of the small value types: inclusive rectangles, packed colours, the seeded
 * random sequence and the angle constants.
 */
#include "core/Color.h"
#include "core/Constants.h"
#include "core/Random.h"
#include "core/Rect.h"

#include <gtest/gtest.h>

TEST(Rect, CornersAreOrderedAndInclusive)
{
    Rect r(10, 20, 5, 2);
    EXPECT_EQ(r, Rect(5, 2, 10, 20));
    // Both edges count: 10 - 5 + 1 is 6.
    EXPECT_EQ(r.Width(), 6);
    EXPECT_EQ(r.Height(), 19);
    for (Point p : {Point(5, 2), Point(10, 20), Point(5, 20), Point(10, 2)})
        EXPECT_TRUE(r.Contains(p));
    EXPECT_FALSE(r.Contains(Point(11, 5)));
    r.SetPositionSize(0, 0, 10, 4);
    // A size of 10 from 0 reaches column 10 inclusive, hence 11.
    EXPECT_EQ(r.Width(), 11);
}

TEST(Color, ConversionsKeepLowBitsZero)
{
    // 31 << 3 is 248 and 63 << 2 is 252.
    EXPECT_EQ(Color::FromRGB565(0xFFFF), Color(248, 252, 248));
    EXPECT_EQ(COLOR_WHITE.ToRGB565(), 0xFFFF);
    // Red keeps its low eight bits, so 0x123 becomes 0x23.
    EXPECT_EQ(Color(0x123, 0x45, 0x67).value, 0x234567u);
    EXPECT_EQ(Color::FromRGB(0xFF123456).value, 0x123456u);
    EXPECT_EQ(Color(1, 2, 3).ToRGBA(), 0x01020300u);
    EXPECT_EQ(Color(255, 0, 0).ToRGB565(), 0xF800);
}

TEST(Random, LinearCongruentialSequence)
{
    Random::Seed(1);
    EXPECT_EQ(Random::Next(), 41);
    EXPECT_EQ(Random::Next(), 18467);
    EXPECT_EQ(Random::Next(), 6334);
}

TEST(Constants, DegreesToRadians)
{
    EXPECT_FLOAT_EQ(180.0f * DEG_TO_RAD, PI);
    EXPECT_FLOAT_EQ(INV_SQRT2 * SQRT2, 1.0f);
}
