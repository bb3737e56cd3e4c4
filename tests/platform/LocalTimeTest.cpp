/*
 * Checks that LocalTime::Now returns a time set by SetFixed field for field, and follows the
 * system clock again after ClearFixed.
 */
#include "platform/LocalTime.h"

#include <gtest/gtest.h>

#include <ctime>

TEST(LocalTime, FixedTimeIsReportedUntilCleared)
{
    LocalTime fixed;
    fixed.year = 2006;
    fixed.month = 1;
    fixed.day = 9;
    fixed.hour = 7;
    fixed.minute = 5;
    fixed.second = 3;
    fixed.milliseconds = 250;
    LocalTime::SetFixed(fixed);
    const LocalTime now = LocalTime::Now();
    EXPECT_EQ(now.year, 2006);
    EXPECT_EQ(now.month, 1);
    EXPECT_EQ(now.day, 9);
    EXPECT_EQ(now.hour, 7);
    EXPECT_EQ(now.minute, 5);
    EXPECT_EQ(now.second, 3);
    EXPECT_EQ(now.milliseconds, 250);

    // The fixed time is shared by the whole process; left in place, the comparison below would
    // still see 2006.
    LocalTime::ClearFixed();
    const std::time_t before = std::time(nullptr);
    const LocalTime real = LocalTime::Now();
    std::tm parts{};
    localtime_r(&before, &parts);
    // Months and years are 1-based here, unlike the C library's.
    EXPECT_EQ(real.year, parts.tm_year + 1900);
    // tm_mon runs from 0 to 11, so January is 0 there and 1 here.
    EXPECT_EQ(real.month, parts.tm_mon + 1);
    EXPECT_EQ(real.day, parts.tm_mday);
    EXPECT_GE(real.milliseconds, 0);
    EXPECT_LT(real.milliseconds, 1000);
}
