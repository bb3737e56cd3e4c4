#include "play/PlayScene.h"

#include "core/Random.h"
#include "play/Side.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr const char* ROCKET_SPRITE = "P_ROCKET";
constexpr int32_t STAGE_COUNT = 5;
constexpr const char* BLOCK_SPRITES[STAGE_COUNT] = {"P_BLOCK", "P_BLOCK2", "P_BLOCK3", "P_BLOCK4",
                                                    "P_BLOCK5"};

// Openings (Up, Down, Right, Left) by kind and rotation.
constexpr int32_t OPENINGS[BLOCK_KIND_COUNT][4][SIDE_COUNT] = {
    {{0, 0, 1, 1}, {0, 0, 1, 1}, {1, 1, 0, 0}, {1, 1, 0, 0}}, // TWOWAY
    {{1, 0, 1, 1}, {0, 1, 1, 1}, {1, 1, 1, 0}, {1, 1, 0, 1}}, // THREEWAY
    {{1, 1, 1, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}}, // FOURWAY
    {{1, 0, 0, 1}, {0, 1, 1, 0}, {1, 0, 1, 0}, {0, 1, 0, 1}}, // CURVEWAY
};

// A click turns the track a quarter turn clockwise: rotation 0 -> 2 -> 1 -> 3 -> 0.
constexpr int32_t NEXT_ROTATION[4] = {2, 3, 1, 0};

constexpr int32_t NO_SOUND = -1;
constexpr int32_t EFFECT_SOUNDS[EFFECT_KIND_COUNT] = {
    SoundBomb, NO_SOUND, SoundCoin, SoundCoin,  SoundCoin, SoundBomb, SoundWarp, SoundWarp, SoundPowerUp,
    SoundBomb, NO_SOUND, NO_SOUND,  SoundCombo, NO_SOUND,  NO_SOUND,  NO_SOUND,  NO_SOUND,
};

// Of two equally short routes the one found first in this order is taken.
constexpr int32_t ROUTE_ORDER[SIDE_COUNT] = {SideUp, SideRight, SideDown, SideLeft};
constexpr int32_t LIGHT_ORDER[SIDE_COUNT] = {SideUp, SideDown, SideLeft, SideRight};
// Routes are kept only while shorter than this, counting the cells before the board.
constexpr int32_t ROUTE_LENGTH_LIMIT = 48;
constexpr int32_t ROUTE_RUN_OUT = 4; // cells beyond the exit edge

constexpr int32_t ANGLE_STEPS = 16;
constexpr const char* TRAIN_ANGLE_ITEMS[ANGLE_STEPS] = {
    "0", "22", "45", "67", "90", "112", "135", "157", "180", "202", "225", "247", "270", "292", "315", "337",
};
constexpr int32_t FACING_ANGLE[SIDE_COUNT] = {0, 8, 4, 12}; // Up, Down, Right, Left

// Cell coordinates are kept in floats; anything that is not a sensible whole number (a damaged continue
// file) becomes a position that fails every board test.
int32_t ToCell(float value)
{
    if (!(value > -1000.0f && value < 1000.0f))
        return -1000;
    return static_cast<int32_t>(value);
}

Vector2 CellPoint(int32_t column, int32_t row)
{
    return Vector2(static_cast<float>(column), static_cast<float>(row));
}

int32_t SideBetween(const Vector2& from, const Vector2& to)
{
    return SideToward(ToCell(to.x) - ToCell(from.x), ToCell(to.y) - ToCell(from.y));
}

// Empties an array without giving its memory back, so the searches of the next frames do not allocate.
template <typename T> void Empty(Array<T>& items)
{
    items.RemoveRange(0, items.Count());
}
} // namespace

PlayScene::PlayScene(const PlaySprites& spriteLookup, PlayAudio& audioOut, PlayRecords& recordsOut)
    : sprites(spriteLookup), audio(audioOut), records(recordsOut)
{
}

// ---------------------------------------------------------------------------------------------------------
// Board and blocks

int32_t PlayScene::RollBlockKind() const
{
    const int32_t x = Random::Next() % 100;
    if (x < 20)
        return FOURWAY;
    if (x < 50)
        return TWOWAY;
    if (x < 80)
        return CURVEWAY;
    return THREEWAY;
}

int32_t PlayScene::RollItem() const
{
    const int32_t x = Random::Next() % 100;
    bool placed = false;
    if (mode == ModeStory)
        placed = advancedItems ? x > 95 : x < 10;
    else if (mode == ModeTimeAttack)
        placed = advancedItems ? x > 85 : x < 10;
    if (!placed)
        return ItemNone;

    const int32_t y = Random::Next() % 100;
    if (mode == ModeStory && !advancedItems)
    {
        if (y <= 60)
            return ItemCoin100;
        if (y <= 80)
            return ItemCoin200;
        if (y <= 90)
            return ItemTimeBonus;
        return ItemBomb;
    }
    if (mode == ModeStory)
    {
        if (y <= 20)
            return ItemCoin200;
        if (y <= 65)
            return ItemCoin100;
        if (y <= 70)
            return ItemTimeBonus;
        if (y <= 90)
            return ItemBomb;
        return level >= 3 ? ItemObstacle : ItemCoin100;
    }
    if (!advancedItems)
    {
        if (y <= 60)
            return ItemCoin100;
        if (y <= 70)
            return ItemCoin200;
        if (y <= 80)
            return ItemTimeBonus;
        if (y <= 90)
            return ItemBomb;
        return ItemObstacle;
    }
    if (y <= 20)
        return ItemCoin200;
    if (y <= 60)
        return ItemCoin100;
    if (y <= 70)
        return ItemTimeBonus;
    if (y <= 80)
        return ItemBomb;
    return ItemObstacle;
}

void PlayScene::UpdateAdvancedItems()
{
    const bool comboRich = maxCombo > 4;
    const bool farAhead = level > 10 || score > level * 5000;
    if (mode == ModeStory)
        advancedItems = level <= 3 ? comboRich : (farAhead || comboRich);
    else if (mode == ModeTimeAttack)
        advancedItems = farAhead || comboRich || (level > 5 && timeLeft > 90);
    else
        advancedItems = 0;
}

void PlayScene::GenerateCell(int32_t column, int32_t row)
{
    if (!Board::Inside(column, row))
        return;
    Cell& cell = board.At(column, row);
    cell.Clear();
    cell.kind = RollBlockKind();
    const int32_t rotation = Random::Next() % 4;
    cell.item = RollItem();
    ApplyOpenings(cell, rotation);
}

void PlayScene::GenerateBoard()
{
    for (int32_t column = 0; column < BOARD_COLUMNS; ++column)
        for (int32_t row = 0; row < BOARD_ROWS; ++row)
            GenerateCell(column, row);
}

void PlayScene::ApplyOpenings(Cell& cell, int32_t rotation)
{
    if (rotation < 0 || rotation > 3)
        rotation = 0;
    cell.rotation = rotation;
    if (cell.kind < 0 || cell.kind >= BLOCK_KIND_COUNT)
    {
        cell.openUp = cell.openDown = cell.openRight = cell.openLeft = 0;
        return;
    }
    const int32_t* open = OPENINGS[cell.kind][rotation];
    cell.openUp = open[SideUp];
    cell.openDown = open[SideDown];
    cell.openRight = open[SideRight];
    cell.openLeft = open[SideLeft];
}

bool PlayScene::IsRotatable(const Cell& cell)
{
    return !cell.rotating && cell.kind != FOURWAY && !cell.removed && cell.mark != MarkClaimed;
}

bool PlayScene::CanStartRotation(const Cell& cell)
{
    return cell.kind >= 0 && cell.kind < BLOCK_KIND_COUNT && cell.rotation >= 0 && cell.rotation <= 3 &&
           cell.settled == 1 && cell.removed == 0 && cell.rotating == 0 && cell.offsetX == 0.0f &&
           cell.offsetY == 0.0f && cell.angle == 0.0f;
}

bool PlayScene::StartRotation(int32_t column, int32_t row)
{
    if (!Board::Inside(column, row))
        return false;
    Cell& cell = board.At(column, row);
    if (!IsRotatable(cell) || !CanStartRotation(cell))
        return false;
    ++rotations;
    cell.rotating = 1;
    cell.angle = 90.0f;
    Play(SoundRotate);
    return true;
}

bool PlayScene::CellAtPoint(Point point, int32_t& column, int32_t& row) const
{
    const float x = static_cast<float>(point.x);
    const float y = static_cast<float>(point.y);
    if (!(x > boardOrigin.x && y > boardOrigin.y))
        return false;
    column = static_cast<int32_t>((x - boardOrigin.x) * 0.015625f);
    row = static_cast<int32_t>((y - boardOrigin.y) * 0.015625f);
    return Board::Inside(column, row);
}

bool PlayScene::StartRotationAt(Point press)
{
    int32_t column = 0;
    int32_t row = 0;
    return CellAtPoint(press, column, row) && StartRotation(column, row);
}

void PlayScene::AdvanceRotation(int32_t column, int32_t row)
{
    if (!Board::Inside(column, row))
        return;
    Cell& cell = board.At(column, row);
    if (cell.removed || cell.rotating != 1)
        return;
    const int32_t next = cell.rotation >= 0 && cell.rotation <= 3 ? NEXT_ROTATION[cell.rotation] : 0;
    ApplyOpenings(cell, next);
    cell.rotating = 0;
    cell.angle = 0.0f;
}

bool PlayScene::UpdateBlocks(float step)
{
    const char* blockSprite = BlockSpriteName();
    const float removalTime = Duration(blockSprite, "BLOCK", 0);
    const float appearTime = Duration(blockSprite, "BLOCKALPHA", 0);
    bool settled = true;
    // Removals sweep from left to right: a column's clocks run once every column to its left has finished.
    bool advancing = true;
    for (int32_t column = 0; column < BOARD_COLUMNS; ++column)
    {
        bool unfinished = false;
        for (int32_t row = 0; row < BOARD_ROWS; ++row)
        {
            Cell& cell = board.At(column, row);
            if (cell.removed)
            {
                if (advancing)
                    cell.animTime += static_cast<float>(BOARD_COLUMNS - column + 1) * step;
                if (removalTime > cell.animTime)
                {
                    unfinished = true;
                    settled = false;
                }
            }
            else if (!cell.settled)
            {
                cell.animTime += step;
                if (cell.animTime > appearTime)
                {
                    cell.settled = 1;
                    cell.animTime = 0.0f;
                }
                settled = false;
            }
            else if (cell.rotating)
            {
                cell.angle -= ROTATE_STEP;
                if (cell.angle <= 0.0f)
                {
                    AdvanceRotation(column, row);
                    cell.angle = 0.0f;
                }
                settled = false;
            }
        }
        if (unfinished)
            advancing = false;
    }
    return settled;
}

bool PlayScene::RemoveClaimed()
{
    bool any = false;
    for (int32_t column = 0; column < BOARD_COLUMNS; ++column)
    {
        for (int32_t row = 0; row < BOARD_ROWS; ++row)
        {
            Cell& cell = board.At(column, row);
            if (cell.mark != MarkClaimed)
                continue;
            any = true;
            if (stage >= 0 && stage <= 2)
                AddEffectAtCell(column, row, EffectRemovedStage0 + stage);
            cell.mark = MarkUnlit;
            if (!cell.removed)
                cell.removed = 1;
        }
    }
    return any;
}

int32_t PlayScene::RefillRemoved()
{
    int32_t count = 0;
    for (int32_t column = 0; column < BOARD_COLUMNS; ++column)
    {
        for (int32_t row = 0; row < BOARD_ROWS; ++row)
        {
            if (!board.At(column, row).removed)
                continue;
            GenerateCell(column, row);
            ++count;
        }
    }
    return count;
}

void PlayScene::ClaimAll()
{
    for (Cell& cell : board.cells)
        if (!cell.removed)
            cell.removed = 1;
}

bool PlayScene::IsSolvable()
{
    return solvable.Run(board, ToCell(entry.x), ToCell(entry.y), fever != 0);
}

const char* PlayScene::BlockSpriteName() const
{
    return stage >= 0 && stage < STAGE_COUNT ? BLOCK_SPRITES[stage] : BLOCK_SPRITES[0];
}

// ---------------------------------------------------------------------------------------------------------
// Route and train

Vector2 PlayScene::RandomEdgeCell()
{
    const int32_t column = Random::Next() % 2 == 0 ? 0 : BOARD_COLUMNS - 1;
    return CellPoint(column, Random::Next() % BOARD_ROWS);
}

void PlayScene::AdvanceEntry()
{
    const int32_t column = ToCell(nextEntry.x);
    const int32_t row = ToCell(nextEntry.y);
    if ((column != 0 && column != BOARD_COLUMNS - 1) || row < 0 || row >= BOARD_ROWS)
        nextEntry = RandomEdgeCell();
    entry = nextEntry;
    nextEntry = RandomEdgeCell();
}

void PlayScene::RepickNextEntry()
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

void PlayScene::InitTrain()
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

bool PlayScene::CanCarryRoute(const Cell& cell) const
{
    // A block still appearing may carry a route; one that turns or disappears may not.
    return !cell.removed && !cell.rotating && cell.offsetX == 0.0f && cell.offsetY == 0.0f &&
           cell.angle == 0.0f && (cell.item != ItemObstacle || fever);
}

bool PlayScene::IsExit(int32_t column, int32_t row) const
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
bool PlayScene::SearchRoute(int32_t tailColumn, int32_t tailRow)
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

void PlayScene::LightFromEntry(int32_t column, int32_t row, int32_t mark)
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

void PlayScene::MarkRoute(const Array<Vector2>& points, int32_t mark)
{
    for (int32_t i = 0; i < points.Count(); ++i)
    {
        const int32_t column = ToCell(points[i].x);
        const int32_t row = ToCell(points[i].y);
        if (Board::Inside(column, row))
            board.At(column, row).mark = mark;
    }
}

void PlayScene::PlanRoute(float step)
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

int32_t PlayScene::RouteIndexOf(int32_t column, int32_t row) const
{
    const Vector2 cell = CellPoint(column, row);
    for (int32_t i = 0; i < route.Count(); ++i)
        if (route[i] == cell)
            return i;
    return -1;
}

void PlayScene::MoveTrain(float step)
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

void PlayScene::StepTrain()
{
    const TrainPart& locomotive = train[0];
    if (locomotive.column >= 0 && locomotive.column < BOARD_COLUMNS)
        AddEffect(boardOrigin.x + static_cast<float>(CELL_SIZE * locomotive.column),
                  boardOrigin.y + static_cast<float>(CELL_SIZE * locomotive.row) - 32.0f, EffectTrainStep);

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

int32_t PlayScene::TrainAngleIndex(int32_t partIndex) const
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

const char* PlayScene::TrainAngleItem(int32_t index)
{
    return index >= 0 && index < ANGLE_STEPS ? TRAIN_ANGLE_ITEMS[index] : nullptr;
}

// ---------------------------------------------------------------------------------------------------------
// Items, scoring, combos, fever and time

void PlayScene::AddEffect(float x, float y, int32_t kind)
{
    if (kind < 0 || kind >= EFFECT_KIND_COUNT)
        return;
    Effect effect;
    effect.Start(x, y, kind);
    effects.Append(effect);
    if (EFFECT_SOUNDS[kind] != NO_SOUND)
        Play(EFFECT_SOUNDS[kind]);
}

void PlayScene::AddEffectAtCell(int32_t column, int32_t row, int32_t kind)
{
    AddEffect(boardOrigin.x + static_cast<float>(CELL_SIZE * column),
              boardOrigin.y + static_cast<float>(CELL_SIZE * row), kind);
}

void PlayScene::UpdateEffects(float step)
{
    int32_t i = 0;
    while (i < effects.Count())
    {
        Effect& effect = effects[i];
        if (effect.time > Duration(ROCKET_SPRITE, "EFFECT", effect.kind))
        {
            // The effect moving into the freed place waits until the next update.
            effects.RemoveAt(i);
            ++i;
            continue;
        }
        effect.time += step;
        ++i;
    }
}

void PlayScene::CollectItem()
{
    const int32_t column = train[0].column;
    const int32_t row = train[0].row;
    if (!Board::Inside(column, row))
        return;
    Cell& cell = board.At(column, row);
    switch (cell.item)
    {
    case ItemCoin100:
        AddScore(100, false);
        ++itemCounts[CountCoin100];
        ++itemTotals[CountCoin100];
        AddEffectAtCell(column, row, EffectCoin100);
        break;
    case ItemCoin200:
        AddScore(200, false);
        ++itemCounts[CountCoin200];
        ++itemTotals[CountCoin200];
        AddEffectAtCell(column, row, EffectCoin200);
        break;
    case ItemObstacle:
        AddEffectAtCell(column, row, EffectObstacleDestroyed);
        break;
    case ItemTimeBonus:
        timeLeft = std::clamp(timeLeft + 10, 0, FULL_TIME);
        ++itemCounts[CountTimeBonus];
        ++itemTotals[CountTimeBonus];
        AddScore(100, false);
        AddEffectAtCell(column, row, EffectTimeBonus);
        break;
    case ItemBomb:
        ++itemCounts[CountBomb];
        ++itemTotals[CountBomb];
        BombBlast(column, row);
        AddEffectAtCell(column, row, EffectBomb);
        break;
    default:
        break;
    }
    cell.item = ItemNone;
}

void PlayScene::BombBlast(int32_t column, int32_t row)
{
    for (int32_t c = column - 1; c <= column + 1; ++c)
    {
        for (int32_t r = row - 1; r <= row + 1; ++r)
        {
            if (!Board::Inside(c, r))
                continue;
            Cell& cell = board.At(c, r);
            if (cell.mark != MarkClaimed)
            {
                AddEffectAtCell(c, r, EffectBombClaims);
                cell.mark = MarkClaimed;
            }
            if (cell.item == ItemObstacle)
            {
                AddEffectAtCell(c, r, EffectObstacleDestroyed);
                cell.item = ItemNone;
            }
        }
    }
}

void PlayScene::AddScore(int32_t amount, bool fromCells)
{
    if (!fromCells)
    {
        score += amount;
        return;
    }
    chain += amount;
    feverGauge = std::clamp(feverGauge + GaugeGain(amount) * combo, 0, 100);
    if (feverGauge == 100)
        fever = 1;
    int32_t points = ChainPoints(chain);
    if (fever)
        points *= 2;
    const int32_t cap = (combo + 20) * 100;
    score += std::clamp(points, 0, std::max(cap, 0));
    if (goalsLeft > 0)
        --goalsLeft;
}

int32_t PlayScene::ChainPoints(int32_t cells)
{
    // Kept in 64 bits and stopped early: a chain read from a damaged file may be huge.
    int64_t sum = 0;
    int64_t n = cells;
    int64_t weight = 2;
    int64_t stride = 4;
    while (n > 0 && sum < INT32_MAX / 4)
    {
        sum += weight * n;
        n -= stride;
        ++weight;
        stride += 2;
    }
    return static_cast<int32_t>(std::min<int64_t>(sum, INT32_MAX / 4)) + Random::Next() % 10;
}

int32_t PlayScene::GaugeGain(int32_t cells)
{
    int32_t sum = 0;
    int32_t gain = 4;
    while (cells > BOARD_COLUMNS)
    {
        sum += gain;
        cells -= BOARD_COLUMNS;
        gain += 2;
    }
    return sum + Random::Next() % 5;
}

void PlayScene::UpdateFever()
{
    if (combo >= 2 && !fever)
    {
        fever = 1;
        PlayLevelMusic(soundOn);
    }
    else if (combo < 2 && fever)
    {
        fever = 0;
        PlayLevelMusic(soundOn);
    }
}

void PlayScene::TickTime(float step)
{
    secondTimer += step;
    levelTime += step;
    totalTime += step;
    if (secondTimer > 1.0f)
    {
        UpdateFever();
        timeLeft -= 1;
        secondTimer = 0.0f; // the excess over the second is dropped
    }
}

void PlayScene::UpdateStatistics()
{
    stage = ((level - 1) / 5) % STAGE_COUNT;
    maxCombo = std::max(maxCombo, combo);
    maxChain = std::max(maxChain, chain);
    bestCombo = std::max(bestCombo, maxCombo);
    bestChain = std::max(bestChain, maxChain);
}

void PlayScene::UpdateDisplayedScore()
{
    if (score < displayedScore)
        displayedScore = 0;
    if (displayedScore < score)
    {
        displayedScore += (score - displayedScore) / 1000 + Random::Next() % 10;
        displayedScore = std::clamp(displayedScore, 0, score);
    }
}

// ---------------------------------------------------------------------------------------------------------
// Game flow

void PlayScene::SetState(int32_t newState)
{
    if (newState < StateNewGame || newState > StatePlayingStored || newState == state)
        return;
    stateTime = 0.0f;
    switch (newState)
    {
    case StatePaused:
        stateBeforePause = state;
        break;
    case StateRunning:
        ++combo;
        RepickNextEntry();
        break;
    case StateLevelClear:
        audio.StopTracks();
        Play(SoundClearLevel);
        break;
    case StateGameOver:
        audio.StopTracks();
        Play(SoundGameOver);
        break;
    default:
        break;
    }
    state = newState;
    pauseTime = 0.0f;
}

int32_t PlayScene::GoalsFor(int32_t forLevel)
{
    return std::min((forLevel / 3) * 3 + 5, 20);
}

void PlayScene::SetupLevel(int32_t newLevel)
{
    stage = 0;
    rotations = 0;
    maxCombo = 0;
    maxChain = 0;
    levelTime = 0.0f;
    for (int32_t& count : itemCounts)
        count = 0;
    combo = 0;
    chain = 0;
    level = std::clamp(newLevel, 1, 99);
    // Time attack carries the time left over into the next level.
    if (mode != ModeTimeAttack || newLevel == 1)
        timeLeft = FULL_TIME;
    goalsLeft = GoalsFor(level);
    stage = ((level - 1) / 5) % STAGE_COUNT;
}

void PlayScene::StartGame()
{
    GenerateBoard();
    SetState(StateIntro);
    PrepareRun();
    score = 0;
    displayedScore = 0;
    feverGauge = 0;
    fever = 0;
    advancedItems = 0;
    bestCombo = 0;
    bestChain = 0;
    totalTime = 0.0f;
    for (int32_t& total : itemTotals)
        total = 0;
    SetupLevel(1);
}

void PlayScene::PrepareRun()
{
    menuStep = 0;
    startTimer = 0.0f;
    AdvanceEntry();
    PlaceCharacter();
    InitTrain();
}

void PlayScene::PlaceCharacter()
{
    const int32_t column = ToCell(entry.x);
    character.Place(column != 0 ? CharacterArrivingRight : CharacterArrivingLeft, column, ToCell(entry.y));
}

bool PlayScene::UpdateCharacter(float step)
{
    float length = 0.0f;
    if (character.kind == CharacterAbsent ||
        !sprites.AnimationDuration(ROCKET_SPRITE, "CHARACTER", character.kind, length))
        return true;

    const bool running = state == StateRunning;
    const auto leave = [this](int32_t leavingKind)
    {
        character.kind = leavingKind;
        character.time = 0.0f;
        AddEffectAtCell(character.column, character.row, EffectCharacterLeaves);
    };
    bool gone = false;
    switch (character.kind)
    {
    case CharacterArrivingRight:
    case CharacterArrivingLeft:
        if (character.time > length)
        {
            character.kind =
                character.kind == CharacterArrivingRight ? CharacterWaitingRight : CharacterWaitingLeft;
            character.time = 0.0f;
        }
        else if (character.time == 0.0f)
        {
            AddEffectAtCell(character.column, character.row, EffectCharacterArrives);
        }
        break;
    case CharacterWaitingRight:
    case CharacterWaitingLeft:
        // The character waits, its animation looping, until the train starts.
        if (running)
            leave(character.kind == CharacterWaitingRight ? CharacterLeavingRight : CharacterLeavingLeft);
        break;
    case CharacterLeavingRight:
    case CharacterLeavingLeft:
        gone = character.time > length;
        break;
    default:
        break;
    }
    character.time += fever ? 2.0f * step : step;
    return gone;
}

void PlayScene::PlayLevelMusic(int32_t musicSwitch)
{
    audio.StopMenuMusic();
    if (!musicSwitch)
    {
        audio.StopTracks();
        return;
    }
    int32_t track = TrackTheme1;
    if (fever)
        track = TrackInfinity;
    else if (stage >= 0 && stage < STAGE_COUNT)
        track = TrackTheme1 + stage;
    if (audio.IsTrackPlaying(track))
        return;
    audio.StopTracks();
    audio.PlayTrack(track);
}

void PlayScene::NextLevelStep()
{
    if ((mode == ModeStory || mode == ModeTimeAttack) && level >= LAST_LEVEL)
    {
        gameCompleted = 1;
        EndGame();
        gameCompleted = 0;
    }
    level += 1;
    GenerateBoard();
    PrepareRun();
    SetupLevel(level);
    Empty(effects);
}

void PlayScene::UpdateProfileRecords()
{
    GameResults results;
    results.bestCombo = bestCombo;
    results.bestChain = bestChain;
    for (int32_t i = 0; i < ITEM_COUNT_KINDS; ++i)
        results.itemTotals[i] = itemTotals[i];
    results.score = score;
    results.totalTime = totalTime;
    records.UpdateProfileRecords(mode, results, gameCompleted);
}

void PlayScene::EndGame()
{
    UpdateProfileRecords();
    records.PostScore(score);
    nextKey = gameCompleted ? "SCENE_CREDIT" : "SCENE_HIGH_SCORE";
}

void PlayScene::UpdateState(float step, bool settled)
{
    const int32_t before = state;
    switch (state == StatePlayingStored ? StatePlaying : state)
    {
    case StateNewGame:
        StartGame();
        break;
    case StateIntro:
        if (introDone)
        {
            PlayLevelMusic(soundOn);
            SetState(StatePlaying);
            introDone = 0;
        }
        break;
    case StatePlaying:
        if (combo > 0)
        {
            // A chain does not wait for the character or the clock: the next route starts at once, or the
            // chain is over.
            if (settled)
            {
                PlanRoute(step);
                if (route.Count() == 0)
                    for (Cell& cell : board.cells)
                        cell.mark = MarkUnlit;
            }
            break;
        }
        UpdateCharacter(step);
        if (!character.IsWaiting())
            break;
        if (level >= 1 && level <= 98 && goalsLeft <= 0)
        {
            ClaimAll();
            SetState(StateLevelClear);
        }
        else if (IsSolvable() && timeLeft > 0)
        {
            TickTime(step);
            if (settled)
                PlanRoute(step);
        }
        else
        {
            SetState(StateGameOver);
        }
        break;
    case StatePaused:
        pauseTime += step;
        break;
    case StateRunning:
        if (combo > 1)
        {
            character.kind = CharacterAbsent;
            character.time = 0.0f;
        }
        if (!UpdateCharacter(step))
            break;
        MoveTrain(step);
        if (route.Count() != 0)
            break;
        audio.StopSound(SoundTrain);
        if (RemoveClaimed())
        {
            Play(SoundUpScore);
        }
        else
        {
            if (combo > 1)
                AddEffect(0.0f, 0.0f, EffectCombo);
            SetState(StateClearing);
        }
        break;
    case StateClearing:
        if (settled)
        {
            AddScore(RefillRemoved(), true);
            PrepareRun();
            SetState(StatePlaying);
        }
        break;
    case StateLevelClear:
        PlaceCharacter();
        if (settled)
            SetState(StateResult);
        break;
    case StateNextLevel:
        NextLevelStep();
        SetState(StateIntro);
        break;
    default: // Result and GameOver wait for the player
        break;
    }
    if (state == before)
        stateTime += step;
    if (state != StatePaused)
        UpdateEffects(step);
}

void PlayScene::UpdateRules(float step)
{
    UpdateAdvancedItems();
    UpdateStatistics();
    const bool settled = UpdateBlocks(step);
    UpdateFever();
    UpdateState(step, settled);
}

// ---------------------------------------------------------------------------------------------------------

void PlayScene::Play(int32_t sound)
{
    if (soundOn)
        audio.PlaySound(sound);
}

float PlayScene::Duration(const char* sprite, const char* item, int32_t index) const
{
    float seconds = 0.0f;
    return sprites.AnimationDuration(sprite, item, index, seconds) ? seconds : 0.0f;
}
