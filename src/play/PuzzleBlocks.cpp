/*
 * Fills the puzzle board with random cells, turns them on a click and animates them as they
 * appear, turn and vanish. GenerateCell rolls a kind, a rotation and an item, and ApplyOpenings
 * turns the first two into four side flags. A click goes from StartRotationAt through CellAtPoint
 * to StartRotation, and UpdateBlocks later ends the turn through AdvanceRotation. Removal has a
 * fixed order: RemoveClaimed or ClaimAll sets the removed flag, UpdateBlocks plays the sweep, then
 * RefillRemoved rolls new cells.
 */
#include "play/Puzzle.h"

#include "core/Random.h"
#include "play/PlayValues.h"
#include "play/PuzzleLooks.h"
#include "play/Side.h"

namespace
{
// Openings (Up, Down, Right, Left) by kind and rotation.
constexpr int32_t OPENINGS[BLOCK_KIND_COUNT][4][SIDE_COUNT] = {
    {{0, 0, 1, 1}, {0, 0, 1, 1}, {1, 1, 0, 0}, {1, 1, 0, 0}}, // TWOWAY
    {{1, 0, 1, 1}, {0, 1, 1, 1}, {1, 1, 1, 0}, {1, 1, 0, 1}}, // THREEWAY
    {{1, 1, 1, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}}, // FOURWAY
    {{1, 0, 0, 1}, {0, 1, 1, 0}, {1, 0, 1, 0}, {0, 1, 0, 1}}, // CURVEWAY
};

// A click turns the track a quarter turn clockwise: rotation 0 -> 2 -> 1 -> 3 -> 0.
constexpr int32_t NEXT_ROTATION[4] = {2, 3, 1, 0};

} // namespace

// One roll of 0 to 99 is cut into bands: 20% FOURWAY, 30% TWOWAY, 30% CURVEWAY and the remaining
// 20% THREEWAY.
int32_t Puzzle::RollBlockKind() const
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

// Rolls twice: x decides whether the cell gets an item at all, y decides which one. Modes other
// than story and time attack leave placed false, so their cells get none.
int32_t Puzzle::RollItem() const
{
    const int32_t x = Random::Next() % 100;
    bool placed = false;
    // With advanced items, x > 95 leaves 96 to 99, a 4% chance, and x > 85 gives 14%; without them
    // both modes have 10%.
    if (mode == ModeStory)
        placed = advancedItems ? x > 95 : x < 10;
    else if (mode == ModeTimeAttack)
        placed = advancedItems ? x > 85 : x < 10;
    if (!placed)
        return ItemNone;

    const int32_t y = Random::Next() % 100;
    // The bounds on y are inclusive, so y <= 60 covers 61 values: here 61% coin 100, 20% coin 200,
    // 10% time bonus and 9% bomb.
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
        // The last 9% become obstacles from level 3 on; before that they fall back to a coin.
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

// SetupLevel resets maxCombo, so it counts within one level, while score runs over the whole game.
// Up to level 3 story mode needs a combo of 5 or more; at level 4 a score of 20001 is enough as
// well.
void Puzzle::UpdateAdvancedItems()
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

void Puzzle::GenerateCell(int32_t column, int32_t row)
{
    if (!Board::Inside(column, row))
        return;
    Cell& cell = board.At(column, row);
    cell.Clear();
    cell.kind = RollBlockKind();
    const int32_t rotation = Random::Next() % 4;
    cell.item = RollItem();
    // Must follow the kind roll, because the openings are looked up by kind and rotation.
    ApplyOpenings(cell, rotation);
}

void Puzzle::GenerateBoard()
{
    for (int32_t column = 0; column < BOARD_COLUMNS; ++column)
        for (int32_t row = 0; row < BOARD_ROWS; ++row)
            GenerateCell(column, row);
}

// A rotation outside 0..3 becomes 0 and an unknown kind closes all four sides, so OPENINGS is not
// indexed out of range.
void Puzzle::ApplyOpenings(Cell& cell, int32_t rotation)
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

bool Puzzle::IsRotatable(const Cell& cell)
{
    // FOURWAY is open on all sides in each rotation, so a turn would change nothing.
    return !cell.rotating && cell.kind != FOURWAY && !cell.removed && cell.mark != MarkClaimed;
}

// The exact comparison of angle with 0 works because the end of a turn stores 0.0f instead of
// keeping the remainder of the countdown.
bool Puzzle::CanStartRotation(const Cell& cell)
{
    return cell.kind >= 0 && cell.kind < BLOCK_KIND_COUNT && cell.rotation >= 0 && cell.rotation <= 3 &&
           cell.settled == 1 && cell.removed == 0 && cell.rotating == 0 && cell.offsetX == 0.0f &&
           cell.offsetY == 0.0f && cell.angle == 0.0f;
}

bool Puzzle::TurnsOnClick(const Cell& cell)
{
    return IsRotatable(cell) && CanStartRotation(cell);
}

bool Puzzle::StartRotation(int32_t column, int32_t row)
{
    if (!Board::Inside(column, row))
        return false;
    Cell& cell = board.At(column, row);
    if (!TurnsOnClick(cell))
        return false;
    // The openings keep the old rotation until AdvanceRotation runs; meanwhile only the angle
    // counts down from 90.
    ++rotations;
    cell.rotating = 1;
    cell.angle = 90.0f;
    Play(SoundRotate);
    return true;
}

bool Puzzle::CellAtPoint(Point point, int32_t& column, int32_t& row) const
{
    const float x = static_cast<float>(point.x);
    const float y = static_cast<float>(point.y);
    // Tested before the cast, which truncates toward zero: an offset of -10 would give -0.16 and
    // so column 0.
    if (!(x > boardOrigin.x && y > boardOrigin.y))
        return false;
    // The factor is 1/64, so an offset of 130 gives 2.03 and column 2.
    column = static_cast<int32_t>((x - boardOrigin.x) * 0.015625f);
    row = static_cast<int32_t>((y - boardOrigin.y) * 0.015625f);
    return Board::Inside(column, row);
}

bool Puzzle::StartRotationAt(Point press)
{
    int32_t column = 0;
    int32_t row = 0;
    return CellAtPoint(press, column, row) && StartRotation(column, row);
}

void Puzzle::AdvanceRotation(int32_t column, int32_t row)
{
    if (!Board::Inside(column, row))
        return;
    Cell& cell = board.At(column, row);
    if (cell.removed || cell.rotating != 1)
        return;
    // For example, a CURVEWAY at rotation 0 opens up and left; its next rotation is 2, which opens
    // up and right.
    const int32_t next = cell.rotation >= 0 && cell.rotation <= 3 ? NEXT_ROTATION[cell.rotation] : 0;
    ApplyOpenings(cell, next);
    cell.rotating = 0;
    cell.angle = 0.0f;
}

// Returns true only when no cell is appearing, turning or still vanishing. Removed cells whose
// animation has ended count as settled, although they stay removed until they are refilled.
bool Puzzle::UpdateBlocks(float step)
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
                // Columns further left run faster: the first at BOARD_COLUMNS + 1 times step, the
                // last at twice step.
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
                    // The removal animation later uses the same clock, so it has to start from
                    // zero.
                    cell.animTime = 0.0f;
                }
                settled = false;
            }
            else if (cell.rotating)
            {
                // Subtracted once per call and not scaled by step, so a turn lasts a number of
                // updates, not a fixed time.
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

// Clears each claim as it handles it, so a second call finds nothing and returns false.
// UpdateState relies on this to leave StateRunning.
bool Puzzle::RemoveClaimed()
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
            // Stages 3 and 4 remove their cells without this effect.
            if (stage >= 0 && stage <= 2)
                AddEffectAtCell(column, row, EffectRemovedStage0 + stage);
            cell.mark = MarkUnlit;
            if (!cell.removed)
                cell.removed = 1;
        }
    }
    return any;
}

int32_t Puzzle::RefillRemoved()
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

// Sets removed directly, without a claim, so the level-clear sweep adds no removal effects.
void Puzzle::ClaimAll()
{
    for (Cell& cell : board.cells)
        if (!cell.removed)
            cell.removed = 1;
}

bool Puzzle::IsSolvable()
{
    return solvable.Run(board, ToCell(entry.x), ToCell(entry.y), fever != 0);
}

const char* Puzzle::BlockSpriteName() const
{
    return PuzzleLooks::BlockSpriteName(stage);
}
