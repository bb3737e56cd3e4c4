#pragma once

#include "play/PuzzleSnapshot.h"

#include <cstdint>
#include <vector>

// The solvability test and the route search exactly as the game's rules first put them: plain exhaustive
// depth-first searches. They are the reference the game's searches must agree with. Each gives up after
// `budget` steps; Completed() tells whether the last search finished. The route search's depth counts the
// points already on the search path, the cells before the board included.
class LiteralSearch
{
public:
    explicit LiteralSearch(int64_t budget) : budget(budget) {}

    // Leaves the visited flags in the board as the search does.
    bool IsSolvable(PuzzleSnapshot& game);
    // The same search started inside the board: a train entering (column, row) through `side`, with no
    // cell in use yet, heading for the edge opposite entryColumn.
    bool ReachFrom(PuzzleSnapshot& game, int32_t entryColumn, int32_t column, int32_t row, int32_t side);
    bool SearchRoute(PuzzleSnapshot& game, int32_t tailColumn, int32_t tailRow, std::vector<Vector2>& route);
    bool Completed() const { return steps <= budget; }

private:
    bool Spend() { return ++steps <= budget; }
    bool Reach(int32_t column, int32_t row, int32_t side);
    bool RouteStep(int32_t column, int32_t row, int32_t enteredFrom, int32_t depth);

    int64_t budget;
    int64_t steps = 0;
    PuzzleSnapshot* game = nullptr;
    int32_t entryColumn = 0;
    std::vector<Vector2> searchPath;
    std::vector<Vector2>* route = nullptr;
    int32_t bestLength = 0;
};
