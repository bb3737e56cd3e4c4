/*
 * Checks a player's records: two blocks of eight 32-bit fields, story first and time attack
 * second. They are cleared, merged from "profile.dat" into memory, and updated in the file after a
 * game. Blocks in memory are compared as bit patterns through Bits, and files as bytes built with
 * Fields, so both use the same field order and match floats exactly. Merging and recording find
 * the file through the player's name, so names without a folder are tried as well.
 */
#include "PlayerDataFixture.h"

#include "playerdata/ProfileRecords.h"

#include <gmock/gmock.h>

#include <string>

namespace
{
// Stands for a mode without a best time. Lower times are better, so a first real time below it
// replaces it.
const uint32_t NO_TIME = 0x461C3C00u; // 9999.0
// The conversion wraps to 0xFFFFFFFB, the same 32 bits that a signed field holds for -5.
const uint32_t MINUS_5 = static_cast<uint32_t>(-5);

using ProfileRecordsTest = PlayerDataTest;

// Lists the fields in file order, with the time seventh. The time goes in as its bit pattern,
// because a NaN compared as a float would not even equal itself.
std::vector<uint32_t> Bits(const ModeRecords& block)
{
    return {static_cast<uint32_t>(block.bestCombo),
            static_cast<uint32_t>(block.bestChain),
            static_cast<uint32_t>(block.coins100),
            static_cast<uint32_t>(block.coins200),
            static_cast<uint32_t>(block.timeBonuses),
            static_cast<uint32_t>(block.bombs),
            FloatBits(block.bestTime),
            static_cast<uint32_t>(block.bestScore)};
}

// Each field gets a different value, so two swapped fields would show in the file. The time-attack
// cases use these results too.
GameResults FinishedStory()
{
    GameResults results;
    results.bestCombo = 5;
    results.bestChain = 3;
    results.itemTotals[0] = 11;
    results.itemTotals[1] = 12;
    results.itemTotals[2] = 13;
    results.itemTotals[3] = 14;
    results.score = 5000;
    results.totalTime = 812.5f;
    return results;
}
} // namespace

// Clearing sets the time to 9999.0 and not to 0, which no later time could beat. One changed field
// in each block shows that both are reset.
TEST(ProfileRecords, ClearedRecordsHoldNoTime)
{
    ProfileRecords records;
    records.modes[1].bestScore = 3;
    records.modes[0].bestTime = 1.0f;
    records.Clear();
    for (const ModeRecords& block : records.modes)
        EXPECT_EQ(Bits(block), (std::vector<uint32_t>{0, 0, 0, 0, 0, 0, NO_TIME, 0}));
}

// New records are merged with each file, where the larger count or score and the smaller time win.
// So -5 loses to 0, and 12000.0 loses to 9999.0; a NaN leaves 9999.0 as well. A time missing from
// a short file reads as 0.0, which is below 9999.0 and therefore replaces it.
TEST_F(ProfileRecordsTest, MergesTakeTheBetterValueOfEachField)
{
    struct Case
    {
        const char* what;
        std::string file;
        std::vector<uint32_t> story, timeAttack;
    } const cases[] = {
        {"complete file",
         Fields({1, 2, 3, 4, 5, 6, FloatBits(700.0f), 8, 9, 10, 11, 12, 13, 14, FloatBits(1500.0f), 16}),
         {1, 2, 3, 4, 5, 6, FloatBits(700.0f), 8},
         {9, 10, 11, 12, 13, 14, FloatBits(1500.0f), 16}},
        // Fields beyond the end count as 0, so the time-attack best time reads as 0.0.
        {"40 bytes",
         Fields({1, 2, 3, 4, 5, 6, FloatBits(700.0f), 8, 9, 10}),
         {1, 2, 3, 4, 5, 6, FloatBits(700.0f), 8},
         {9, 10, 0, 0, 0, 0, 0, 0}},
        {"half a field",
         Fields({1, 2, 3, 4, 5, 6, FloatBits(700.0f), 8}) + std::string("\x07\x00", 2),
         {1, 2, 3, 4, 5, 6, FloatBits(700.0f), 8},
         {0, 0, 0, 0, 0, 0, 0, 0}},
        {"negative values",
         Fields({MINUS_5, MINUS_5, MINUS_5, MINUS_5, MINUS_5, MINUS_5, FloatBits(12000.0f), MINUS_5, MINUS_5,
                 MINUS_5, MINUS_5, MINUS_5, MINUS_5, MINUS_5, 0x7FC00000u /* NaN */, MINUS_5}),
         {0, 0, 0, 0, 0, 0, NO_TIME, 0},
         {0, 0, 0, 0, 0, 0, NO_TIME, 0}},
        {"empty file", "", {0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0}},
    };
    // In "half a field" the bytes 07 00 would make 7 if read as part of a field; the incomplete
    // field counts as 0.
    for (const Case& c : cases)
    {
        game.WriteFile("profile/Ann/profile.dat", c.file);
        ProfileRecords records;
        EXPECT_EQ(MergeRecordsFromFile(records, "Ann"), 1) << c.what;
        EXPECT_EQ(Bits(records.modes[0]), c.story) << c.what;
        EXPECT_EQ(Bits(records.modes[1]), c.timeAttack) << c.what;
    }
}

TEST_F(ProfileRecordsTest, MergeKeepsHigherValuesInMemory)
{
    game.WriteFile("profile/Ann/profile.dat",
                   Fields({1, 20, 3, 4, 5, 6, FloatBits(700.0f), 8, 0, 0, 0, 0, 0, 0, FloatBits(100.0f), 0}));
    ProfileRecords records;
    records.modes[0].bestCombo = 10;
    records.modes[0].bestTime = 650.0f;
    records.modes[1].bestTime = 50.0f;
    EXPECT_EQ(MergeRecordsFromFile(records, "Ann"), 1);
    EXPECT_EQ(Bits(records.modes[0]), (std::vector<uint32_t>{10, 20, 3, 4, 5, 6, FloatBits(650.0f), 8}));
    EXPECT_EQ(FloatBits(records.modes[1].bestTime), FloatBits(50.0f));
}

TEST_F(ProfileRecordsTest, MissingFileLeavesTheRecords)
{
    // Creates Ann's folder without "profile.dat", so it is the file that is missing and not the
    // folder.
    game.WriteFile("profile/Ann/storycontinue.dat", "x");
    ProfileRecords records;
    records.modes[0].bestScore = 42;
    EXPECT_EQ(MergeRecordsFromFile(records, "Ann"), 0);
    EXPECT_EQ(records.modes[0].bestScore, 42);
}

// The better value of each field is kept in the block of the played mode, and the other block
// stays as it was. In story the score of 5000 loses to 7000; in time attack the combo of 5 loses
// to 9. The time counts just for a finished game: 812.5 replaces 900.0 in the first case but not
// in the second. An unknown mode returns 1 and leaves the bytes unchanged.
TEST_F(ProfileRecordsTest, AGameIsWrittenIntoTheBlockOfItsMode)
{
    const std::string before =
        Fields({1, 2, 3, 4, 5, 6, FloatBits(900.0f), 7000, 9, 9, 9, 9, 9, 9, NO_TIME, 9});
    struct Case
    {
        const char* what;
        int32_t mode;
        int finished;
        std::string after;
    } const cases[] = {
        {"finished story", 0, 1,
         Fields({5, 3, 11, 12, 13, 14, FloatBits(812.5f), 7000, 9, 9, 9, 9, 9, 9, NO_TIME, 9})},
        {"unfinished story", 0, 0,
         Fields({5, 3, 11, 12, 13, 14, FloatBits(900.0f), 7000, 9, 9, 9, 9, 9, 9, NO_TIME, 9})},
        {"finished time attack", 1, 1,
         Fields({1, 2, 3, 4, 5, 6, FloatBits(900.0f), 7000, 9, 9, 11, 12, 13, 14, FloatBits(812.5f), 5000})},
        {"unknown mode", 2, 1, before},
    };
    for (const Case& c : cases)
    {
        game.WriteFile("profile/Ann/profile.dat", before);
        EXPECT_EQ(RecordGame("Ann", c.mode, FinishedStory(), c.finished), 1) << c.what;
        EXPECT_EQ(game.ReadFile("profile/Ann/profile.dat"), c.after) << c.what;
        EXPECT_EQ(Tree(), (std::vector<std::string>{"profile", "profile/Ann", "profile/Ann/profile.dat"}))
            << c.what;
    }
}

// Without a file the game is merged into cleared records, so the story block holds zeros and
// 9999.0. The game was not finished, so its own time stays at 9999.0 too, while its score of 5000
// counts.
TEST_F(ProfileRecordsTest, TheFirstGameCreatesTheFile)
{
    game.WriteFile("profile/Ann/storycontinue.dat", "");
    EXPECT_EQ(RecordGame("Ann", 1, FinishedStory(), 0), 1);
    EXPECT_EQ(game.ReadFile("profile/Ann/profile.dat"),
              Fields({0, 0, 0, 0, 0, 0, NO_TIME, 0, 5, 3, 11, 12, 13, 14, NO_TIME, 5000}));
}

TEST_F(ProfileRecordsTest, RecordsNeedACurrentPlayerWithAFolderName)
{
    // Paths built from these names would start at the root or leave the profile folder.
    game.WriteFile("profile/nplay.dat", "");
    game.WriteFile("profile.dat", "root records");
    for (const char* name : {"", "..", "../Ann", "a\\..\\..\\x", "c:x"})
    {
        ProfileRecords records;
        EXPECT_EQ(MergeRecordsFromFile(records, name), 0) << name;
        EXPECT_EQ(records.modes[0].bestScore, 0) << name;
        EXPECT_EQ(RecordGame(name, 0, FinishedStory(), 1), 0) << name;
    }
    // Compared after all five names, so a file created by one of them, inside the profile folder
    // or beside it, would show here.
    EXPECT_EQ(Tree(), (std::vector<std::string>{"profile", "profile.dat", "profile/nplay.dat"}));
    EXPECT_EQ(game.ReadFile("profile.dat"), "root records");
}

// RecordGame creates a missing file but not a missing player folder; here it returns 0 and leaves
// the tree as it was.
TEST_F(ProfileRecordsTest, WithoutThePlayersFolderNothingIsWritten)
{
    game.WriteFile("profile/nplay.dat", "");
    EXPECT_EQ(RecordGame("Ann", 0, FinishedStory(), 1), 0);
    EXPECT_EQ(Tree(), (std::vector<std::string>{"profile", "profile/nplay.dat"}));
}
