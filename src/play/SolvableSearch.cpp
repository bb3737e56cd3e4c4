/*
 * Searches depth first for a path to the far edge, holding the board as 64-bit masks so that a
 * look ahead moves all its cells one step at once. Run turns the block kinds into masks, then
 * Reach goes from cell to cell, keeping its path in inUse and the hopeless entries in dead. Open
 * and EdgeInReach read both to cut branches short. The masks are built once per Run, so blocks
 * must not change during a search.
 */
#include "play/SolvableSearch.h"

#include <cstring>

namespace
{
// Bit (column * 6 + row) stands for a cell.
constexpr uint64_t Bit(int32_t index)
{
    // The 1 must be 64 bits wide: 8 columns of 6 rows use bits 0 to 47.
    return uint64_t(1) << index;
}

constexpr uint64_t RowMask(int32_t row)
{
    uint64_t mask = 0;
    for (int32_t column = 0; column < BOARD_COLUMNS; ++column)
        mask |= Bit(Board::Index(column, row));
    return mask;
}

constexpr uint64_t ColumnMask(int32_t column)
{
    return ((uint64_t(1) << BOARD_ROWS) - 1) << (column * BOARD_ROWS);
}

constexpr uint64_t TOP_ROW = RowMask(0);
constexpr uint64_t BOTTOM_ROW = RowMask(BOARD_ROWS - 1);
constexpr uint64_t LEFT_COLUMN = ColumnMask(0);
constexpr uint64_t RIGHT_COLUMN = ColumnMask(BOARD_COLUMNS - 1);

// The order in which a cell's exits are tried.
constexpr int32_t EXIT_ORDER[SIDE_COUNT] = {SideUp, SideDown, SideLeft, SideRight};
} // namespace

bool SolvableSearch::Run(Board& target, int32_t entryColumn, int32_t entryRow, bool fever)
{
    for (Cell& cell : target.cells)
        cell.visited = 0;
    // Cleared before the early returns, so KnownDead never answers from an older search.
    std::memset(dead, 0, sizeof(dead));
    deadCount = 0;
    if (entryRow < 0 || entryRow >= BOARD_ROWS)
        return true;
    int32_t entrySide;
    if (entryColumn == 0)
    {
        entrySide = SideLeft;
        exitSide = SideRight;
        exitColumn = RIGHT_COLUMN;
    }
    else if (entryColumn == BOARD_COLUMNS - 1)
    {
        entrySide = SideRight;
        exitSide = SideLeft;
        exitColumn = LEFT_COLUMN;
    }
    else
    {
        return true;
    }

    board = &target;
    uint64_t ofKind[BLOCK_KIND_COUNT] = {};
    for (int32_t index = 0; index < BOARD_CELLS; ++index)
    {
        const Cell& cell = target[index];
        if ((cell.item != ItemObstacle || fever) && cell.kind >= 0 && cell.kind < BLOCK_KIND_COUNT)
            ofKind[cell.kind] |= Bit(index);
    }
    crossable = 0;
    for (int32_t kind = 0; kind < BLOCK_KIND_COUNT; ++kind)
        crossable |= ofKind[kind];
    for (int32_t from = 0; from < SIDE_COUNT; ++from)
    {
        for (int32_t to = 0; to < SIDE_COUNT; ++to)
        {
            passes[from][to] = 0;
            for (int32_t kind = 0; kind < BLOCK_KIND_COUNT; ++kind)
                if (Cell::Passes(kind, from, to))
                    passes[from][to] |= ofKind[kind];
        }
    }
    // A successful search returns with its path still marked here, so each run has to start clean.
    inUse = 0;

    return Reach(entryColumn, entryRow, entrySide);
}

bool SolvableSearch::KnownDead(int32_t column, int32_t row, int32_t side) const
{
    return Board::Inside(column, row) && side >= 0 && side < SIDE_COUNT &&
           (dead[side] & Bit(Board::Index(column, row))) != 0;
}

bool SolvableSearch::Reach(int32_t column, int32_t row, int32_t side)
{
    if (!Board::Inside(column, row))
    {
        // Leaving over the top or bottom never counts, nor does going back out through the entry
        // edge.
        if (row < 0 || row >= BOARD_ROWS)
            return false;
        return exitSide == SideRight ? column >= BOARD_COLUMNS : column < 0;
    }
    const int32_t index = Board::Index(column, row);
    const uint64_t bit = Bit(index);
    // Obstacles outside fever and unknown kinds cannot be crossed at all.
    if ((inUse & bit) || !(crossable & bit) || (dead[side] & bit))
        return false;

    Cell& cell = (*board)[index];
    inUse |= bit;
    cell.visited = 1;
    // Only where the path can fork is it worth looking ahead; a single way on is simply taken.
    int32_t ways = 0;
    for (int32_t exit = 0; exit < SIDE_COUNT; ++exit)
        if ((passes[side][exit] & bit) &&
            Open(column + SIDE_DX[exit], row + SIDE_DY[exit], OppositeSide(exit)))
            ++ways;
    bool open = ways > 0;
    uint64_t ranInto = 0;
    int32_t lookedAt = -1; // the number of hopeless states known at the last look ahead
    for (const int32_t exit : EXIT_ORDER)
    {
        if (!open)
            break;
        if (!(passes[side][exit] & bit))
            continue;
        // A failed branch restores inUse, so only newly found dead entries can change the answer
        // of the last look.
        if (ways > 1 && lookedAt != deadCount)
        {
            ranInto = 0;
            open = EdgeInReach(index, side, ranInto);
            lookedAt = deadCount;
            if (!open)
                break;
        }
        if (Reach(column + SIDE_DX[exit], row + SIDE_DY[exit], OppositeSide(exit)))
            return true;
    }
    // The last branch may have added dead entries, and a cell with one way on or none was never
    // looked at. This must come before the cell leaves inUse, or the look could pass through it
    // again.
    if (lookedAt != deadCount)
    {
        ranInto = 0;
        open = EdgeInReach(index, side, ranInto);
    }
    inUse &= ~bit;
    cell.visited = 0;
    // Shut in without touching the path that led here: the same would happen after any other path.
    if (!open && (ranInto & ~bit) == 0)
    {
        dead[side] |= bit;
        ++deadCount;
    }
    return false;
}

// Has to accept whatever the checks at the top of Reach accept; otherwise ways could be 0 and a
// good branch would be skipped.
bool SolvableSearch::Open(int32_t column, int32_t row, int32_t side) const
{
    if (!Board::Inside(column, row))
        return row >= 0 && row < BOARD_ROWS && (exitSide == SideRight ? column >= BOARD_COLUMNS : column < 0);
    const uint64_t bit = Bit(Board::Index(column, row));
    return (crossable & bit) && !(inUse & bit) && !(dead[side] & bit);
}

// Floods outward in rounds, with one mask per entry side, because the way a cell is entered
// decides how it can be left. Each round must add a new pair of cell and side, so the loop ends.
bool SolvableSearch::EdgeInReach(int32_t index, int32_t side, uint64_t& ranInto) const
{
    uint64_t reached[SIDE_COUNT] = {};
    uint64_t frontier[SIDE_COUNT] = {};
    reached[side] = frontier[side] = Bit(index);
    for (;;)
    {
        // Cells of the frontier that can be left through each side.
        uint64_t leaving[SIDE_COUNT];
        for (int32_t to = 0; to < SIDE_COUNT; ++to)
        {
            leaving[to] = 0;
            for (int32_t from = 0; from < SIDE_COUNT; ++from)
                leaving[to] |= frontier[from] & passes[from][to];
        }
        if (leaving[exitSide] & exitColumn)
            return true;

        // The neighbours they lead into, by the side they are entered through.
        uint64_t entering[SIDE_COUNT];
        // Up is one bit lower and right is BOARD_ROWS bits higher. Border cells are masked out
        // first: unmasked, bit 6, the top of column 1, would move up into bit 5, the bottom of
        // column 0.
        entering[SideDown] = (leaving[SideUp] & ~TOP_ROW) >> 1;
        entering[SideUp] = (leaving[SideDown] & ~BOTTOM_ROW) << 1;
        entering[SideLeft] = (leaving[SideRight] & ~RIGHT_COLUMN) << BOARD_ROWS;
        entering[SideRight] = (leaving[SideLeft] & ~LEFT_COLUMN) >> BOARD_ROWS;

        uint64_t grown = 0;
        for (int32_t s = 0; s < SIDE_COUNT; ++s)
        {
            // Path cells are noted before they are filtered out. Dead entries need no note, since
            // they fail after any path. When the edge is found the set is incomplete, but Reach
            // uses it only after a failed look.
            ranInto |= entering[s] & inUse;
            frontier[s] = entering[s] & crossable & ~inUse & ~dead[s] & ~reached[s];
            reached[s] |= frontier[s];
            grown |= frontier[s];
        }
        if (!grown)
            return false;
    }
}
