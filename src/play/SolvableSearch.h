#pragma once

#include "play/Board.h"
#include "play/Side.h"

#include <cstdint>

// Whether the entry cell can be joined to the far edge when every block may still be turned: a path that
// uses each cell at most once, each cell crossed as its kind allows in some rotation.
//
// The answer, and the visited flags left in the cells (set along the first path in the order Up, Down, Left,
// Right, clear everywhere else), are those of a plain depth-first search over simple paths. That search takes
// seconds to minutes on unsolvable boards full of crossings, so this one skips branches that cannot succeed:
// a branch from which the far edge is out of reach even when cells off the path may be used more than once,
// and a cell entered through a side from which the edge was found out of reach by a look that never touched
// the path leading there (so it is out of reach after any path). Skipping only failing branches keeps the
// first path found.
class SolvableSearch
{
public:
    // Clears every visited flag, then searches from (entryColumn, entryRow), entered from the side facing its
    // edge. An entry row off the board, or an entry column other than 0 and 7, counts as solvable.
    bool Run(Board& board, int32_t entryColumn, int32_t entryRow, bool fever);
    // Whether the last search found that a train entering (column, row) through `side` cannot reach the far
    // edge whatever path led it there.
    bool KnownDead(int32_t column, int32_t row, int32_t side) const;

private:
    // One step of the search: into (column, row) through `side`.
    bool Reach(int32_t column, int32_t row, int32_t side);
    // Whether stepping into (column, row) through `side` is not hopeless at once: the far edge itself, or a
    // cell that can be crossed, is off the path and not known to fail from that side.
    bool Open(int32_t column, int32_t row, int32_t side) const;
    // Whether the far edge can be reached from cell `index` entered through `side` when cells off the current
    // path may be used more than once; adds the path cells it tried to enter to `ranInto`.
    bool EdgeInReach(int32_t index, int32_t side, uint64_t& ranInto) const;

    Board* board = nullptr;
    int32_t exitSide = SideRight;
    uint64_t exitColumn = 0;
    uint64_t passes[SIDE_COUNT][SIDE_COUNT] = {}; // bit per cell: may be crossed from side a to side b
    uint64_t crossable = 0;
    uint64_t inUse = 0;             // cells on the current path
    uint64_t dead[SIDE_COUNT] = {}; // by entry side: cells that fail whatever the path
    int32_t deadCount = 0;
};
