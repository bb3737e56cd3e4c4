/*
 * Looks for the cheapest track across the board and names the first block on it that still needs a
 * click. NextClick runs a fresh TrackSearch from the train's entry each time, so nothing is
 * remembered between clicks and a changed board is simply searched again. The search goes depth
 * first from cell to cell, pricing each way through a block with ClicksToPass, and drops branches
 * that cannot beat the best track so far. Fewer clicks win, and among equal clicks the shorter
 * track.
 */
#include "PlayBot.h"

#include "play/PlayScene.h"
#include "play/Side.h"

namespace
{
// The order one click after another takes a block through.
constexpr int32_t CYCLE_PLACE[4] = {0, 2, 1, 3}; // place of rotation r in 0 -> 2 -> 1 -> 3
// Enough to find a track on any board the game deals out, and a bound on a hopeless one.
constexpr int32_t SEARCH_STEPS = 200000;

struct Step
{
    int32_t column = 0;
    int32_t row = 0;
    int32_t clicks = 0;
};

class TrackSearch
{
public:
    explicit TrackSearch(const PlayScene& game) : scene(game) {}

    bool Run(int32_t entryColumn, int32_t entryRow)
    {
        // The entry must lie in the first or last column, as that decides which edge is the far
        // one.
        if ((entryColumn != 0 && entryColumn != BOARD_COLUMNS - 1) || entryRow < 0 || entryRow >= BOARD_ROWS)
            return false;
        fromLeft = entryColumn == 0;
        Visit(entryColumn, entryRow, fromLeft ? SideLeft : SideRight, 0, 0, 0);
        return bestClicks >= 0;
    }

    // Stays -1 until a track is found; only the first bestLength entries of best are then valid.
    int32_t bestClicks = -1;
    int32_t bestLength = 0;
    Step best[BOARD_CELLS];

private:
    // The fewest clicks that open a block toward both sides, or -1 when no rotation does (or the block
    // cannot be used now).
    int32_t ClicksToPass(const Cell& cell, int32_t from, int32_t to) const
    {
        if (cell.kind < 0 || cell.kind >= BLOCK_KIND_COUNT || cell.rotation < 0 || cell.rotation > 3 ||
            cell.removed || cell.rotating || cell.mark == MarkClaimed ||
            (cell.item == ItemObstacle && !scene.GetPuzzle().Fever()))
            return -1;
        int32_t fewest = -1;
        for (int32_t rotation = 0; rotation < 4; ++rotation)
        {
            // The openings are tried on a copy, so the board itself is never turned.
            Cell turned = cell;
            Puzzle::ApplyOpenings(turned, rotation);
            if (!turned.Open(from) || !turned.Open(to))
                continue;
            // FOURWAY costs nothing whatever rotation matched, so it can also be crossed before it
            // has settled.
            const int32_t clicks = cell.kind == FOURWAY ? 0 : PlayBot::ClicksBetween(cell.rotation, rotation);
            // A block still appearing cannot turn yet.
            if (clicks > 0 && !cell.settled)
                continue;
            if (fewest < 0 || clicks < fewest)
                fewest = clicks;
        }
        return fewest;
    }

    // The used mask is passed by value, so each branch has its own set of visited cells and
    // backtracking needs no undo. It has one bit per cell, so indexes must stay below 64. No cell
    // repeats on a track, which keeps length within path. Once the step limit is passed every
    // further visit returns at once and the best track so far stands.
    void Visit(int32_t column, int32_t row, int32_t from, uint64_t used, int32_t clicks, int32_t length)
    {
        // Every track through here needs at least these clicks and one more block.
        if (++steps > SEARCH_STEPS ||
            (bestClicks >= 0 && (clicks > bestClicks || (clicks == bestClicks && length + 1 >= bestLength))))
            return;
        const int32_t index = Board::Index(column, row);
        const Cell& cell = scene.GetPuzzle().GetBoard()[index];
        used |= uint64_t{1} << index;
        for (int32_t to = 0; to < SIDE_COUNT; ++to)
        {
            if (to == from)
                continue;
            const int32_t cost = ClicksToPass(cell, from, to);
            if (cost < 0)
                continue;
            path[length] = Step{column, row, cost};
            const int32_t total = clicks + cost;
            // An equal total goes on, since it may still lead to a shorter track.
            if (bestClicks >= 0 && total > bestClicks)
                continue;
            const int32_t nextColumn = column + SIDE_DX[to];
            const int32_t nextRow = row + SIDE_DY[to];
            if (!Board::Inside(nextColumn, nextRow))
            {
                // Only leaving through the edge opposite the entry completes a track; leaving by
                // the top, the bottom or the entry edge is a dead end.
                const bool farEdge = fromLeft ? nextColumn >= BOARD_COLUMNS : nextColumn < 0;
                if (farEdge && nextRow >= 0 && nextRow < BOARD_ROWS && Better(total, length + 1))
                    Keep(total, length + 1);
                continue;
            }
            if (used & (uint64_t{1} << Board::Index(nextColumn, nextRow)))
                continue;
            Visit(nextColumn, nextRow, OppositeSide(to), used, total, length + 1);
        }
    }

    bool Better(int32_t clicks, int32_t length) const
    {
        return bestClicks < 0 || clicks < bestClicks || (clicks == bestClicks && length < bestLength);
    }

    void Keep(int32_t clicks, int32_t length)
    {
        // The track is copied because later branches overwrite path from their own depth on.
        bestClicks = clicks;
        bestLength = length;
        for (int32_t i = 0; i < length; ++i)
            best[i] = path[i];
    }

    const PlayScene& scene;
    bool fromLeft = true;
    int32_t steps = 0;
    Step path[BOARD_CELLS];
};
} // namespace

int32_t PlayBot::ClicksBetween(int32_t from, int32_t to)
{
    if (from < 0 || from > 3 || to < 0 || to > 3)
        return 0;
    // From rotation 1 to 0 the places are 2 and 0, so (0 - 2 + 4) % 4 gives 2 clicks: 1 to 3, then
    // 3 to 0. Adding 4 keeps the remainder from going negative.
    return (CYCLE_PLACE[to] - CYCLE_PLACE[from] + 4) % 4;
}

bool PlayBot::NextClick(const PlayScene& scene, int32_t& column, int32_t& row)
{
    TrackSearch search(scene);
    if (!search.Run(static_cast<int32_t>(scene.GetPuzzle().Entry().x),
                    static_cast<int32_t>(scene.GetPuzzle().Entry().y)))
        return false;
    // Blocks with 0 clicks already fit. If all of them do, the loop ends without a click and the
    // result is false.
    for (int32_t i = 0; i < search.bestLength; ++i)
    {
        if (search.best[i].clicks > 0)
        {
            column = search.best[i].column;
            row = search.best[i].row;
            return true;
        }
    }
    return false;
}
