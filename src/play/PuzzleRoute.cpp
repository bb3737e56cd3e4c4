#include "play/Puzzle.h"

#include "core/Random.h"
#include "play/PlayValues.h"
#include "play/PuzzleLooks.h"
#include "play/Side.h"

#include <algorithm>
#include <cmath>

namespace
{
// Of two equally short routes the one found first in this order is taken.
constexpr int32_t ROUTE_ORDER[SIDE_COUNT] = {SideUp, SideRight, SideDown, SideLeft};
constexpr int32_t LIGHT_ORDER[SIDE_COUNT] = {SideUp, SideDown, SideLeft, SideRight};
// Routes are kept only while shorter than this, counting the cells before the board.
constexpr int32_t ROUTE_LENGTH_LIMIT = 48;
constexpr int32_t ROUTE_RUN_OUT = 4; // cells beyond the exit edge

constexpr int32_t ANGLE_STEPS = TRAIN_ANGLES;
constexpr int32_t FACING_ANGLE[SIDE_COUNT] = {0, 8, 4, 12}; // Up, Down, Right, Left

int32_t SideBetween(const Vector2& from, const Vector2& to)
{
    return SideToward(ToCell(to.x) - ToCell(from.x), ToCell(to.y) - ToCell(from.y));
}
} // namespace

Vector2 Puzzle::RandomEdgeCell()
{
    const int32_t column = Random::Next() % 2 == 0 ? 0 : BOARD_COLUMNS - 1;
    return CellPoint(column, Random::Next() % BOARD_ROWS);
}

void Puzzle::AdvanceEntry()
{
    const int32_t column = ToCell(nextEntry.x);
    const int32_t row = ToCell(nextEntry.y);
    if ((column != 0 && column != BOARD_COLUMNS - 1) || row < 0 || row >= BOARD_ROWS)
        nextEntry = RandomEdgeCell();
    entry = nextEntry;
    nextEntry = RandomEdgeCell();
}

void Puzzle::RepickNextEntry()
{
    const auto unusable = [this](int32_t column, int32_t row)
    {
        const Cell& cell = board.At(column, row);
        return cell.mark == MarkClaimed || cell.item == ItemObstacle;
    };
    const int32_t column = ToCell(nextEntry.x);
    const int32_t row = ToCell(nextEntry.y);
    if (!Board::Inside(column, row) || !unusable(column, row))
        return;

    Vector2 candidates[2 * BOARD_ROWS];
    int32_t count = 0;
    for (int32_t r = 0; r < BOARD_ROWS; ++r)
    {
        candidates[count++] = CellPoint(0, r);
        candidates[count++] = CellPoint(BOARD_COLUMNS - 1, r);
    }
    while (count > 0)
    {
        const int32_t pick = count == 1 ? 0 : Random::Next() % count;
        const Vector2 candidate = candidates[pick];
        if (!unusable(ToCell(candidate.x), ToCell(candidate.y)))
        {
            nextEntry = candidate;
            return;
        }
        for (int32_t i = pick; i + 1 < count; ++i)
            candidates[i] = candidates[i + 1];
        --count;
    }
}

void Puzzle::InitTrain()
{
    const int32_t entryColumn = ToCell(entry.x);
    const int32_t entryRow = ToCell(entry.y);
    for (int32_t i = 0; i < TRAIN_PARTS; ++i)
    {
        TrainPart& part = train[i];
        part.kind = i == 0 ? 0 : 1;
        part.facing = SideRight;
        part.offsetX = 0.0f;
        part.offsetY = 0.0f;
        Empty(part.history);
        part.row = entryRow;
        if (entryColumn == 0)
        {
            part.column = -2 - i;
        }
        else if (entryColumn == BOARD_COLUMNS - 1)
        {
            part.facing = SideLeft;
            part.column = BOARD_COLUMNS + 1 + i;
        }
    }
    // The train may leave only through the edge opposite its entry.
    for (int32_t row = 0; row < BOARD_ROWS; ++row)
    {
        exitBlockedLeft[row] = entryColumn == 0 ? 1 : 0;
        exitBlockedRight[row] = entryColumn == BOARD_COLUMNS - 1 ? 1 : 0;
    }
}

bool Puzzle::CanCarryRoute(const Cell& cell) const
{
    // A block still appearing may carry a route; one that turns or disappears may not.
    return !cell.removed && !cell.rotating && cell.offsetX == 0.0f && cell.offsetY == 0.0f &&
           cell.angle == 0.0f && (cell.item != ItemObstacle || fever);
}

bool Puzzle::IsExit(int32_t column, int32_t row) const
{
    const Cell& cell = board.At(column, row);
    if (!CanCarryRoute(cell))
        return false;
    if (column == BOARD_COLUMNS - 1 && cell.openRight && !exitBlockedRight[row])
        return true;
    return column == 0 && cell.openLeft && !exitBlockedLeft[row];
}

// The route is the first of the shortest ones in the order Up, Right, Down, Left (an exit counting at its
// edge's place in that order). Rather than trying every path, one breadth-first pass from the exits gives
// each cell its distance to the nearest exit, and the route follows the distances down, taking the first
// neighbour in that order that is one step closer: the first shortest route, found in linear time.
bool Puzzle::SearchRoute(int32_t tailColumn, int32_t tailRow)
{
    Empty(route);
    int32_t startColumn = tailColumn;
    int32_t runOut = 0; // +1 when the train comes from the left, -1 from the right, 0 when it is on the board
    int32_t lead = 0;   // route points before the board
    if (!Board::Inside(tailColumn, tailRow))
    {
        if (tailRow < 0 || tailRow >= BOARD_ROWS)
            return false;
        if (tailColumn < 0)
        {
            startColumn = 0;
            runOut = 1;
            lead = -tailColumn;
            if (!board.At(startColumn, tailRow).openLeft)
                return false;
        }
        else
        {
            startColumn = BOARD_COLUMNS - 1;
            runOut = -1;
            lead = tailColumn - startColumn;
            if (!board.At(startColumn, tailRow).openRight)
                return false;
        }
    }

    // Cells from each board cell to an exit, itself included; 0 where no exit can be reached.
    int32_t distance[BOARD_CELLS] = {};
    int32_t queue[BOARD_CELLS];
    int32_t head = 0;
    int32_t tail = 0;
    for (int32_t column = 0; column < BOARD_COLUMNS; ++column)
    {
        for (int32_t row = 0; row < BOARD_ROWS; ++row)
        {
            if (!IsExit(column, row))
                continue;
            distance[Board::Index(column, row)] = 1;
            queue[tail++] = Board::Index(column, row);
        }
    }
    while (head < tail)
    {
        const int32_t here = queue[head++];
        const int32_t column = here / BOARD_ROWS;
        const int32_t row = here % BOARD_ROWS;
        for (int32_t side = 0; side < SIDE_COUNT; ++side)
        {
            if (!board.Connected(column, row, side))
                continue;
            const int32_t next = Board::Index(column + SIDE_DX[side], row + SIDE_DY[side]);
            if (distance[next] != 0 || !CanCarryRoute(board[next]))
                continue;
            distance[next] = distance[here] + 1;
            queue[tail++] = next;
        }
    }

    const int32_t startDistance = distance[Board::Index(startColumn, tailRow)];
    if (startDistance == 0 || lead + startDistance >= ROUTE_LENGTH_LIMIT)
        return false;

    for (int32_t column = tailColumn; column != startColumn; column += runOut)
        route.Append(CellPoint(column, tailRow));
    int32_t column = startColumn;
    int32_t row = tailRow;
    for (;;)
    {
        route.Append(CellPoint(column, row));
        const int32_t here = distance[Board::Index(column, row)];
        if (here == 1)
            break;
        for (const int32_t side : ROUTE_ORDER)
        {
            if (!board.Connected(column, row, side))
                continue;
            const int32_t nextColumn = column + SIDE_DX[side];
            const int32_t nextRow = row + SIDE_DY[side];
            if (distance[Board::Index(nextColumn, nextRow)] == here - 1)
            {
                column = nextColumn;
                row = nextRow;
                break;
            }
        }
    }
    if (runOut != 0)
    {
        const Vector2 last = route[route.Count() - 1];
        for (int32_t k = 1; k <= ROUTE_RUN_OUT; ++k)
            route.Append(Vector2(last.x + static_cast<float>(runOut * k), last.y));
    }
    return true;
}

void Puzzle::LightFromEntry(int32_t column, int32_t row, int32_t mark)
{
    // Lighting with Unlit would find every cell still unlit and never end.
    if (mark == MarkUnlit || !Board::Inside(column, row))
        return;
    Cell& cell = board.At(column, row);
    if (cell.mark != MarkUnlit || (cell.item == ItemObstacle && !fever))
        return;
    cell.mark = mark;
    for (const int32_t side : LIGHT_ORDER)
    {
        if (!board.Connected(column, row, side))
            continue;
        const int32_t nextColumn = column + SIDE_DX[side];
        const int32_t nextRow = row + SIDE_DY[side];
        if (board.At(nextColumn, nextRow).mark == MarkUnlit)
            LightFromEntry(nextColumn, nextRow, mark);
    }
}

void Puzzle::MarkRoute(const Array<Vector2>& points, int32_t mark)
{
    for (int32_t i = 0; i < points.Count(); ++i)
    {
        const int32_t column = ToCell(points[i].x);
        const int32_t row = ToCell(points[i].y);
        if (Board::Inside(column, row))
            board.At(column, row).mark = mark;
    }
}

void Puzzle::PlanRoute(float step)
{
    for (Cell& cell : board.cells)
        cell.mark = MarkUnlit;
    const int32_t entryColumn = ToCell(entry.x);
    const int32_t entryRow = ToCell(entry.y);
    if (entryRow < 0 || entryRow >= BOARD_ROWS)
        return;

    if (SearchRoute(train[TRAIN_PARTS - 1].column, train[TRAIN_PARTS - 1].row))
    {
        if (combo > 0)
            startTimer = CHAINED_START_TIMER;
        startTimer += step;
        if (startTimer > RUN_START_DELAY)
        {
            MarkRoute(route, MarkClaimed);
            SetState(StateRunning);
        }
        else
        {
            MarkRoute(route, MarkLit);
        }
        return;
    }

    // A route broken for a moment loses time gradually instead of starting again from zero.
    startTimer = std::max(startTimer - step, 0.0f);
    combo = 0;
    chain = 0;
    const bool outerOpen = (entryColumn == 0 && board.At(entryColumn, entryRow).openLeft) ||
                           (entryColumn == BOARD_COLUMNS - 1 && board.At(entryColumn, entryRow).openRight);
    if (outerOpen)
        LightFromEntry(entryColumn, entryRow, MarkLit);
}

int32_t Puzzle::RouteIndexOf(int32_t column, int32_t row) const
{
    const Vector2 cell = CellPoint(column, row);
    for (int32_t i = 0; i < route.Count(); ++i)
        if (route[i] == cell)
            return i;
    return -1;
}

void Puzzle::MoveTrain(float step)
{
    const float distance = TRAIN_SPEED * (fever ? 2.0f : 1.0f) * step;
    bool idle = true;
    for (TrainPart& part : train)
    {
        const bool partIdle = part.Approach(distance);
        idle = idle && partIdle;
    }
    if (!idle || route.Count() == 0)
        return;
    CollectItem();
    StepTrain();
    if (soundOn && !audio.IsSoundPlaying(SoundTrain))
        audio.PlaySound(SoundTrain);
}

void Puzzle::StepTrain()
{
    const TrainPart& locomotive = train[0];
    if (locomotive.column >= 0 && locomotive.column < BOARD_COLUMNS)
    {
        const Vector2 pixel = CellPixel(locomotive.column, locomotive.row);
        AddEffect(pixel.x, pixel.y - 32.0f, EffectTrainStep);
    }

    // A part off the route, or one whose next route point lies behind it, makes the whole train back up.
    bool blocked = false;
    for (const TrainPart& part : train)
    {
        const int32_t at = RouteIndexOf(part.column, part.row);
        if (at < 0)
            blocked = true;
        else if (at + 1 < route.Count() && SideBetween(route[at], route[at + 1]) == OppositeSide(part.facing))
            blocked = true;
    }
    if (blocked)
    {
        for (TrainPart& part : train)
            part.BackUp();
        return;
    }

    for (TrainPart& part : train)
    {
        const int32_t at = RouteIndexOf(part.column, part.row);
        if (at < 0)
            continue;
        if (at + 1 >= route.Count())
        {
            // The locomotive has reached the last point: the run is over.
            Empty(route);
            continue;
        }
        const int32_t side = SideBetween(route[at], route[at + 1]);
        if (side >= 0)
            part.StepToward(side);
    }
}

int32_t Puzzle::TrainAngleIndex(int32_t partIndex) const
{
    if (partIndex < 0 || partIndex >= TRAIN_PARTS)
        return 0;
    const TrainPart& part = train[partIndex];
    if (part.facing < 0 || part.facing >= SIDE_COUNT)
        return 0;
    const int32_t base = FACING_ANGLE[part.facing];
    const int32_t at = RouteIndexOf(part.column, part.row);
    if (at < 0 || at + 1 >= route.Count())
        return base;
    const int32_t toward = SideBetween(route[at], route[at + 1]);
    if (toward < 0)
        return base;
    // 4 steps of 22.5 degrees clockwise, or 12 (a quarter turn counter-clockwise); a reversal does not turn.
    const int32_t turn = (FACING_ANGLE[toward] - base + ANGLE_STEPS) % ANGLE_STEPS;
    if (turn != 4 && turn != 12)
        return base;
    const float left = (std::fabs(part.offsetX) + std::fabs(part.offsetY)) / static_cast<float>(CELL_SIZE);
    int32_t phase = 0;
    if (left < 0.05f)
        phase = 4;
    else if (left < 0.1f)
        phase = 3;
    else if (left < 0.2f)
        phase = 2;
    else if (left < 0.3f)
        phase = 1;
    return (base + (turn == 4 ? phase : -phase) + ANGLE_STEPS) % ANGLE_STEPS;
}

const char* Puzzle::TrainAngleItem(int32_t index)
{
    return PuzzleLooks::TrainAngleName(index);
}
