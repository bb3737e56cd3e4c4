/*
 * Moves one train part between cells: a step changes column and row at once and sets the drawing
 * offset a full cell back, and later Approach calls run that offset down to 0. Forward steps
 * record the cell they enter in history, which BackUp retraces one entry at a time.
 */
#include "play/TrainPart.h"

#include "play/Board.h"
#include "play/Side.h"

namespace
{
float TowardZero(float value, float distance)
{
    // Clamped so an overshoot cannot change the sign: 3 moved by 5 gives 0, not -2.
    if (value > 0.0f)
        return value - distance > 0.0f ? value - distance : 0.0f;
    if (value < 0.0f)
        return value + distance < 0.0f ? value + distance : 0.0f;
    return value;
}
} // namespace

bool TrainPart::Approach(float distance)
{
    // Tested before the offsets move, so the call that reaches 0 still returns false.
    const bool idle = offsetX == 0.0f && offsetY == 0.0f;
    offsetX = TowardZero(offsetX, distance);
    offsetY = TowardZero(offsetY, distance);
    return idle;
}

void TrainPart::MoveOneCell(int32_t side)
{
    column += SIDE_DX[side];
    row += SIDE_DY[side];
    // Drawn where it came from; the offset runs back to 0 as it moves.
    offsetX = static_cast<float>(-SIDE_DX[side] * CELL_SIZE);
    offsetY = static_cast<float>(-SIDE_DY[side] * CELL_SIZE);
}

void TrainPart::StepToward(int32_t side)
{
    facing = side;
    MoveOneCell(side);
    history.Append(Vector2(static_cast<float>(column), static_cast<float>(row)));
}

void TrainPart::BackUp()
{
    const int32_t count = history.Count();
    if (count < 2)
        return;
    const Vector2 back = history[count - 2];
    const int32_t side =
        SideToward(static_cast<int32_t>(back.x) - column, static_cast<int32_t>(back.y) - row);
    if (side >= 0)
    {
        MoveOneCell(side);
        facing = OppositeSide(side);
    }
    history.RemoveAt(count - 1);
}
