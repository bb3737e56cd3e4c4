/*
 * Checks how the bot picks the next block to click so that the train gets across the board.
 * BotBoard fills a puzzle with upright straight blocks, and the tests overwrite single cells with
 * Put before they ask NextClick for a column and row. NextClick turns nothing itself: the tests
 * play the click by putting the turned block and asking again. ClicksBetween is tested alone,
 * without a board.
 */
#include "PlayBot.h"
#include "play/PlayScene.h"

#include <gtest/gtest.h>

namespace
{
constexpr int32_t HORIZONTAL = 0; // TWOWAY rotations
constexpr int32_t VERTICAL = 2;

// A board of straight blocks, all upright, with the train entering at (0, 2).
struct BotBoard
{
    BotBoard()
    {
        for (int32_t column = 0; column < BOARD_COLUMNS; ++column)
            for (int32_t row = 0; row < BOARD_ROWS; ++row)
                Put(column, row, TWOWAY, VERTICAL);
        scene.GetPuzzle().SetUp([&](PuzzleSnapshot& s) { s.entry = Vector2(0.0f, 2.0f); });
    }
    void Put(int32_t column, int32_t row, int32_t kind, int32_t rotation)
    {
        scene.GetPuzzle().SetUp(
            [&](PuzzleSnapshot& s)
            {
                Cell& cell = s.board.At(column, row);
                // Clearing first drops whatever the cell held before, so an item or a settled flag
                // must be set after Put, not before it.
                cell.Clear();
                cell.kind = kind;
                cell.settled = 1;
                Puzzle::ApplyOpenings(cell, rotation);
            });
    }
    PlayScene scene;
};
} // namespace

TEST(PlayBot, ClicksFollowTheTurningOrder)
{
    struct Case
    {
        int32_t from, to, clicks;
    };
    // The cases fit the cycle 0, 2, 1, 3 and back to 0: from 2 to 0 goes over 1 and 3, so it takes
    // three clicks, while 3 to 0 takes one.
    const Case cases[] = {{0, 0, 0}, {0, 2, 1}, {0, 1, 2}, {0, 3, 3}, {2, 0, 3}, {3, 0, 1}, {1, 3, 1}};
    for (const Case& c : cases)
        EXPECT_EQ(PlayBot::ClicksBetween(c.from, c.to), c.clicks) << c.from << " -> " << c.to;
}

TEST(PlayBot, TurnsTheBlocksOfTheCheapestTrackInTurnUntilItIsJoined)
{
    BotBoard b;
    for (int32_t column = 0; column < BOARD_COLUMNS; ++column)
        b.Put(column, 2, TWOWAY, HORIZONTAL);
    b.Put(3, 2, TWOWAY, VERTICAL);
    // Rotation 3 needs turning just as VERTICAL does, but column 3 lies nearer the entry and is
    // asked for first.
    b.Put(5, 2, TWOWAY, 3);
    int32_t column = -1;
    int32_t row = -1;
    ASSERT_TRUE(PlayBot::NextClick(b.scene, column, row));
    EXPECT_EQ(column, 3);
    EXPECT_EQ(row, 2);

    // Rotation 1 counts as lying across too, so the bot leaves this block and moves on to column
    // 5.
    b.Put(3, 2, TWOWAY, 1);
    ASSERT_TRUE(PlayBot::NextClick(b.scene, column, row));
    EXPECT_EQ(column, 5);
    b.Put(5, 2, TWOWAY, HORIZONTAL);
    EXPECT_FALSE(PlayBot::NextClick(b.scene, column, row)) << "joined: nothing to click";

    // A block still appearing cannot turn: the bot waits for it rather than click it.
    b.Put(5, 2, TWOWAY, VERTICAL);
    b.scene.GetPuzzle().SetUp([&](PuzzleSnapshot& s) { s.board.At(5, 2).settled = 0; });
    EXPECT_FALSE(PlayBot::NextClick(b.scene, column, row));
}

TEST(PlayBot, GoesAroundAnObstacle)
{
    BotBoard b;
    // Row 2 straight across but for an obstacle at column 4; a detour through row 3 with crossings.
    for (int32_t column = 0; column < BOARD_COLUMNS; ++column)
        b.Put(column, 2, TWOWAY, HORIZONTAL);
    b.scene.GetPuzzle().SetUp([&](PuzzleSnapshot& s) { s.board.At(4, 2).item = ItemObstacle; });
    // The crossings lead down at column 3 and up again at column 5. Only (4, 3), still upright
    // from BotBoard, is left to turn.
    b.Put(3, 2, FOURWAY, 0);
    b.Put(5, 2, FOURWAY, 0);
    b.Put(3, 3, FOURWAY, 0);
    b.Put(5, 3, FOURWAY, 0);
    int32_t column = -1;
    int32_t row = -1;
    ASSERT_TRUE(PlayBot::NextClick(b.scene, column, row));
    EXPECT_EQ(column, 4);
    EXPECT_EQ(row, 3) << "the block between the crossings, one row down";
}
