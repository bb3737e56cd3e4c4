/*
 * Two exhaustive depth-first searches over the board. The solvability search (Reach) treats blocks
 * as freely turnable and only asks whether their kinds can carry a train to the opposite edge; the
 * route search (RouteStep) takes the blocks as they lie and keeps the shortest way out. The entry
 * points reset the shared members (board pointer, step count, path, best length) and the recursion
 * then works on those, so an object runs one search at a time. Each recursive call first pays a
 * step through Spend.
 */
#include "LiteralSearch.h"

#include "play/Side.h"

namespace
{
// Matches none of the four sides, so RouteStep skips no side in the cell where a route starts.
constexpr int32_t NO_SIDE = -1;

// A kind lets a train from side a out through side b when some rotation of it connects the two.
bool KindPasses(int32_t kind, int32_t a, int32_t b)
{
    // A train can't leave through the side it came in by.
    if (a == b)
        return false;
    const bool straight = (a == SideUp && b == SideDown) || (a == SideDown && b == SideUp) ||
                          (a == SideLeft && b == SideRight) || (a == SideRight && b == SideLeft);
    switch (kind)
    {
    case TWOWAY:
        return straight;
    case THREEWAY:
    case FOURWAY:
        return true;
    // A curve joins two neighbouring sides: up to right passes, up to down doesn't.
    case CURVEWAY:
        return !straight;
    default:
        return false;
    }
}
} // namespace

bool LiteralSearch::IsSolvable(PuzzleSnapshot& target)
{
    // The flags are cleared before the early returns below, so leftovers of an earlier search are
    // gone even when nothing is searched.
    game = &target;
    steps = 0;
    for (Cell& cell : game->board.cells)
        cell.visited = 0;
    const int32_t column = static_cast<int32_t>(game->entry.x);
    const int32_t row = static_cast<int32_t>(game->entry.y);
    // An entry outside the six rows, or in a column other than 0 and 7, counts as solvable without
    // a single step spent.
    if (row < 0 || row > 5)
        return true;
    entryColumn = column;
    // A train at column 0 comes in through the left side and must leave past column 7; one at
    // column 7 does the reverse.
    if (column == 0)
        return Reach(column, row, SideLeft);
    if (column == 7)
        return Reach(column, row, SideRight);
    return true;
}

bool LiteralSearch::ReachFrom(PuzzleSnapshot& target, int32_t fromEntryColumn, int32_t column, int32_t row,
                              int32_t side)
{
    game = &target;
    steps = 0;
    for (Cell& cell : game->board.cells)
        cell.visited = 0;
    // Decides which edge counts as the goal, independently of the cell the search starts in.
    entryColumn = fromEntryColumn;
    return Reach(column, row, side);
}

bool LiteralSearch::Reach(int32_t column, int32_t row, int32_t side)
{
    // Once the budget is used up, each further call fails here, so the whole recursion unwinds
    // with false; the count then stands above the budget, which tells that false from a real one.
    if (!Spend())
        return false;
    if (column >= 0 && column < 8 && row >= 0 && row < 6)
    {
        // A cell serves a path only once, even a FOURWAY that could be crossed a second time. The
        // flag is set before going deeper and cleared only on failure, so after a success the
        // flags mark the way found.
        Cell& cell = game->board.At(column, row);
        if (cell.visited)
            return false;
        cell.visited = 1;
        // Fever lets the train through obstacles.
        if (cell.item != ItemObstacle || game->fever)
        {
            for (const int32_t exit : {SideUp, SideDown, SideLeft, SideRight})
            {
                if (!KindPasses(cell.kind, side, exit))
                    continue;
                // Leaving by one side means entering the neighbour by the opposite one: out
                // through SideRight of column 2, into column 3 through SideLeft.
                if (Reach(column + SIDE_DX[exit], row + SIDE_DY[exit], OppositeSide(exit)))
                    return true;
            }
        }
        // Other paths may still use this cell.
        cell.visited = 0;
        return false;
    }
    if (row < 0 || row > 5)
        return false;
    // Off the board sideways: only the edge opposite the entry is a success, so coming back out at
    // column -1 after entering at column 0 fails.
    return (entryColumn == 0 && column >= 8) || (entryColumn == 7 && column < 0);
}

bool LiteralSearch::SearchRoute(PuzzleSnapshot& target, int32_t tailColumn, int32_t tailRow,
                                std::vector<Vector2>& found)
{
    game = &target;
    steps = 0;
    route = &found;
    searchPath.clear();
    found.clear();
    // Routes must be strictly shorter than this, so the longest one accepted has 47 points.
    bestLength = 48;
    const auto point = [](int32_t c, int32_t r)
    { return Vector2(static_cast<float>(c), static_cast<float>(r)); };
    if (tailColumn >= 0 && tailColumn < 8 && tailRow >= 0 && tailRow < 6)
    {
        // A tail already on the board starts with an empty path, and the route found isn't
        // extended beyond the edge.
        RouteStep(tailColumn, tailRow, NO_SIDE, 0);
        return !found.empty();
    }
    if (tailRow < 0 || tailRow > 5)
        return false;
    if (tailColumn < 0)
    {
        // The cells before the board come first: a tail at column -3 adds -3, -2 and -1, and the
        // search starts in column 0 with depth 3.
        for (int32_t c = tailColumn; c <= -1; ++c)
            searchPath.push_back(point(c, tailRow));
        if (game->board.At(0, tailRow).openLeft)
        {
            RouteStep(0, tailRow, NO_SIDE, static_cast<int32_t>(searchPath.size()));
            if (!found.empty())
            {
                // The last point is copied because push_back may reallocate and would leave a
                // reference dangling. Four points follow it: after x = 7 come 8, 9, 10 and 11.
                const Vector2 last = found.back();
                for (int32_t k = 1; k <= 4; ++k)
                    found.push_back(Vector2(last.x + static_cast<float>(k), last.y));
            }
        }
    }
    else
    {
        // The mirror case: a tail at column 10 adds 10, 9 and 8, and the four extra points run to
        // the left.
        for (int32_t c = tailColumn; c >= 8; --c)
            searchPath.push_back(point(c, tailRow));
        if (game->board.At(7, tailRow).openRight)
        {
            RouteStep(7, tailRow, NO_SIDE, static_cast<int32_t>(searchPath.size()));
            if (!found.empty())
            {
                const Vector2 last = found.back();
                for (int32_t k = 1; k <= 4; ++k)
                    found.push_back(Vector2(last.x - static_cast<float>(k), last.y));
            }
        }
    }
    return !found.empty();
}

bool LiteralSearch::RouteStep(int32_t column, int32_t row, int32_t enteredFrom, int32_t depth)
{
    if (!Spend())
        return false;
    if (column < 0 || column >= 8 || row < 0 || row >= 6)
        return false;
    const Vector2 here(static_cast<float>(column), static_cast<float>(row));
    // The search path doubles as the visited set; this rejects loops.
    for (const Vector2& p : searchPath)
        if (p == here)
            return false;
    // Cuts branches that can't beat the best route: with 8 points found, a cell that would be the
    // ninth is dropped.
    if (depth >= bestLength)
        return false;
    const Cell& cell = game->board.At(column, row);
    // Only a block at rest in its place carries a route.
    if (cell.removed || cell.rotating || cell.offsetX != 0.0f || cell.offsetY != 0.0f || cell.angle != 0.0f)
        return false;
    if (cell.item == ItemObstacle && !game->fever)
        return false;

    searchPath.push_back(here);
    ++depth;
    bool any = false;
    // This order decides between routes of equal length: a later one must be strictly shorter, so
    // the first found stays.
    for (const int32_t side : {SideUp, SideRight, SideDown, SideLeft})
    {
        if (side == enteredFrom)
            continue;
        const bool exitRight = side == SideRight && column == 7;
        const bool exitLeft = side == SideLeft && column == 0;
        if (exitRight || exitLeft)
        {
            // An exit needs an open side and a row that isn't blocked at that edge. In the
            // starting cell the blocked flag alone keeps an open edge side from counting as a way
            // out.
            const int32_t* blocked = exitRight ? game->exitBlockedRight : game->exitBlockedLeft;
            if (cell.Open(side) && !blocked[row] && static_cast<int32_t>(searchPath.size()) < bestLength)
            {
                *route = searchPath;
                bestLength = static_cast<int32_t>(searchPath.size());
                any = true;
            }
            continue;
        }
        const int32_t nextColumn = column + SIDE_DX[side];
        const int32_t nextRow = row + SIDE_DY[side];
        if (nextColumn < 0 || nextColumn >= 8 || nextRow < 0 || nextRow >= 6)
            continue;
        // Both blocks must be open where they touch.
        if (!cell.Open(side) || !game->board.At(nextColumn, nextRow).Open(OppositeSide(side)))
            continue;
        if (RouteStep(nextColumn, nextRow, OppositeSide(side), depth))
            any = true;
    }
    // Takes this cell off again, so the caller finds the path as it left it.
    searchPath.pop_back();
    return any;
}
