/*
 * Checks how the puzzle finds a way for the train across the board and then moves the train along
 * it. A test lays blocks in a fresh fixture, places the train with EnterAt and calls SearchRoute
 * from the tail's cell, or PlanRoute with a time step, which also lights cells, runs the start
 * timer and starts the run. MoveTrain and StepTrain then carry the three parts along the stored
 * route. EnterAt has to come before a search from the tail, because it sets the position the
 * search begins at. State that play would reach only slowly is written straight into a snapshot
 * through SetUp.
 */
#include "PlayFakes.h"
#include "core/Random.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// A straight line of TWOWAY blocks across `row`, every other cell a vertical TWOWAY.
void StraightLine(PlayFixture& f, int32_t row)
{
    // The vertical fill comes first so that the row laid afterwards is the only way across: a
    // vertical TWOWAY has no opening to the left or right.
    f.Fill(TWOWAY, VERTICAL);
    for (int32_t column = 0; column < BOARD_COLUMNS; ++column)
        f.Put(column, row, TWOWAY, HORIZONTAL);
}

// Writes the route as text such as "(3,2)(4,2)", for failure messages and for comparing a whole
// route at once. The casts drop fractions, so it suits whole cell coordinates only.
std::string Points(const Array<Vector2>& route)
{
    std::string text;
    for (int32_t i = 0; i < route.Count(); ++i)
        text += "(" + std::to_string(int(route[i].x)) + "," + std::to_string(int(route[i].y)) + ")";
    return text;
}

// Searches from part 2, the last bogie, and not from the locomotive, so the route also holds the
// points the whole train stands on. With entry column 0 the tail waits at column -4, which puts
// the entry cell at index 4 of the route.
bool SearchFromTail(PlayFixture& f)
{
    return f.puzzle.SearchRoute(f.puzzle.Train(2).column, f.puzzle.Train(2).row);
}
} // namespace

// The route has one point per column from the tail to the far side: -4 to 11 when entering on the
// left, 11 to -4 when entering on the right.
TEST(Route, StraightLineFromEitherEdge)
{
    for (const int32_t entryColumn : {0, 7})
    {
        PlayFixture f;
        StraightLine(f, 2);
        f.EnterAt(entryColumn, 2);
        ASSERT_TRUE(SearchFromTail(f));
        const Array<Vector2>& route = f.puzzle.Route();
        // Four points before the board, eight board cells and four points beyond the far edge. The
        // last four let the whole train run out of sight.
        ASSERT_EQ(route.Count(), 4 + 8 + 4);
        // Entering at column 7 mirrors the line: index 0 is column 11, index 4 is 7, index 11 is 0
        // and index 15 is -4.
        const float step = entryColumn == 0 ? 1.0f : -1.0f;
        const float first = entryColumn == 0 ? -4.0f : 11.0f;
        for (int32_t i = 0; i < route.Count(); ++i)
            EXPECT_EQ(route[i], Vector2(first + step * static_cast<float>(i), 2.0f)) << Points(route);
    }
}

// The train may leave only through the edge opposite its entry.
TEST(Route, NoWayOutThroughTheEntryEdge)
{
    for (const int32_t entryColumn : {0, 7})
    {
        PlayFixture f;
        // Obstacles on the rest of the board leave the two curves as the only passable cells, so
        // no detour can turn the expected failure into a success.
        f.Fill(TWOWAY, VERTICAL, ItemObstacle);
        // A U-turn back to the entry edge: in at row 2, out at row 3.
        f.Put(entryColumn, 2, CURVEWAY, entryColumn == 0 ? 3 : 1);
        // The angle picks the two open sides: 0 is left and up, 1 down and right, 2 up and right,
        // 3 left and down. At column 0 the pair 3 and 0 therefore leads in from the left, down one
        // row and out to the left again.
        f.Put(entryColumn, 3, CURVEWAY, entryColumn == 0 ? 0 : 2);
        f.EnterAt(entryColumn, 2);
        EXPECT_FALSE(SearchFromTail(f)) << "entry column " << entryColumn;
        // A failed search leaves an empty route and not the part that was explored.
        EXPECT_EQ(f.puzzle.Route().Count(), 0);
    }
}

// Two routes of 9 board cells, one turning up at once and one turning down: the one turning up is taken.
// A shorter route is taken whatever its turns.
TEST(Route, ShortestFirstThenUpFirst)
{
    PlayFixture f;
    f.Fill(TWOWAY, VERTICAL, ItemObstacle);
    // The entry cell opens on all four sides, so the search has a choice right after entering. Way
    // on to the right is still shut by an obstacle in (1, 2).
    f.Put(0, 2, FOURWAY, 0);
    for (const int32_t row : {1, 3})
        for (int32_t column = 1; column < BOARD_COLUMNS; ++column)
            f.Put(column, row, TWOWAY, HORIZONTAL);
    f.Put(0, 1, CURVEWAY, 1); // down and right
    f.Put(0, 3, CURVEWAY, 2); // up and right
    f.EnterAt(0, 2);
    ASSERT_TRUE(SearchFromTail(f));
    EXPECT_EQ(f.puzzle.Route()[4], Vector2(0, 2));
    EXPECT_EQ(f.puzzle.Route()[5], Vector2(0, 1)) << Points(f.puzzle.Route());
    // The nine board cells are (0, 2), (0, 1) and then columns 1 to 7 of row 1.
    EXPECT_EQ(f.puzzle.Route().Count(), 4 + 9 + 4);

    // A straight way on, one cell shorter, wins over turning up.
    for (int32_t column = 1; column < BOARD_COLUMNS; ++column)
        f.Put(column, 2, TWOWAY, HORIZONTAL);
    // The second search works on the same fixture, so it must replace the earlier route and not
    // add to it. Eight cells straight along row 2 now beat nine through row 1, although up is
    // tried before right.
    ASSERT_TRUE(SearchFromTail(f));
    EXPECT_EQ(f.puzzle.Route()[5], Vector2(1, 2)) << Points(f.puzzle.Route());
    EXPECT_EQ(f.puzzle.Route().Count(), 4 + 8 + 4);
}

// Two equally short ways round a square of FOURWAYs from the entry cell: the side tried first in the order
// Up, Right, Down, Left is taken.
TEST(Route, EqualRoutesTieUpThenRightThenDownThenLeft)
{
    // In each case the entry cell is one corner of the square and the way on leaves from the
    // opposite corner. Both ways round therefore cost the same, and only the order of trying sides
    // can decide.
    struct Case
    {
        const char* ties;
        int32_t entryColumn, entryRow;
        int32_t squareColumn; // the square's left column; its rows are 0 and 1
        int32_t onRow;        // the row the way goes on along after the square
        Vector2 second;       // the route's cell after the entry cell
    };
    // In the first case the entry is (0, 1) and the way goes on along row 0: up gives (0, 0), (1,
    // 0) and right gives (1, 1), (1, 0). Both reach (1, 0) after two steps, so up must win.
    const Case cases[] = {
        {"up over right", 0, 1, 0, 0, Vector2(0, 0)},
        {"right over down", 0, 0, 0, 1, Vector2(1, 0)},
        {"down over left", 7, 0, 6, 1, Vector2(7, 1)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.ties);
        PlayFixture f;
        f.Fill(TWOWAY, VERTICAL, ItemObstacle);
        for (int32_t column = 0; column < BOARD_COLUMNS; ++column)
            f.Put(column, c.onRow, TWOWAY, HORIZONTAL);
        // The square is laid after the row because it overlaps two of its cells, and these must
        // end up as FOURWAYs.
        for (const int32_t column : {c.squareColumn, c.squareColumn + 1})
            for (const int32_t row : {0, 1})
                f.Put(column, row, FOURWAY, 0);
        f.EnterAt(c.entryColumn, c.entryRow);
        ASSERT_TRUE(SearchFromTail(f));
        EXPECT_EQ(f.puzzle.Route()[4],
                  Vector2(static_cast<float>(c.entryColumn), static_cast<float>(c.entryRow)));
        EXPECT_EQ(f.puzzle.Route()[5], c.second) << Points(f.puzzle.Route());
        // Nine board cells show that the route took one side of the square without a detour, so
        // the choice was truly between equals.
        EXPECT_EQ(f.puzzle.Route().Count(), 4 + 9 + 4) << Points(f.puzzle.Route());
    }
}

TEST(Route, ObstacleIsPassableOnlyInFever)
{
    PlayFixture f;
    StraightLine(f, 4);
    // The item is written into the cell directly, which keeps the block and its angle. The later
    // success in fever then depends on the fever flag alone.
    f.puzzle.SetUp([&](PuzzleSnapshot& s) { s.board.At(5, 4).item = ItemObstacle; });
    f.EnterAt(0, 4);
    EXPECT_FALSE(SearchFromTail(f));
    f.puzzle.SetUp([&](PuzzleSnapshot& s) { s.fever = 1; });
    EXPECT_TRUE(SearchFromTail(f));
}

// Spoils one cell in the middle of an otherwise whole line. A block that is turning, removed or
// not exactly at rest breaks the route, while one that is still appearing or already claimed does
// not.
TEST(Route, CellsThatCannotCarryARoute)
{
    struct Case
    {
        const char* what;
        void (*spoil)(Cell&);
        bool carries;
    };
    // The leftover angle and the offset are small on purpose: half a degree or a single pixel is
    // enough to stop the route, so a cell must be fully at rest to count.
    const Case cases[] = {
        {"turning",
         [](Cell& c)
         {
             c.rotating = 1;
             c.angle = 50.0f;
         },
         false},
        {"removed", [](Cell& c) { c.removed = 1; }, false},
        {"angle left over", [](Cell& c) { c.angle = 0.5f; }, false},
        {"drawn offset", [](Cell& c) { c.offsetY = -1.0f; }, false},
        {"still appearing",
         [](Cell& c)
         {
             c.settled = 0;
             c.animTime = 0.1f;
         },
         true},
        {"Claimed", [](Cell& c) { c.mark = MarkClaimed; }, true},
    };
    for (const Case& c : cases)
    {
        PlayFixture f;
        StraightLine(f, 0);
        // Column 3 lies inside the line, so the search has to judge the cell as one to pass
        // through and not as its start or end.
        f.puzzle.SetUp([&](PuzzleSnapshot& s) { c.spoil(s.board.At(3, 0)); });
        f.EnterAt(0, 0);
        EXPECT_EQ(SearchFromTail(f), c.carries) << c.what;
    }
}

// The rows run from 0 to 5, so a tail at row 6 or -1 has no board row to enter. The search has to
// fail there and must not read a cell outside the board.
TEST(Route, TailOffTheBoardRows)
{
    PlayFixture f;
    StraightLine(f, 2);
    EXPECT_FALSE(f.puzzle.SearchRoute(-4, 6));
    EXPECT_FALSE(f.puzzle.SearchRoute(11, -1));
    // From a tail on the board the route holds board cells only.
    f.EnterAt(0, 2);
    // Starting at column 3 there are neither points before the board nor points beyond it: five
    // cells, up to the edge at column 7.
    ASSERT_TRUE(f.puzzle.SearchRoute(3, 2));
    EXPECT_EQ(Points(f.puzzle.Route()), "(3,2)(4,2)(5,2)(6,2)(7,2)");
}

// A route that existed for 0.6 s, was broken for 0.2 s and is whole again starts the train 0.6 s later: the
// timer fell to 0.4 and climbs again from there.
TEST(Route, StartTimerFallsAndClimbs)
{
    PlayFixture f;
    StraightLine(f, 2);
    f.EnterAt(0, 2);
    // The state is set to playing so that PlanRoute can go on to StateRunning once the timer has
    // filled.
    f.puzzle.SetUp([&](PuzzleSnapshot& s) { s.state = StatePlaying; });
    const float step = 0.03f;
    for (int32_t i = 0; i < 20; ++i)
        f.puzzle.PlanRoute(step);
    // Twenty updates of 0.03 s give 0.6 s. The comparison allows a small error because the float
    // sum is not exact.
    EXPECT_NEAR(f.puzzle.StartTimer(), 0.6f, 1e-4f);
    EXPECT_EQ(f.puzzle.GetBoard().At(4, 2).mark, MarkLit);

    f.Put(4, 2, TWOWAY, VERTICAL);
    for (int32_t i = 0; i < 7; ++i)
        f.puzzle.PlanRoute(step);
    // Seven updates of 0.03 s take 0.21 s away, so 0.39 is left. The timer falls at the rate it
    // climbed and is not reset when the route breaks.
    EXPECT_NEAR(f.puzzle.StartTimer(), 0.39f, 1e-4f);
    EXPECT_EQ(f.puzzle.GetBoard().At(3, 2).mark, MarkLit) << "cells joined to the entry are lit";
    EXPECT_EQ(f.puzzle.GetBoard().At(5, 2).mark, MarkUnlit);

    f.Put(4, 2, TWOWAY, HORIZONTAL);
    int32_t updates = 0;
    // The limit of 100 updates ends the loop if the train never starts, so a failure is reported
    // instead of a hang.
    while (f.puzzle.State() != StateRunning && updates < 100)
    {
        f.puzzle.PlanRoute(step);
        ++updates;
    }
    // After 20 updates the timer stands at 0.99, still short of a second; the 21st brings it to
    // 1.02.
    EXPECT_EQ(updates, 21) << "0.39 + 21 x 0.03 is the first time beyond 1 s";
    // Starting the run turns the marks of the whole line from lit to claimed and raises the combo
    // from 0 to 1.
    for (int32_t column = 0; column < BOARD_COLUMNS; ++column)
        EXPECT_EQ(f.puzzle.GetBoard().At(column, 2).mark, MarkClaimed);
    EXPECT_EQ(f.puzzle.Combo(), 1);
}

// With a combo already running, the one-second wait is skipped: an update of a single millisecond
// is enough to start the train, and the combo goes from 1 to 2.
TEST(Route, ChainedRunStartsAtOnce)
{
    PlayFixture f;
    StraightLine(f, 1);
    f.EnterAt(7, 1);
    f.puzzle.SetUp(
        [&](PuzzleSnapshot& s)
        {
            s.state = StatePlaying;
            s.combo = 1;
        });
    f.puzzle.PlanRoute(0.001f);
    EXPECT_EQ(f.puzzle.State(), StateRunning);
    EXPECT_EQ(f.puzzle.Combo(), 2);
}

// The line enters at (0, 3), bends down in column 2 and runs off the bottom edge, so light can
// follow it but no route exists. The obstacle in (1, 3) sits between the entry and the bend.
TEST(Route, NoRouteEndsTheChainAndLightsFromTheEntry)
{
    PlayFixture f;
    StraightLine(f, 3);
    f.Put(2, 3, CURVEWAY, 3);      // left and down: the line bends into column 2
    f.Put(2, 4, TWOWAY, VERTICAL); // and runs down
    f.Put(1, 3, TWOWAY, HORIZONTAL, ItemObstacle);
    f.EnterAt(0, 3);
    f.puzzle.SetUp(
        [&](PuzzleSnapshot& s)
        {
            s.combo = 2;
            s.chain = 17;
            s.startTimer = 0.2f;
        });
    // One update of 0.5 s is longer than the 0.2 s on the timer, which must stop at 0 and not go
    // to -0.3.
    f.puzzle.PlanRoute(0.5f);
    EXPECT_EQ(f.puzzle.Combo(), 0);
    EXPECT_EQ(f.puzzle.Chain(), 0);
    EXPECT_EQ(f.puzzle.StartTimer(), 0.0f);
    EXPECT_EQ(f.puzzle.GetBoard().At(0, 3).mark, MarkLit);
    EXPECT_EQ(f.puzzle.GetBoard().At(1, 3).mark, MarkUnlit) << "the obstacle stops the light";

    f.puzzle.SetUp([&](PuzzleSnapshot& s) { s.fever = 1; });
    f.puzzle.PlanRoute(0.5f);
    // In fever the obstacle lets the light through as well as the train, so it follows the bend
    // down to the bottom row.
    for (const auto& [column, row] : {std::pair{0, 3}, {1, 3}, {2, 3}, {2, 4}, {2, 5}})
        EXPECT_EQ(f.puzzle.GetBoard().At(column, row).mark, MarkLit) << column << ", " << row;
    // The curve in (2, 3) opens to the left and down only, so the light does not cross into the
    // horizontal block on its right.
    EXPECT_EQ(f.puzzle.GetBoard().At(3, 3).mark, MarkUnlit);
}

// The entry cell is vertical and has no opening toward the left edge. The light starts only if the
// entry cell is open to its own edge, so even that cell stays unlit.
TEST(Route, EntryClosedToItsEdgeLightsNothing)
{
    PlayFixture f;
    f.Fill(TWOWAY, VERTICAL);
    f.EnterAt(0, 2);
    f.puzzle.PlanRoute(0.1f);
    for (const Cell& cell : f.puzzle.GetBoard().cells)
        EXPECT_EQ(cell.mark, MarkUnlit);
}

// A run ends with the locomotive on the last point beyond the far edge and the bogies one and two cells
// behind it.
TEST(Route, TrainEndsBeyondTheFarEdge)
{
    struct Case
    {
        int32_t entryColumn;
        int32_t locomotive, bogie1, bogie2;
        int32_t facing;
    };
    const Case cases[] = {{0, 11, 10, 9, SideRight}, {7, -4, -3, -2, SideLeft}};
    for (const Case& c : cases)
    {
        PlayFixture f;
        StraightLine(f, 2);
        f.puzzle.SetUp([&](PuzzleSnapshot& s) { s.board.At(3, 2).item = ItemCoin100; });
        f.EnterAt(c.entryColumn, 2);
        ASSERT_TRUE(SearchFromTail(f));
        // PlanRoute would claim the route when it starts a run. This test searches directly, so it
        // has to claim the cells itself before the train moves.
        f.puzzle.MarkRoute(f.puzzle.Route(), MarkClaimed);
        int32_t updates = 0;
        // MoveTrain empties the route when the run is over, which is the sign to stop. At 12
        // pixels an update a cell of 64 takes six updates, so the run ends far below the limit of
        // 1000.
        while (f.puzzle.Route().Count() > 0 && updates < 1000)
        {
            f.puzzle.MoveTrain(0.05f);
            ++updates;
        }
        SCOPED_TRACE("entry column " + std::to_string(c.entryColumn));
        EXPECT_EQ(f.puzzle.Train(0).column, c.locomotive);
        EXPECT_EQ(f.puzzle.Train(1).column, c.bogie1);
        EXPECT_EQ(f.puzzle.Train(2).column, c.bogie2);
        for (int32_t part = 0; part < TRAIN_PARTS; ++part)
        {
            EXPECT_EQ(f.puzzle.Train(part).row, 2);
            EXPECT_EQ(f.puzzle.Train(part).facing, c.facing);
        }
        // All three parts pass over the coin's cell, but only one of them may collect it: 100
        // points and not 300.
        EXPECT_EQ(f.puzzle.Score(), 100) << "the coin is collected once";
        EXPECT_EQ(f.puzzle.GetBoard().At(3, 2).item, ItemNone);
        EXPECT_EQ(f.audio.Count(SoundTrain), 1) << "started once, then left playing";
        // The locomotive steps on from every cell it reaches; the 8 steps from board cells leave an effect.
        int32_t steps = 0;
        for (int32_t i = 0; i < f.puzzle.Effects().Count(); ++i)
            steps += f.puzzle.Effects()[i].kind == EffectTrainStep;
        // This test never runs UpdateEffects, so the step effects stay in the list and can be
        // counted after the run.
        EXPECT_EQ(steps, 8);
    }
}

// The speed is 240 pixels a second, so 0.1 s moves the part 24 pixels, from -64 to -40. Fever
// makes that 48, more than the 40 left, and the offset must not swing over to the other side.
TEST(Route, TrainRunsAtDoubleSpeedInFever)
{
    PlayFixture f;
    f.puzzle.SetUp([&](PuzzleSnapshot& s) { s.train[0].offsetX = -64.0f; });
    f.puzzle.MoveTrain(0.1f);
    EXPECT_EQ(f.puzzle.Train(0).offsetX, -40.0f);
    f.puzzle.SetUp([&](PuzzleSnapshot& s) { s.fever = 1; });
    f.puzzle.MoveTrain(0.1f);
    EXPECT_EQ(f.puzzle.Train(0).offsetX, 0.0f) << "48 pixels would cross 0: it stops there";
}

// As a part closes in on a cell where the route turns, its picture turns toward the next point.
TEST(Route, TurningPictures)
{
    // Angles count clockwise from up: 0 is up, 90 right, 180 down and 270 left. The names are
    // steps of 22.5 degrees with the fraction cut off, hence "22" and "67". Turning from left to
    // up passes 337 and ends at 0, taking the short way round.
    struct Case
    {
        int32_t facing;
        Vector2 next;         // from the part's cell (3, 2)
        const char* items[5]; // offsets 0.35, 0.25, 0.15, 0.07 and 0.04 of a cell away
    };
    const Case cases[] = {
        {SideRight, Vector2(3, 1), {"90", "67", "45", "22", "0"}},
        {SideRight, Vector2(3, 3), {"90", "112", "135", "157", "180"}},
        {SideUp, Vector2(2, 2), {"0", "337", "315", "292", "270"}},
        {SideUp, Vector2(4, 2), {"0", "22", "45", "67", "90"}},
        {SideDown, Vector2(4, 2), {"180", "157", "135", "112", "90"}},
        {SideDown, Vector2(2, 2), {"180", "202", "225", "247", "270"}},
        {SideLeft, Vector2(3, 1), {"270", "292", "315", "337", "0"}},
        {SideLeft, Vector2(3, 3), {"270", "247", "225", "202", "180"}},
        {SideLeft, Vector2(2, 2), {"270", "270", "270", "270", "270"}}, // straight on
        {SideLeft, Vector2(4, 2), {"270", "270", "270", "270", "270"}}, // a reversal does not turn
    };
    // One distance for each of the five pictures, from before the turn begins to after it is
    // complete.
    const float distances[] = {0.35f, 0.25f, 0.15f, 0.07f, 0.04f};
    for (const Case& c : cases)
    {
        PlayFixture f;
        f.puzzle.SetUp(
            [&](PuzzleSnapshot& s)
            {
                s.route.Append(Vector2(3, 2));
                s.route.Append(c.next);
                s.train[0].column = 3;
                s.train[0].row = 2;
                s.train[0].facing = c.facing;
            });
        for (int32_t i = 0; i < 5; ++i)
        {
            // The offset is set on the axis the part travels along. It is positive for all
            // facings, so the expected picture depends on the distance and not on the sign.
            const bool vertical = c.facing == SideUp || c.facing == SideDown;
            f.puzzle.SetUp([&](PuzzleSnapshot& s)
                           { (vertical ? s.train[0].offsetY : s.train[0].offsetX) = distances[i] * 64.0f; });
            EXPECT_STREQ(Puzzle::TrainAngleItem(f.puzzle.TrainAngleIndex(0)), c.items[i])
                << "facing " << c.facing << " toward (" << c.next.x << ", " << c.next.y << ") at "
                << distances[i];
        }
    }
    // Without a route, or on its last point, a part shows its facing.
    PlayFixture f;
    f.puzzle.SetUp([&](PuzzleSnapshot& s) { s.train[1].facing = SideDown; });
    // Index 8 in steps of 22.5 degrees is 180, the picture for facing down.
    EXPECT_EQ(f.puzzle.TrainAngleIndex(1), 8);
    // The route's only point is the part's own cell, so there is no next point to turn toward.
    f.puzzle.SetUp([](PuzzleSnapshot& s) { s.route.Append(Vector2(s.train[1].column, s.train[1].row)); });
    EXPECT_EQ(f.puzzle.TrainAngleIndex(1), 8);
}

// Nothing in the game makes a train leave its route; if it happens the train backs up along its history.
TEST(Route, TrainOffItsRouteBacksUp)
{
    PlayFixture f;
    StraightLine(f, 2);
    f.EnterAt(0, 2);
    ASSERT_TRUE(SearchFromTail(f));
    // Three steps take the locomotive from column -2 to 1 and fill its history. StepTrain leaves
    // the parts a cell's width away from their new cells, and clearing the offsets stands in for
    // the slide that MoveTrain would do.
    for (int32_t i = 0; i < 3; ++i)
    {
        f.puzzle.SetUp(
            [](PuzzleSnapshot& s)
            {
                for (TrainPart& part : s.train)
                    part.offsetX = part.offsetY = 0.0f;
            });
        f.puzzle.StepTrain();
    }
    ASSERT_EQ(f.puzzle.Train(0).column, 1);
    Array<Vector2> other;
    // The new route is not empty but does not contain the locomotive's cell, which is what makes
    // the step go backward.
    other.Append(Vector2(5, 5));
    f.puzzle.SetUp([&](PuzzleSnapshot& s) { s.route = other; });
    f.puzzle.StepTrain();
    EXPECT_EQ(f.puzzle.Train(0).column, 0);
    EXPECT_EQ(f.puzzle.Train(0).facing, SideRight) << "it keeps facing forward as it backs up";
    // The part already belongs to column 0 but is still drawn 64 pixels to the right, where it
    // came from, so it slides back without a jump.
    EXPECT_EQ(f.puzzle.Train(0).offsetX, 64.0f);
    EXPECT_EQ(f.puzzle.Train(0).history.Count(), 2);
    EXPECT_EQ(f.puzzle.Train(2).column, -2);
    f.puzzle.StepTrain();
    f.puzzle.StepTrain();
    // The first of these two calls goes back to column -1 and leaves one history entry. The second
    // finds nothing further back, so both the position and the entry stay.
    EXPECT_EQ(f.puzzle.Train(0).column, -1) << "the history is used up";
    EXPECT_EQ(f.puzzle.Train(0).history.Count(), 1);
}

TEST(Route, TrainWaitsOutsideItsEntryEdge)
{
    for (const int32_t entryColumn : {0, 7})
    {
        PlayFixture f;
        // Both edges start out blocked in all rows, so the checks below show that EnterAt writes
        // both sides: it blocks the entry edge and opens the opposite one.
        for (int32_t row = 0; row < BOARD_ROWS; ++row)
            f.puzzle.SetUp([&](PuzzleSnapshot& s) { s.exitBlockedLeft[row] = s.exitBlockedRight[row] = 1; });
        // A leftover history point would give the train somewhere to back up to from its previous
        // run, so EnterAt has to clear it.
        f.puzzle.SetUp([](PuzzleSnapshot& s) { s.train[1].history.Append(Vector2(1, 1)); });
        f.EnterAt(entryColumn, 4);
        for (int32_t i = 0; i < TRAIN_PARTS; ++i)
        {
            const TrainPart& part = f.puzzle.Train(i);
            EXPECT_EQ(part.kind, i == 0 ? 0 : 1);
            // The locomotive stands nearest the board with one empty column before it: -2, -3, -4
            // on the left or 9, 10, 11 on the right.
            EXPECT_EQ(part.column, entryColumn == 0 ? -2 - i : 9 + i);
            EXPECT_EQ(part.row, 4);
            EXPECT_EQ(part.facing, entryColumn == 0 ? SideRight : SideLeft);
            EXPECT_EQ(part.history.Count(), 0);
        }
        for (int32_t row = 0; row < BOARD_ROWS; ++row)
        {
            EXPECT_EQ(f.puzzle.ExitBlockedLeft(row), entryColumn == 0 ? 1 : 0);
            EXPECT_EQ(f.puzzle.ExitBlockedRight(row), entryColumn == 7 ? 1 : 0);
        }
    }
}

TEST(Route, EntriesAreEdgeCells)
{
    PlayFixture f;
    Random::Seed(17);
    f.puzzle.SetUp(
        [&](PuzzleSnapshot& s)
        {
            s.nextEntry = Vector2(3, 2); // not usable: replaced before it is taken
        });
    for (int32_t i = 0; i < 200; ++i)
    {
        const Vector2 announced = f.puzzle.NextEntry();
        f.puzzle.AdvanceEntry();
        // The first announced entry is the unusable (3, 2), which is replaced before it is taken.
        // From the second round on, the entry taken must be the one that was announced.
        if (i > 0)
        {
            EXPECT_EQ(f.puzzle.Entry(), announced);
        }
        // There are 12 possible entries, 6 rows on each of the two side edges, so 200 rounds visit
        // them many times over. Exact float comparison works because the coordinates are whole
        // numbers.
        EXPECT_TRUE(f.puzzle.Entry().x == 0.0f || f.puzzle.Entry().x == 7.0f);
        EXPECT_TRUE(f.puzzle.Entry().y >= 0.0f && f.puzzle.Entry().y <= 5.0f);
    }
}

TEST(Route, NextEntryMovesOffClaimedAndObstacleCells)
{
    PlayFixture f;
    Random::Seed(23);
    f.Fill(TWOWAY, 0);
    f.puzzle.SetUp([&](PuzzleSnapshot& s) { s.nextEntry = Vector2(0, 2); });
    f.puzzle.RepickNextEntry();
    EXPECT_EQ(f.puzzle.NextEntry(), Vector2(0, 2)) << "a free cell stays";

    // The left edge is shut by claimed cells and the right edge by obstacles except in row 4, so
    // both reasons for refusing a cell are needed to arrive at the single answer.
    for (int32_t row = 0; row < BOARD_ROWS; ++row)
    {
        f.puzzle.SetUp(
            [&](PuzzleSnapshot& s)
            {
                s.board.At(0, row).mark = MarkClaimed;
                s.board.At(7, row).item = row == 4 ? ItemNone : ItemObstacle;
            });
    }
    f.puzzle.RepickNextEntry();
    EXPECT_EQ(f.puzzle.NextEntry(), Vector2(7, 4)) << "the only free edge cell";

    f.puzzle.SetUp([&](PuzzleSnapshot& s) { s.board.At(7, 4).mark = MarkClaimed; });
    // With nothing free the call must still return and keep the old entry; drawing again until a
    // free cell turns up would never end.
    f.puzzle.RepickNextEntry();
    EXPECT_EQ(f.puzzle.NextEntry(), Vector2(7, 4)) << "no free edge cell: it stays";
}
