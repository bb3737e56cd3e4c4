/*
 * Tests the rules of the puzzle board, from the openings of a single block to the search for a way
 * across. A test builds a board with Fill and Put, or edits the state as a PuzzleSnapshot through
 * SetUp, then calls the rule and reads the cells back through GetBoard. Movement depends on
 * repeated UpdateBlocks calls: a call advances turns and animation clocks, and returns true once
 * nothing on the board is moving. Tests of random rolls seed Random first, so their counts are the
 * same on every run.
 */
#include "PlayFakes.h"
#include "core/Random.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace
{
// A row of the expected table, 1 for an open side and 0 for a closed one. The sides are listed up,
// down, right, left: {CURVEWAY, 1, 0, 1, 1, 0} is open down and right.
struct Openings
{
    int32_t kind;
    int32_t rotation;
    int32_t up, down, right, left;
};
} // namespace

TEST(Board, OpeningsByKindAndRotation)
{
    // Rotation numbers are not successive quarter turns. The closed side of a THREEWAY is down,
    // up, left and right for rotations 0, 1, 2 and 3, and a TWOWAY has two pairs of equal
    // rotations.
    const Openings table[] = {
        {TWOWAY, 0, 0, 0, 1, 1},    {TWOWAY, 1, 0, 0, 1, 1},
        {TWOWAY, 2, 1, 1, 0, 0},    {TWOWAY, 3, 1, 1, 0, 0},
        {THREEWAY, 0, 1, 0, 1, 1},  {THREEWAY, 1, 0, 1, 1, 1},
        {THREEWAY, 2, 1, 1, 1, 0},  {THREEWAY, 3, 1, 1, 0, 1},
        {FOURWAY, 0, 1, 1, 1, 1},   {FOURWAY, 3, 1, 1, 1, 1},
        {CURVEWAY, 0, 1, 0, 0, 1},  {CURVEWAY, 1, 0, 1, 1, 0},
        {CURVEWAY, 2, 1, 0, 1, 0},  {CURVEWAY, 3, 0, 1, 0, 1},
        {CURVEWAY, 7, 1, 0, 0, 1},  // a rotation out of range is taken as 0
        {CURVEWAY, -1, 1, 0, 0, 1}, //
        {9, 1, 0, 0, 0, 0},         // an unknown kind is closed all round
    };
    for (const Openings& t : table)
    {
        Cell cell;
        cell.kind = t.kind;
        // The kind has to be set before this call, since the openings follow from kind and
        // rotation together.
        Puzzle::ApplyOpenings(cell, t.rotation);
        SCOPED_TRACE("kind " + std::to_string(t.kind) + " rotation " + std::to_string(t.rotation));
        // An out-of-range rotation is also stored as 0, so a cell never keeps the 7 or -1 it was
        // given here.
        EXPECT_EQ(cell.rotation, t.rotation >= 0 && t.rotation <= 3 ? t.rotation : 0);
        EXPECT_EQ(cell.openUp, t.up);
        EXPECT_EQ(cell.openDown, t.down);
        EXPECT_EQ(cell.openRight, t.right);
        EXPECT_EQ(cell.openLeft, t.left);
    }
}

// Four clicks take a THREEWAY through rotations 2, 1, 3 and back to 0. Each turn runs 90 degrees down in
// steps of 20 whatever the frame time, and a click is only taken once the previous turn has ended.
TEST(Board, RotationCycleAndAngleSteps)
{
    PlayFixture f;
    // A FOURWAY cannot be turned, so the block put at (3, 2) is the one thing on this board that
    // moves.
    f.Fill(FOURWAY, 0);
    f.Put(3, 2, THREEWAY, 0);
    // A reference into the live board, so the checks below see each update without fetching the
    // cell again.
    const Cell& cell = f.puzzle.GetBoard().At(3, 2);
    // In this order the closed side goes from down to left, up, right and back to down, which is a
    // clockwise quarter turn per click.
    for (const int32_t expected : {2, 1, 3, 0})
    {
        ASSERT_TRUE(f.puzzle.StartRotation(3, 2));
        EXPECT_FALSE(f.puzzle.StartRotation(3, 2)) << "a second click while turning";
        // The angle starts at 90 and loses 20 per update: 70, 50, 30, 10. A fifth step would pass
        // zero, so the turn ends there with the angle set to exactly 0. The frame times 0.5 and
        // 0.001 have no effect on this.
        for (const float angle : {70.0f, 50.0f, 30.0f, 10.0f})
        {
            EXPECT_FALSE(f.puzzle.UpdateBlocks(0.5f));
            EXPECT_EQ(cell.angle, angle);
            EXPECT_EQ(cell.rotating, 1);
        }
        EXPECT_FALSE(f.puzzle.UpdateBlocks(0.001f)); // the fifth update applies the step
        EXPECT_EQ(cell.rotation, expected);
        EXPECT_EQ(cell.angle, 0.0f);
        EXPECT_EQ(cell.rotating, 0);
        // The update that ends the turn still returned false; the board counts as settled from the
        // next one on.
        EXPECT_TRUE(f.puzzle.UpdateBlocks(0.03f));
    }
    // The loop clicks eight times, twice a round, but the refused second clicks add neither to the
    // count nor to the sounds.
    EXPECT_EQ(f.puzzle.Rotations(), 4);
    EXPECT_EQ(f.audio.Count(SoundRotate), 4);
}

TEST(Board, ClicksThatTurnNothing)
{
    struct Case
    {
        const char* what;
        // Breaks one condition of a cell that could otherwise turn, so a refusal is due to that
        // one change. The lambdas capture nothing, which lets them convert to a plain function
        // pointer.
        void (*spoil)(Cell&);
    };
    const Case cases[] = {
        {"FOURWAY", [](Cell& c) { c.kind = FOURWAY; }},
        {"Claimed", [](Cell& c) { c.mark = MarkClaimed; }},
        {"removed", [](Cell& c) { c.removed = 1; }},
        {"still appearing", [](Cell& c) { c.settled = 0; }},
        {"turning",
         [](Cell& c)
         {
             c.rotating = 1;
             c.angle = 30.0f;
         }},
        {"unknown kind", [](Cell& c) { c.kind = 5; }},
    };
    for (const Case& c : cases)
    {
        // A new fixture for each case, so a sound or a count from one case cannot show up in the
        // next.
        PlayFixture f;
        f.Put(2, 3, CURVEWAY, 1);
        f.puzzle.SetUp([&](PuzzleSnapshot& s) { c.spoil(s.board.At(2, 3)); });
        EXPECT_FALSE(f.puzzle.StartRotation(2, 3)) << c.what;
        EXPECT_TRUE(f.audio.sounds.empty()) << c.what;
        EXPECT_EQ(f.puzzle.Rotations(), 0) << c.what;
    }
    PlayFixture f;
    // Columns run from 0 to 7, so 8 is the first one past the edge. Positions off the board must
    // be refused before a cell is looked up.
    EXPECT_FALSE(f.puzzle.StartRotation(8, 0));
    EXPECT_FALSE(f.puzzle.StartRotation(0, -1));
}

TEST(Board, MusicSwitchSilencesTheTurn)
{
    PlayFixture f;
    f.Put(1, 1, TWOWAY, 0);
    // The switch covers the sound of the turn as well, but not the turn itself, which is still
    // accepted.
    f.puzzle.SetMusicSwitch(0);
    EXPECT_TRUE(f.puzzle.StartRotation(1, 1));
    EXPECT_TRUE(f.audio.sounds.empty());
}

TEST(Board, PressPositionToCell)
{
    struct Case
    {
        int32_t dx, dy; // from the board origin (64, 48)
        bool inside;
        int32_t column, row;
    };
    // A cell is 64 pixels wide and high: 511 / 64 gives column 7 and 383 / 64 gives row 5, while
    // offset 64 already belongs to cell 1. Offset 0 lies outside, so the first cell answers to
    // offsets 1 to 63.
    const Case cases[] = {
        {0, 10, false, 0, 0},   // on the left edge line
        {10, 0, false, 0, 0},   // on the top edge line
        {1, 1, true, 0, 0},     //
        {63, 63, true, 0, 0},   //
        {64, 64, true, 1, 1},   //
        {511, 383, true, 7, 5}, //
        {512, 10, false, 0, 0}, // right of the last column
        {10, 384, false, 0, 0}, // below the last row
        {-5, 10, false, 0, 0},  //
    };
    for (const Case& c : cases)
    {
        PlayFixture f;
        // A TWOWAY can be turned wherever it lies, so StartRotationAt can fail here only because
        // of the point.
        f.Fill(TWOWAY, 0);
        // Starts at -1, which no cell has, so a call that returns true without setting the outputs
        // fails the comparison below.
        int32_t column = -1;
        int32_t row = -1;
        const Point p(64 + c.dx, 48 + c.dy);
        EXPECT_EQ(f.puzzle.CellAtPoint(p, column, row), c.inside) << c.dx << ", " << c.dy;
        EXPECT_EQ(f.puzzle.StartRotationAt(p), c.inside) << c.dx << ", " << c.dy;
        if (c.inside)
        {
            EXPECT_EQ(column, c.column);
            EXPECT_EQ(row, c.row);
            // The turn must have started in the very cell that CellAtPoint named, not just
            // somewhere on the board.
            EXPECT_EQ(f.puzzle.GetBoard().At(c.column, c.row).rotating, 1);
        }
    }
}

// Removal clocks run 9 times as fast as real time in column 0, down to twice in column 7, and a column's
// clocks start only once every cell to its left has finished.
TEST(Board, RemovalWaveSweepsLeftToRight)
{
    PlayFixture f;
    f.Fill(TWOWAY, 0);
    f.puzzle.ClaimAll();
    // One late cell in column 0 holds back the whole rest of the board.
    for (int32_t row = 0; row < BOARD_ROWS; ++row)
        f.puzzle.SetUp([&](PuzzleSnapshot& s) { s.board.At(0, row).animTime = row == 4 ? 0.0f : 0.45f; });

    // One pass adds 9 x 0.03 = 0.27 s to a clock in column 0 and 2 x 0.03 = 0.06 s to one in
    // column 7.
    const float step = 0.03f;
    // For each column, the pass in which a clock of it first left zero, and the pass in which all
    // its clocks had reached the end; -1 means not yet.
    int32_t started[BOARD_COLUMNS];
    int32_t finished[BOARD_COLUMNS];
    for (int32_t column = 0; column < BOARD_COLUMNS; ++column)
        started[column] = finished[column] = -1;
    // The clocks set by hand above are already running, so the start of column 0 is not something
    // the loop could observe.
    started[0] = 0;
    int32_t update = 0;
    // The limit keeps a wave that gets stuck from running forever. Unfinished columns then still
    // hold -1 and the checks below fail.
    for (; update < 200; ++update)
    {
        const bool settled = f.puzzle.UpdateBlocks(step);
        for (int32_t column = 0; column < BOARD_COLUMNS; ++column)
        {
            // A column is done when its slowest cell has reached 0.5 s, the length of the removal.
            // One late cell is enough to keep it open.
            bool allDone = true;
            for (int32_t row = 0; row < BOARD_ROWS; ++row)
            {
                const Cell& cell = f.puzzle.GetBoard().At(column, row);
                if (started[column] < 0 && cell.animTime > 0.0f)
                    started[column] = update;
                allDone = allDone && cell.animTime >= 0.5f;
            }
            if (allDone && finished[column] < 0)
                finished[column] = update;
        }
        if (settled)
            break;
    }
    // Starting in the same pass means a column already sees the clocks that were advanced to its
    // left in that call. With a view one pass old, each start would come one later.
    for (int32_t column = 1; column < BOARD_COLUMNS; ++column)
    {
        // A column starts in the pass in which the one before it finishes, never earlier.
        EXPECT_EQ(started[column], finished[column - 1]) << "column " << column;
        EXPECT_GT(finished[column], finished[column - 1]) << "column " << column;
    }
    // The late cell needs 2 passes at 0.27 s a pass; column 7, at 0.06 s a pass, needs 9, the first of them
    // the pass in which column 6 finishes.
    EXPECT_EQ(finished[0], 1);
    // Eight passes give only 0.48 s and the ninth 0.54 s, past the 0.5 s. As the first of the nine
    // is also the last pass of column 6, the difference is 8.
    EXPECT_EQ(finished[7] - finished[6], 8);
    EXPECT_EQ(update, finished[7]) << "the board is settled in the pass the last column finishes";
}

TEST(Board, AppearingBlockSettlesAfterItsAnimation)
{
    PlayFixture f;
    f.Fill(TWOWAY, 0);
    // A cell that is not settled is still appearing, and its clock runs in animTime, the same
    // field the removal uses.
    f.puzzle.SetUp([](PuzzleSnapshot& s) { s.board.At(5, 5).settled = 0; });
    const Cell& cell = f.puzzle.GetBoard().At(5, 5);
    int32_t updates = 0;
    while (!cell.settled)
    {
        // Also false in the update that settles the block, as with a turn: the board reports rest
        // one call later.
        EXPECT_FALSE(f.puzzle.UpdateBlocks(0.07f));
        ++updates;
    }
    // Four updates reach only 0.28 s, so the block is still appearing then.
    EXPECT_EQ(updates, 5) << "0.35 s is the first clock beyond the 0.3 s of BLOCKALPHA";
    // The clock goes back to 0 on settling. A removal, which counts in the same field, would
    // otherwise begin part of the way through.
    EXPECT_EQ(cell.animTime, 0.0f);
    EXPECT_TRUE(f.puzzle.UpdateBlocks(0.07f));
}

TEST(Board, MissingAnimationsDoNotHoldTheBoard)
{
    PlayFixture f;
    f.Fill(TWOWAY, 0);
    // The removed cell below would play BLOCK and the appearing one BLOCKALPHA. Neither can be
    // found now, so there is no length for a clock to reach.
    f.sprites.Remove("P_BLOCK", "BLOCK", 0);
    f.sprites.Remove("P_BLOCK", "BLOCKALPHA", 0);
    f.puzzle.SetUp(
        [&](PuzzleSnapshot& s)
        {
            s.board.At(0, 0).removed = 1;
            s.board.At(1, 0).settled = 0;
        });
    // Both cells are finished by this first update, short as it is; a cell that waited for its
    // missing animation would hold the board forever.
    EXPECT_FALSE(f.puzzle.UpdateBlocks(0.01f));
    EXPECT_TRUE(f.puzzle.UpdateBlocks(0.01f));
}

TEST(Board, ClaimedCellsAreRemovedWithTheStageEffectAndRefilled)
{
    // Indexed by stage. -1 stands for a stage in which claimed cells go without an effect.
    const int32_t effectByStage[] = {EffectRemovedStage0, EffectRemovedStage1, EffectRemovedStage2, -1, -1};
    for (int32_t stage = 0; stage < 5; ++stage)
    {
        PlayFixture f;
        f.Fill(TWOWAY, 0);
        f.puzzle.SetUp([&](PuzzleSnapshot& s) { s.stage = stage; });
        for (int32_t column = 2; column < 5; ++column)
            f.puzzle.SetUp([&](PuzzleSnapshot& s) { s.board.At(column, 1).mark = MarkClaimed; });
        f.puzzle.SetUp(
            [&](PuzzleSnapshot& s)
            {
                s.board.At(2, 1).removed = 1; // claimed while already going (a bomb blast)
            });
        ASSERT_TRUE(f.puzzle.RemoveClaimed());
        // Three effects for three claimed cells: the one at (2, 1), already on its way out, gets
        // its effect too.
        EXPECT_EQ(f.puzzle.Effects().Count(), effectByStage[stage] < 0 ? 0 : 3) << "stage " << stage;
        if (f.puzzle.Effects().Count() > 0)
        {
            EXPECT_EQ(f.puzzle.Effects()[0].kind, effectByStage[stage]);
            // The corner of cell (2, 1): the board origin (64, 48) plus 2 x 64 across and 1 x 64
            // down, which is (192, 112).
            EXPECT_EQ(f.puzzle.Effects()[0].position, Vector2(64.0f + 128.0f, 48.0f + 64.0f));
        }
        for (int32_t column = 2; column < 5; ++column)
        {
            // Clearing the mark is what makes the second RemoveClaimed find nothing. The removed
            // flag has to stay, since RefillRemoved picks its cells by it.
            EXPECT_EQ(f.puzzle.GetBoard().At(column, 1).mark, MarkUnlit);
            EXPECT_EQ(f.puzzle.GetBoard().At(column, 1).removed, 1);
        }
        EXPECT_FALSE(f.puzzle.RemoveClaimed()) << "nothing claimed any more";

        // Returns how many cells it filled. It clears the removed flag as it goes, so a second
        // call finds none.
        EXPECT_EQ(f.puzzle.RefillRemoved(), 3);
        for (int32_t column = 2; column < 5; ++column)
        {
            const Cell& cell = f.puzzle.GetBoard().At(column, 1);
            EXPECT_EQ(cell.removed, 0);
            EXPECT_EQ(cell.settled, 0) << "a fresh block plays its appear animation";
        }
        EXPECT_EQ(f.puzzle.RefillRemoved(), 0);
    }
}

TEST(Board, GeneratedCellsAreFreshAndConsistent)
{
    PlayFixture f;
    Random::Seed(3);
    // Fills the cells with leftovers first. On a board that starts out clean, a field that
    // GenerateBoard forgot to reset would pass unnoticed.
    f.puzzle.SetUp(
        [](PuzzleSnapshot& s)
        {
            for (Cell& cell : s.board.cells)
            {
                cell.visited = cell.removed = cell.rotating = cell.settled = 1;
                cell.mark = MarkClaimed;
                cell.animTime = cell.angle = 5.0f;
            }
        });
    f.puzzle.GenerateBoard();
    for (const Cell& cell : f.puzzle.GetBoard().cells)
    {
        EXPECT_TRUE(cell.kind >= 0 && cell.kind < 4);
        EXPECT_TRUE(cell.rotation >= 0 && cell.rotation < 4);
        // One sum for five fields. The leftovers were all set to positive flags or a mark, so one
        // that stayed behind shows as a sum other than 0.
        EXPECT_EQ(cell.visited + cell.removed + cell.rotating + cell.settled + cell.mark, 0);
        EXPECT_EQ(cell.animTime + cell.angle + cell.offsetX + cell.offsetY, 0.0f);
        // ApplyOpenings on a blank cell gives the openings that belong to this kind and rotation,
        // so a generated cell must agree with the table in the first test.
        Cell expected;
        expected.kind = cell.kind;
        Puzzle::ApplyOpenings(expected, cell.rotation);
        EXPECT_EQ(cell.openUp, expected.openUp);
        EXPECT_EQ(cell.openDown, expected.openDown);
        EXPECT_EQ(cell.openRight, expected.openRight);
        EXPECT_EQ(cell.openLeft, expected.openLeft);
    }
}

TEST(Board, BlockKindShares)
{
    PlayFixture f;
    Random::Seed(11);
    // Indexed by kind, so RollBlockKind has to stay within 0 to 3.
    int32_t counts[4] = {};
    for (int32_t i = 0; i < 10000; ++i)
        ++counts[f.puzzle.RollBlockKind()];
    // The shares are 20, 30, 30 and 20 percent. Chance spreads a count of 10000 rolls by about 40
    // to 46, so a margin of 150 is more than three times that, yet far too narrow for 20 and 30
    // percent to be confused.
    EXPECT_NEAR(counts[FOURWAY], 2000, 150);
    EXPECT_NEAR(counts[TWOWAY], 3000, 150);
    EXPECT_NEAR(counts[CURVEWAY], 3000, 150);
    EXPECT_NEAR(counts[THREEWAY], 2000, 150);
}

TEST(Board, ItemTablesByModeAndLevel)
{
    struct Case
    {
        int32_t mode;
        int32_t advanced;
        int32_t level;
        double itemShare;     // of all rolls
        double obstacleShare; // of the items
    };
    // The obstacle share is a part of the items, not of the rolls. In story mode at level 3, 40000
    // rolls give about 1600 items and, at 0.09 of those, about 144 Obstacles.
    const Case cases[] = {
        {ModeStory, 0, 5, 0.10, 0.0},       //
        {ModeStory, 1, 2, 0.04, 0.0},       // no Obstacles before level 3
        {ModeStory, 1, 3, 0.04, 0.09},      //
        {ModeTimeAttack, 0, 1, 0.10, 0.09}, //
        {ModeTimeAttack, 1, 1, 0.14, 0.19}, //
        {2, 0, 1, 0.0, 0.0},                // any other mode has no items
    };
    // Seeded once for the whole table, so adding or moving a case changes the rolls of those after
    // it.
    Random::Seed(5);
    for (const Case& c : cases)
    {
        PlayFixture f;
        f.puzzle.SetUp(
            [&](PuzzleSnapshot& s)
            {
                s.mode = c.mode;
                s.advancedItems = c.advanced;
                s.level = c.level;
            });
        int32_t items = 0;
        int32_t obstacles = 0;
        std::set<int32_t> kinds;
        const int32_t rolls = 40000;
        for (int32_t i = 0; i < rolls; ++i)
        {
            const int32_t item = f.puzzle.RollItem();
            if (item == ItemNone)
                continue;
            ++items;
            obstacles += item == ItemObstacle;
            kinds.insert(item);
        }
        SCOPED_TRACE("mode " + std::to_string(c.mode) + " advanced " + std::to_string(c.advanced) +
                     " level " + std::to_string(c.level));
        EXPECT_NEAR(items / double(rolls), c.itemShare, 0.01);
        // The margin of 0.03 below would let a few Obstacles pass, so where there must be none the
        // count is checked exactly.
        if (c.obstacleShare == 0.0)
        {
            EXPECT_EQ(obstacles, 0);
        }
        // A mode without items has nothing to divide by.
        if (items > 0)
        {
            EXPECT_NEAR(obstacles / double(items), c.obstacleShare, 0.03);
            // A set counts a value as 0 or 1, so a sum of 4 means each of these four kinds came up
            // at least once.
            EXPECT_EQ(kinds.count(ItemCoin100) + kinds.count(ItemCoin200) + kinds.count(ItemTimeBonus) +
                          kinds.count(ItemBomb),
                      4u);
        }
    }
}

TEST(Board, AdvancedItemTable)
{
    struct Case
    {
        int32_t mode, level, score, maxCombo, timeLeft;
        int32_t expected;
    };
    // The limits are tested on both sides. At level 4 the score must exceed 4 x 5000, so 20001
    // switches the table on and 20000 does not; a combo of 5 is enough and 4 is not; story level
    // 11 is enough by itself and 10 is not. Time left counts in time attack alone, above 90 and
    // from level 6.
    const Case cases[] = {
        {ModeStory, 3, 99999, 0, 99, 0},    // early story levels look at the combo only
        {ModeStory, 2, 0, 5, 0, 1},         //
        {ModeStory, 4, 20001, 0, 0, 1},     // score beyond level x 5000
        {ModeStory, 4, 20000, 0, 0, 0},     //
        {ModeStory, 11, 0, 0, 0, 1},        //
        {ModeStory, 10, 0, 4, 99, 0},       //
        {ModeTimeAttack, 6, 0, 0, 91, 1},   // plenty of time late in time attack
        {ModeTimeAttack, 5, 0, 0, 99, 0},   //
        {ModeTimeAttack, 6, 0, 0, 90, 0},   //
        {ModeTimeAttack, 1, 5001, 0, 0, 1}, //
        {ModeTimeAttack, 1, 0, 5, 0, 1},    //
        {3, 50, 999999, 9, 99, 0},          // any other mode: off
    };
    for (const Case& c : cases)
    {
        PlayFixture f;
        f.puzzle.SetUp(
            [&](PuzzleSnapshot& s)
            {
                // Starts from the opposite of what is expected, so the rule has to write both 0
                // and 1 and cannot pass by leaving the value alone.
                s.advancedItems = 1 - c.expected;
                s.mode = c.mode;
                s.level = c.level;
                s.score = c.score;
                s.maxCombo = c.maxCombo;
                s.timeLeft = c.timeLeft;
            });
        f.puzzle.UpdateAdvancedItems();
        EXPECT_EQ(f.puzzle.AdvancedItems(), c.expected)
            << "mode " << c.mode << " level " << c.level << " score " << c.score << " combo " << c.maxCombo
            << " time " << c.timeLeft;
    }
}

TEST(Board, ObstacleOnTheEntryCell)
{
    PlayFixture f;
    f.Fill(FOURWAY, 0);
    // With FOURWAY blocks everywhere no other cell stands in the way, so the answer depends on the
    // entry cell alone.
    f.Put(0, 3, FOURWAY, 0, ItemObstacle);
    f.EnterAt(0, 3);
    EXPECT_FALSE(f.puzzle.IsSolvable());
    // In fever the same board is solvable: the Obstacle no longer blocks.
    f.puzzle.SetUp([&](PuzzleSnapshot& s) { s.fever = 1; });
    EXPECT_TRUE(f.puzzle.IsSolvable());
}

// On a board of straight blocks the row of the entry is the only way across, and the visited flags are left
// along it.
TEST(Board, StraightBlocksAreSolvableAlongTheEntryRowOnly)
{
    struct Case
    {
        int32_t obstacleColumn, obstacleRow;
        bool solvable;
    };
    // -1 stands for no Obstacle. (4, 2) lies in the middle of the entry row and (7, 2) at one end
    // of it, so both block; (4, 1) and (0, 5) lie in other rows and do not matter.
    const Case cases[] = {{-1, -1, true}, {4, 2, false}, {7, 2, false}, {4, 1, true}, {0, 5, true}};
    // Entering from either side, so (7, 2) is the far end in one round and the entry cell itself
    // in the other.
    for (const int32_t entryColumn : {0, 7})
    {
        for (const Case& c : cases)
        {
            PlayFixture f;
            // Filled like this the blocks are open to the left and right, which is why the way
            // runs along a row.
            f.Fill(TWOWAY, VERTICAL);
            if (c.obstacleColumn >= 0)
                f.puzzle.SetUp([&](PuzzleSnapshot& s)
                               { s.board.At(c.obstacleColumn, c.obstacleRow).item = ItemObstacle; });
            f.EnterAt(entryColumn, 2);
            SCOPED_TRACE("entry column " + std::to_string(entryColumn) + " obstacle (" +
                         std::to_string(c.obstacleColumn) + ", " + std::to_string(c.obstacleRow) + ")");
            EXPECT_EQ(f.puzzle.IsSolvable(), c.solvable);
            // After a failed search the flags are all 0, also in the cells it had reached before
            // the Obstacle. After a successful one the eight cells of row 2 hold 1.
            for (int32_t column = 0; column < BOARD_COLUMNS; ++column)
                for (int32_t row = 0; row < BOARD_ROWS; ++row)
                    EXPECT_EQ(f.puzzle.GetBoard().At(column, row).visited, c.solvable && row == 2 ? 1 : 0);
        }
    }
}

TEST(Board, EntriesOffTheEdgesCountAsSolvable)
{
    // Row 6 lies below the last row, row -1 above the first, and column 3 is neither the left nor
    // the right edge.
    for (const Vector2 entry : {Vector2(0, 6), Vector2(7, -1), Vector2(3, 2)})
    {
        PlayFixture f;
        // An Obstacle in every cell would make a real search fail, so the true below can only come
        // from the test of the entry.
        f.Fill(TWOWAY, 0, ItemObstacle);
        f.puzzle.SetUp(
            [&](PuzzleSnapshot& s)
            {
                // A flag left from an earlier search. It has to be cleared even when the search
                // itself is skipped.
                s.board.At(0, 0).visited = 1;
                s.entry = entry;
            });
        EXPECT_TRUE(f.puzzle.IsSolvable());
        EXPECT_EQ(f.puzzle.GetBoard().At(0, 0).visited, 0);
    }
}
