/*
 * Writes small credit texts into a temporary folder, reads them back with ReadCreditLines and
 * compares the lines. The fixture remembers the game root it found and puts it back afterwards, so
 * each case may point the root at a folder of its own. Lines copies the result into standard
 * strings, which gtest can compare and print.
 */
#include "platform/GameFiles.h"
#include "scenes/CreditsScene.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Each test reads from a game folder of its own.
class CreditLinesTest : public ::testing::Test
{
protected:
    CreditLinesTest() : previousRoot(GameFiles::Root()) {}
    ~CreditLinesTest() override { GameFiles::SetRoot(previousRoot); }

private:
    std::string previousRoot;
};

std::vector<std::string> Lines(const Array<String>& lines)
{
    std::vector<std::string> out;
    for (int32_t i = 0; i < lines.Count(); ++i)
        out.emplace_back(lines[i].CStr());
    return out;
}

// Line feeds end lines, carriage returns vanish, and text after the last line feed is not a line.
TEST_F(CreditLinesTest, LinesEndAtLineFeeds)
{
    struct Case
    {
        const char* what;
        std::string bytes;
        std::vector<std::string> lines;
    } cases[] = {
        {"a heading between two lines, an unfinished fourth", "A\n>Team\nB\nC", {"A", ">Team", "B"}},
        {"Windows line ends", "A\r\n\r\nB\r\n", {"A", "", "B"}},
        {"no line end at all", "only", {}},
        {"an empty file", "", {}},
        {"bytes above 127 belong to the line", "\xa1\xd2\n", {"\xa1\xd2"}},
    };
    for (const Case& c : cases)
    {
        // The folder lives for one round of the loop, so the root has to be set again for each
        // case.
        TempDir dir;
        dir.WriteFile("credits.txt", c.bytes);
        GameFiles::SetRoot(dir.Path());
        EXPECT_EQ(Lines(ReadCreditLines("credits.txt")), c.lines) << c.what;
    }
}

TEST_F(CreditLinesTest, AMissingFileHasNoLinesAndAHugeOneStopsAtTheCap)
{
    TempDir dir;
    GameFiles::SetRoot(dir.Path());
    EXPECT_EQ(ReadCreditLines("Data\\Credits.txt").Count(), 0);
    // Each line feed ends an empty line, so without the cap the count would be MAX_CREDIT_LINES +
    // 10.
    dir.WriteFile("many.txt", std::string(MAX_CREDIT_LINES + 10, '\n'));
    EXPECT_EQ(ReadCreditLines("many.txt").Count(), MAX_CREDIT_LINES);
}
} // namespace
