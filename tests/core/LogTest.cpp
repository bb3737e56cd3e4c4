/*
 * Checks the log writer under a fixed clock: the date picks the file, and each entry is appended
 * as a line break, the time, a tab, the message and a space. The fixture gives every test its own
 * temporary game folder. The log folder has to exist beforehand, as the writer does not create it.
 */
#include "core/Log.h"

#include "platform/LocalTime.h"
#include "support/TempGameFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace
{
class LogTest : public ::testing::Test
{
protected:
    // The fixed time is shared by the whole process and would otherwise carry over into later
    // tests.
    void TearDown() override { LocalTime::ClearFixed(); }

    static void FixTime(int year, int month, int day, int hour, int minute, int second)
    {
        LocalTime time;
        time.year = year;
        time.month = month;
        time.day = day;
        time.hour = hour;
        time.minute = minute;
        time.second = second;
        LocalTime::SetFixed(time);
    }

    TempGameFolder game;
};
} // namespace

TEST_F(LogTest, EntriesGoToTheDaysFile)
{
    std::filesystem::create_directory(game / "Log");
    FixTime(2006, 1, 9, 7, 5, 3);
    WriteLog("NotReady");
    FixTime(2006, 1, 9, 23, 59, 59);
    WriteLog("Can't Find Save Data Directory");
    // Month, day and clock fields are padded to two digits, so 9 January at 7:05:03 gives 01_09
    // and 07:05:03.
    EXPECT_EQ(game.ReadFile("Log/2006_01_09.txt"),
              "\r\n07:05:03\tNotReady \r\n23:59:59\tCan't Find Save Data Directory ");

    // The year is not padded: 987 stays three digits long.
    const struct
    {
        int year, month, day;
        const char* file;
    } days[] = {{2005, 7, 4, "Log/2005_07_04.txt"},
                {2026, 12, 18, "Log/2026_12_18.txt"},
                {987, 10, 31, "Log/987_10_31.txt"}};
    for (const auto& d : days)
    {
        FixTime(d.year, d.month, d.day, 0, 0, 0);
        WriteLog("x");
        // Each date starts a file of its own, so it holds this single entry and nothing from the
        // days before.
        EXPECT_EQ(game.ReadFile(d.file), "\r\n00:00:00\tx ") << d.file;
    }
}

TEST_F(LogTest, EmptyMessageStillHasItsStampTabAndSpace)
{
    // The folder is found whatever its case on disk.
    std::filesystem::create_directory(game / "log");
    FixTime(2024, 2, 29, 12, 0, 9);
    WriteLog("");
    EXPECT_EQ(game.ReadFile("log/2024_02_29.txt"), "\r\n12:00:09\t ");
}

TEST_F(LogTest, WithoutLogFolderNothingIsWritten)
{
    FixTime(2006, 1, 9, 7, 5, 3);
    WriteLog("Failed to create share data");
    // Checking the whole game folder also rules out a file written beside the absent log folder.
    EXPECT_TRUE(std::filesystem::is_empty(game.Path()));
}
