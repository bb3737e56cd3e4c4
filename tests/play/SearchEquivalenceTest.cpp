// The game's solvability test and route search skip work the plain exhaustive searches do. These tests hold
// them to the plain searches' results on many boards: the same answer, the same visited flags left in the
// cells, the same route and so the same marks.
#include "LiteralSearch.h"
#include "PlayFakes.h"
#include "play/Side.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>

namespace
{
// Enough for every board below; a board the reference cannot finish within it is reported, not skipped.
constexpr int64_t REFERENCE_BUDGET = 20000000;

std::string Describe(const Puzzle& puzzle)
{
    static const char KIND[] = "-T+L";
    std::ostringstream out;
    out << "entry (" << puzzle.Entry().x << ", " << puzzle.Entry().y << ") fever " << puzzle.Fever()
        << " tail (" << puzzle.Train(2).column << ", " << puzzle.Train(2).row << ")\n";
    for (int32_t row = 0; row < BOARD_ROWS; ++row)
    {
        for (int32_t column = 0; column < BOARD_COLUMNS; ++column)
        {
            const Cell& cell = puzzle.GetBoard().At(column, row);
            out << (cell.kind >= 0 && cell.kind < 4 ? KIND[cell.kind] : '?') << cell.rotation
                << (cell.item == ItemObstacle ? '#' : ' ')
                << (cell.removed    ? 'r'
                    : cell.rotating ? 'o'
                                    : ' ')
                << ' ';
        }
        out << '\n';
    }
    return out.str();
}

std::vector<int32_t> VisitedFlags(const Board& board)
{
    std::vector<int32_t> flags;
    for (const Cell& cell : board.cells)
        flags.push_back(cell.visited);
    return flags;
}

std::vector<int32_t> Marks(const Board& board)
{
    std::vector<int32_t> marks;
    for (const Cell& cell : board.cells)
        marks.push_back(cell.mark);
    return marks;
}

std::vector<Vector2> RouteOf(const Puzzle& puzzle)
{
    std::vector<Vector2> points;
    for (int32_t i = 0; i < puzzle.Route().Count(); ++i)
        points.push_back(puzzle.Route()[i]);
    return points;
}

std::string Points(const std::vector<Vector2>& points)
{
    std::ostringstream out;
    for (const Vector2& p : points)
        out << "(" << p.x << "," << p.y << ")";
    return out.str();
}

// Every state the solvability test learned to be hopeless must be hopeless for the plain search too, from
// an empty path. States the plain search cannot settle within the budget are left out.
void ExpectDeadStatesHopeless(Puzzle& puzzle)
{
    SolvableSearch search;
    const int32_t entryColumn = static_cast<int32_t>(puzzle.Entry().x);
    PuzzleSnapshot game = puzzle.Snapshot();
    search.Run(game.board, entryColumn, static_cast<int32_t>(game.entry.y), game.fever != 0);
    for (int32_t column = 0; column < BOARD_COLUMNS; ++column)
    {
        for (int32_t row = 0; row < BOARD_ROWS; ++row)
        {
            for (int32_t side = 0; side < SIDE_COUNT; ++side)
            {
                if (!search.KnownDead(column, row, side))
                    continue;
                LiteralSearch reference(200000);
                const bool reached = reference.ReachFrom(game, entryColumn, column, row, side);
                EXPECT_FALSE(reached && reference.Completed())
                    << "(" << column << ", " << row << ") side " << side << " is not hopeless\n"
                    << Describe(puzzle);
            }
        }
    }
}

// Runs both solvability tests on the puzzle's board and compares answers and visited flags.
void ExpectSameSolvable(Puzzle& puzzle)
{
    puzzle.SetUp(
        [](PuzzleSnapshot& s)
        {
            for (Cell& cell : s.board.cells)
                cell.visited = (&cell - s.board.cells) % 3 == 0; // stale flags from an earlier test
        });
    PuzzleSnapshot game = puzzle.Snapshot();
    const bool fast = puzzle.IsSolvable();

    LiteralSearch reference(REFERENCE_BUDGET);
    const bool expected = reference.IsSolvable(game);
    ASSERT_TRUE(reference.Completed()) << "reference did not finish\n" << Describe(puzzle);
    EXPECT_EQ(fast, expected) << Describe(puzzle);
    EXPECT_EQ(VisitedFlags(puzzle.GetBoard()), VisitedFlags(game.board)) << Describe(puzzle);
}

// Runs both route searches from the tail and compares the routes and the marks they give.
void ExpectSameRoute(Puzzle& puzzle)
{
    const int32_t tailColumn = puzzle.Train(2).column;
    const int32_t tailRow = puzzle.Train(2).row;
    const bool fast = puzzle.SearchRoute(tailColumn, tailRow);
    const std::vector<Vector2> fastRoute = RouteOf(puzzle);

    LiteralSearch reference(REFERENCE_BUDGET);
    std::vector<Vector2> expected;
    PuzzleSnapshot game = puzzle.Snapshot();
    const bool found = reference.SearchRoute(game, tailColumn, tailRow, expected);
    ASSERT_TRUE(reference.Completed()) << "reference did not finish\n" << Describe(puzzle);
    EXPECT_EQ(fast, found) << Describe(puzzle);
    ASSERT_EQ(Points(fastRoute), Points(expected)) << Describe(puzzle);

    puzzle.MarkRoute(puzzle.Route(), MarkClaimed);
    for (const Vector2& p : expected)
        if (Board::Inside(static_cast<int32_t>(p.x), static_cast<int32_t>(p.y)))
            game.board.At(static_cast<int32_t>(p.x), static_cast<int32_t>(p.y)).mark = MarkClaimed;
    EXPECT_EQ(Marks(puzzle.GetBoard()), Marks(game.board)) << Describe(puzzle);
}

// A board of every sort: kind weights, obstacle and item density, Claimed, rotating, removed, appearing and
// offset cells all vary from board to board.
class RandomBoards
{
public:
    explicit RandomBoards(uint32_t seed) : rng(seed) {}

    void Make(PlayFixture& f)
    {
        int32_t weights[4];
        int32_t total = 0;
        for (int32_t& w : weights)
            total += w = Pick(6) == 0 ? 0 : Pick(10);
        if (total == 0)
            weights[Pick(4)] = total = 1;
        const int32_t obstacles = Pick(4) == 0 ? 0 : Pick(35);
        const int32_t items = Pick(25);
        const int32_t claimed = Pick(3) == 0 ? Pick(40) : 0;
        const int32_t rotating = Pick(3) == 0 ? Pick(20) : 0;
        const int32_t removed = Pick(3) == 0 ? Pick(20) : 0;
        const int32_t appearing = Pick(2) == 0 ? Pick(30) : 0;

        f.puzzle.SetUp(
            [&](PuzzleSnapshot& s)
            {
                for (int32_t column = 0; column < BOARD_COLUMNS; ++column)
                {
                    for (int32_t row = 0; row < BOARD_ROWS; ++row)
                    {
                        int32_t roll = Pick(total);
                        int32_t kind = 0;
                        while (roll >= weights[kind])
                            roll -= weights[kind++];
                        if (Pick(200) == 0)
                            kind = 4 + Pick(3); // a damaged save
                        int32_t item = ItemNone;
                        if (Pick(100) < obstacles)
                            item = ItemObstacle;
                        else if (Pick(100) < items)
                            item = 1 + Pick(5);
                        Cell& cell = s.board.At(column, row);
                        PlayFixture::PutBlock(cell, kind, Pick(4), item);
                        cell.mark = Pick(100) < claimed ? MarkClaimed : Pick(3) == 0 ? MarkLit : MarkUnlit;
                        if (Pick(100) < rotating)
                        {
                            cell.rotating = 1;
                            cell.angle = static_cast<float>(20 * Pick(5)); // 0 only in a damaged save
                        }
                        if (Pick(100) < removed)
                        {
                            cell.removed = 1;
                            cell.animTime = 0.1f;
                        }
                        if (Pick(100) < appearing)
                            cell.settled = 0;
                        if (Pick(300) == 0)
                            cell.offsetX = 1.0f;
                        if (Pick(300) == 0)
                            cell.angle = 0.5f;
                    }
                }
                s.fever = Pick(2);
            });
        const int32_t entryColumn = Pick(40) == 0 ? 3 : Pick(2) * 7;
        const int32_t entryRow = Pick(40) == 0 ? 6 : Pick(6);
        f.EnterAt(entryColumn, entryRow);
        // Most random boards have no route at all; carved tracks give many, of equal and unequal lengths.
        f.puzzle.SetUp(
            [&](PuzzleSnapshot& s)
            {
                if (Pick(2) == 0)
                    for (int32_t tracks = 1 + Pick(3); tracks > 0; --tracks)
                        Carve(s.board, entryColumn == 7 ? 7 : 0, Pick(3) == 0 ? entryRow : Pick(6));
            });
        if (Pick(8) == 0)
            for (int32_t row = 0; row < BOARD_ROWS; ++row)
            {
                f.puzzle.SetUp(
                    [&](PuzzleSnapshot& s)
                    {
                        s.exitBlockedLeft[row] = Pick(2);
                        s.exitBlockedRight[row] = Pick(2);
                    });
            }
        if (Pick(8) == 0)
        {
            f.puzzle.SetUp(
                [&](PuzzleSnapshot& s)
                {
                    s.train[2].column = Pick(8);
                    s.train[2].row = Pick(6);
                });
        }
        else if (Pick(12) == 0)
        {
            f.puzzle.SetUp(
                [&](PuzzleSnapshot& s)
                {
                    s.train[2].column = Pick(2) == 0 ? -1 - Pick(50) : 8 + Pick(50);
                    s.train[2].row = Pick(10) == 0 ? -1 : Pick(6);
                });
        }
    }

private:
    // Lays a track from the given edge cell toward the far edge, wandering up and down: each cell gets a
    // kind and rotation that joins the side it is entered from to the side it is left by.
    void Carve(Board& board, int32_t column, int32_t row)
    {
        const int32_t forward = column == 0 ? SideRight : SideLeft;
        int32_t from = OppositeSide(forward);
        bool used[BOARD_CELLS] = {};
        while (Board::Inside(column, row) && !used[Board::Index(column, row)])
        {
            used[Board::Index(column, row)] = true;
            int32_t to = forward;
            const int32_t turn = Pick(5);
            if (turn == 0 && from != SideUp && row > 0)
                to = SideUp;
            else if (turn == 1 && from != SideDown && row < BOARD_ROWS - 1)
                to = SideDown;
            if (to == from)
                to = forward;
            Cell& cell = board.At(column, row);
            for (int32_t attempt = 0; attempt < 8; ++attempt)
            {
                const int32_t kind = attempt == 7 ? FOURWAY : Pick(4);
                const int32_t rotation = Pick(4);
                Cell trial;
                trial.kind = kind;
                Puzzle::ApplyOpenings(trial, rotation);
                if (trial.Open(from) && trial.Open(to))
                {
                    cell.kind = kind;
                    Puzzle::ApplyOpenings(cell, rotation);
                    break;
                }
            }
            column += SIDE_DX[to];
            row += SIDE_DY[to];
            from = OppositeSide(to);
        }
    }

    int32_t Pick(int32_t n) { return static_cast<int32_t>(rng() % static_cast<uint32_t>(n)); }
    std::mt19937 rng;
};
} // namespace

TEST(SearchEquivalence, RandomBoardsOfEverySort)
{
    RandomBoards boards(20240607);
    for (int32_t i = 0; i < 20000; ++i)
    {
        PlayFixture f;
        boards.Make(f);
        SCOPED_TRACE("board " + std::to_string(i));
        ExpectSameSolvable(f.puzzle);
        ExpectDeadStatesHopeless(f.puzzle);
        ExpectSameRoute(f.puzzle);
        if (HasFatalFailure())
            return;
    }
}

// Boards built to make the plain searches work hard, kept small enough that they still finish: a field of
// crossings next to the entry, walled off or open, with one entry row after another and fever on and off.
struct Adversary
{
    const char* name;
    int32_t fieldColumns; // FOURWAY or THREEWAY field on the entry side
    int32_t fieldKind;
    bool wall;        // a column of Obstacles right of the field
    bool exitsOneRow; // all but one row of the far edge forbidden
};

void PrintTo(const Adversary& adversary, std::ostream* out)
{
    *out << adversary.name;
}

class SearchAdversaries : public testing::TestWithParam<Adversary>
{
};

TEST_P(SearchAdversaries, AgreeWithThePlainSearches)
{
    const Adversary& a = GetParam();
    for (int32_t fever = 0; fever <= 1; ++fever)
    {
        for (int32_t side = 0; side <= 1; ++side)
        {
            for (int32_t entryRow = 0; entryRow < BOARD_ROWS; ++entryRow)
            {
                PlayFixture f;
                f.Fill(TWOWAY, HORIZONTAL, ItemObstacle); // everything outside the field is a wall
                for (int32_t k = 0; k < a.fieldColumns; ++k)
                {
                    const int32_t column = side == 0 ? k : 7 - k;
                    for (int32_t row = 0; row < BOARD_ROWS; ++row)
                        f.Put(column, row, a.fieldKind, row % 4);
                }
                // A straight corridor from the field to the far edge in the bottom row, unless walled.
                for (int32_t k = a.fieldColumns; k < BOARD_COLUMNS; ++k)
                    f.Put(side == 0 ? k : 7 - k, 5, TWOWAY, HORIZONTAL,
                          a.wall && k == a.fieldColumns ? ItemObstacle : 0);
                f.puzzle.SetUp([&](PuzzleSnapshot& s) { s.fever = fever; });
                f.EnterAt(side == 0 ? 0 : 7, entryRow);
                if (a.exitsOneRow)
                    for (int32_t row = 0; row < BOARD_ROWS - 1; ++row)
                        f.puzzle.SetUp([&](PuzzleSnapshot& s)
                                       { s.exitBlockedLeft[row] = s.exitBlockedRight[row] = 1; });
                SCOPED_TRACE(std::string(a.name) + " fever " + std::to_string(fever) + " side " +
                             std::to_string(side) + " row " + std::to_string(entryRow));
                ExpectSameSolvable(f.puzzle);
                ExpectSameRoute(f.puzzle);
                if (HasFatalFailure())
                    return;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Fields, SearchAdversaries,
                         testing::Values(Adversary{"fourway_3_walled", 3, FOURWAY, true, false},
                                         Adversary{"fourway_3_open", 3, FOURWAY, false, false},
                                         Adversary{"threeway_3_walled", 3, THREEWAY, true, false},
                                         Adversary{"fourway_2_one_exit_row", 2, FOURWAY, false, true},
                                         Adversary{"fourway_4_walled", 4, FOURWAY, true, false},
                                         Adversary{"fourway_8_open", 8, FOURWAY, false, false}),
                         [](const testing::TestParamInfo<Adversary>& info) { return info.param.name; });

// A field of crossings whose only way on needs one TWOWAY twice, across and then along: out of reach for a
// real path, though a search that lets cells be reused finds it. Optionally a back door joins the trap's
// far side to the field again.
TEST(SearchEquivalence, CrossingTrap)
{
    for (int32_t backDoor = 0; backDoor <= 1; ++backDoor)
    {
        for (int32_t fever = 0; fever <= 1; ++fever)
        {
            for (int32_t entryRow = 0; entryRow < BOARD_ROWS; ++entryRow)
            {
                PlayFixture f;
                f.Fill(TWOWAY, HORIZONTAL, ItemObstacle);
                for (int32_t column = 0; column < 4; ++column)
                    for (int32_t row = 0; row < BOARD_ROWS; ++row)
                        f.Put(column, row, FOURWAY, 0);
                f.Put(4, 1, FOURWAY, 0);
                if (backDoor)
                    f.Put(4, 0, FOURWAY, 0);
                f.Put(5, 1, TWOWAY, HORIZONTAL); // the cell the way on would use twice
                for (const auto& [column, row] : {std::pair{6, 1}, {6, 2}, {5, 2}, {5, 0}})
                    f.Put(column, row, CURVEWAY, 0);
                f.Put(6, 0, TWOWAY, HORIZONTAL);
                f.Put(7, 0, TWOWAY, HORIZONTAL);
                f.puzzle.SetUp([&](PuzzleSnapshot& s) { s.fever = fever; });
                f.EnterAt(0, entryRow);
                SCOPED_TRACE("back door " + std::to_string(backDoor) + " fever " + std::to_string(fever) +
                             " row " + std::to_string(entryRow));
                ExpectSameSolvable(f.puzzle);
                ExpectDeadStatesHopeless(f.puzzle);
                if (!fever)
                {
                    EXPECT_FALSE(f.puzzle.IsSolvable());
                }
                if (HasFatalFailure())
                    return;
            }
        }
    }
}
