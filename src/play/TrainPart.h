#pragma once

#include "core/Array.h"
#include "core/Vector2.h"

#include <cstdint>

// The locomotive or one of its two bogies. A part stands in (or is moving into) one cell, which may lie
// off the board, and is drawn offset from it by up to one cell while it moves.
class TrainPart
{
public:
    // Moves both offsets toward 0 by `distance` pixels, stopping exactly at 0. Returns whether the part was
    // already standing still before the call.
    bool Approach(float distance);
    // One cell forward through `side`: the part faces that way and starts drawn where it came from.
    void StepToward(int32_t side);
    // Back to the cell entered before the newest one, facing away from the movement; needs two history
    // entries.
    void BackUp();

    int32_t kind = 0; // 0 locomotive, 1 bogie
    int32_t facing = 0;
    int32_t column = 0;
    int32_t row = 0;
    float offsetX = 0.0f;
    float offsetY = 0.0f;
    Array<Vector2> history; // cells entered by forward steps, newest last

private:
    void MoveOneCell(int32_t side);
};
