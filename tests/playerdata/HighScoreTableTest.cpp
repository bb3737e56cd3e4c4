/*
 * Checks the story and time-attack high-score lists, both in memory and in "data/hscore.dat".
 * Expected contents are plain lists of name and score pairs: Fill puts such a list into a table,
 * the function under test changes the tables, and Entries reads them back for comparison.
 * Inserting and restoring the built-in lists need no files, while saving and loading run in the
 * fixture's own game folder. There the file bytes are composed with Fields and Name, so the layout
 * is stated apart from the code that writes it.
 */
#include "PlayerDataFixture.h"

#include "playerdata/HighScoreTable.h"

#include <string>
#include <utility>
#include <vector>

namespace
{
using List = std::vector<std::pair<std::string, int32_t>>;

// Must match what DefaultHighScores produces, entry for entry; the insertion cases also start from
// these lists.
const List BUILT_IN_STORY = {{"nnn", 23000}, {"VRT", 18000}, {"VRT", 13000}, {"VRT", 10000}, {"VRT", 8000}};
const List BUILT_IN_TIME_ATTACK = {
    {"VRT", 19000}, {"VRT", 16000}, {"VRT", 14000}, {"VRT", 11000}, {"VRT", 7000}};

// Builds each name from its stored length, so a NUL inside a name would show in the comparison
// instead of cutting the name short.
List Entries(const HighScoreTable& table)
{
    List entries;
    for (int32_t i = 0; i < table.Count(); ++i)
        entries.emplace_back(std::string(table.Name(i).CStr(), static_cast<size_t>(table.Name(i).Length())),
                             table.Score(i));
    return entries;
}

// Entries are appended in the given order and nothing here sorts them, so a case has to list its
// scores from highest to lowest.
void Fill(HighScoreTable& table, const List& entries)
{
    table.Clear();
    for (const auto& [name, score] : entries)
        table.Append(name.c_str(), score);
}

using HighScoreFileTest = PlayerDataTest;
} // namespace

// A new score goes in above the first entry it strictly beats, and the last entry drops out. With
// 13000 against 23000, 18000, 13000, 10000 and 8000, the first lower entry is 10000: Ann takes
// fourth place, 10000 moves to fifth and 8000 is lost.
TEST(HighScoreTable, ABetterScorePushesTheLowestOut)
{
    struct Case
    {
        const char* what;
        List story, timeAttack;
        // Mode 0 selects the story list and 1 the time-attack list; 2 must change neither.
        int32_t mode, score;
        List storyAfter, timeAttackAfter;
    } const cases[] = {
        {"equal score goes below the older entry",
         BUILT_IN_STORY,
         BUILT_IN_TIME_ATTACK,
         0,
         13000,
         {{"nnn", 23000}, {"VRT", 18000}, {"VRT", 13000}, {"Ann", 13000}, {"VRT", 10000}},
         BUILT_IN_TIME_ATTACK},
        {"equal to the last place does not enter", BUILT_IN_STORY, BUILT_IN_TIME_ATTACK, 0, 8000,
         BUILT_IN_STORY, BUILT_IN_TIME_ATTACK},
        {"best time-attack score goes first",
         BUILT_IN_STORY,
         BUILT_IN_TIME_ATTACK,
         1,
         19001,
         BUILT_IN_STORY,
         {{"Ann", 19001}, {"VRT", 19000}, {"VRT", 16000}, {"VRT", 14000}, {"VRT", 11000}}},
        {"just above the last place",
         BUILT_IN_STORY,
         BUILT_IN_TIME_ATTACK,
         1,
         7001,
         BUILT_IN_STORY,
         {{"VRT", 19000}, {"VRT", 16000}, {"VRT", 14000}, {"VRT", 11000}, {"Ann", 7001}}},
        {"three places stay three",
         {{"a", 30}, {"b", 20}, {"c", 10}},
         {},
         0,
         25,
         {{"a", 30}, {"Ann", 25}, {"b", 20}},
         {}},
        {"an empty list stays empty", {}, {{"a", 30}}, 0, 99999, {}, {{"a", 30}}},
        {"unknown mode", BUILT_IN_STORY, BUILT_IN_TIME_ATTACK, 2, 99999, BUILT_IN_STORY,
         BUILT_IN_TIME_ATTACK},
        {"negative scores", {{"a", -5}, {"b", -10}}, {}, 0, -7, {{"a", -5}, {"Ann", -7}}, {}},
    };
    for (const Case& c : cases)
    {
        HighScoreTable story, timeAttack;
        Fill(story, c.story);
        Fill(timeAttack, c.timeAttack);
        InsertHighScore(story, timeAttack, c.mode, "Ann", c.score);
        // Both tables are compared after each insertion, so a score that lands in the other mode's
        // list is caught.
        EXPECT_EQ(Entries(story), c.storyAfter) << c.what;
        EXPECT_EQ(Entries(timeAttack), c.timeAttackAfter) << c.what;
    }
}

TEST(HighScoreTable, BuiltInListsReplaceWhatWasThere)
{
    HighScoreTable story, timeAttack;
    // A foreign entry shows that the defaults replace the old content rather than join it.
    Fill(story, {{"x", 1}});
    DefaultHighScores(story, timeAttack);
    EXPECT_EQ(Entries(story), BUILT_IN_STORY);
    EXPECT_EQ(Entries(timeAttack), BUILT_IN_TIME_ATTACK);
}

TEST_F(HighScoreFileTest, ListsAreSavedInTheFileFormatAndLoadedBack)
{
    game.WriteFile("data/hscore.dat", "old");
    HighScoreTable story, timeAttack;
    Fill(story, {{"Ann", 500}, {"", 7}, {"Bo", -1}});
    EXPECT_EQ(SaveHighScores(story, timeAttack), 1);
    // Story comes first: a count, then for each entry the name's length, its bytes and the score.
    // The score -1 is stored as 0xFFFFFFFF, and the empty time-attack list is just a count of 0.
    EXPECT_EQ(game.ReadFile("data/hscore.dat"), Fields({3}) + Name("Ann") + Fields({500}) + Name("") +
                                                    Fields({7}) + Name("Bo") + Fields({0xFFFFFFFFu}) +
                                                    Fields({0}));
    EXPECT_EQ(Tree(), (std::vector<std::string>{"data", "data/hscore.dat"}));

    HighScoreTable storyRead, timeAttackRead;
    // The stored time-attack list is empty, so this entry has to disappear on loading.
    Fill(timeAttackRead, {{"stale", 1}});
    EXPECT_EQ(LoadHighScores(storyRead, timeAttackRead), 1);
    EXPECT_EQ(Entries(storyRead), (List{{"Ann", 500}, {"", 7}, {"Bo", -1}}));
    EXPECT_EQ(Entries(timeAttackRead), List{});
}

// Loading returns 1 and keeps what the bytes still yield. A count of 0x7FFFFFFF gives the one
// entry present; a count of -1 gives an empty list, and the next field is read as the time-attack
// count. A name length of 100 with two bytes left gives "Bo", whose missing score becomes 0.
TEST_F(HighScoreFileTest, CountsAndLengthsInTheFileAreNotTrusted)
{
    struct Case
    {
        const char* what;
        std::string file;
        List story, timeAttack;
    } const cases[] = {
        {"huge story count", Fields({0x7FFFFFFFu}) + Name("Ann") + Fields({500}), {{"Ann", 500}}, {}},
        {"negative story count", Fields({0xFFFFFFFFu, 1}) + Name("Bo") + Fields({9}), {}, {{"Bo", 9}}},
        {"name longer than the file",
         Fields({2}) + Name("Ann") + Fields({500, 100}) + "Bo",
         {{"Ann", 500}, {"Bo", 0}},
         {}},
        {"score cut off", Fields({1}) + Name("Ann") + std::string("\x01\x02", 2), {{"Ann", 0}}, {}},
        {"empty file", "", {}, {}},
    };
    // In "score cut off" the bytes 01 02 would make 513 if read as part of a field; an incomplete
    // field counts as 0 instead.
    for (const Case& c : cases)
    {
        game.WriteFile("data/hscore.dat", c.file);
        HighScoreTable story, timeAttack;
        EXPECT_EQ(LoadHighScores(story, timeAttack), 1) << c.what;
        EXPECT_EQ(Entries(story), c.story) << c.what;
        EXPECT_EQ(Entries(timeAttack), c.timeAttack) << c.what;
    }
}

// A missing file returns 0 and keeps the lists, unlike an empty file, which loads as two empty
// lists.
TEST_F(HighScoreFileTest, WithoutAFileTheListsStay)
{
    HighScoreTable story, timeAttack;
    Fill(story, {{"x", 1}});
    EXPECT_EQ(LoadHighScores(story, timeAttack), 0);
    EXPECT_EQ(Entries(story), (List{{"x", 1}}));
    EXPECT_EQ(SaveHighScores(story, timeAttack), 0); // no "data" folder to write into
    // The failed save must not have created the folder either.
    EXPECT_TRUE(Tree().empty());
}
