#pragma once

#include <cstdint>

// The four sides of a cell, as the route search and the train use them. Rows grow downward.
enum Side : int32_t
{
    SideUp = 0,
    SideDown = 1,
    SideRight = 2,
    SideLeft = 3,
};

constexpr int32_t SIDE_COUNT = 4;
constexpr int32_t SIDE_DX[SIDE_COUNT] = {0, 0, 1, -1};
constexpr int32_t SIDE_DY[SIDE_COUNT] = {-1, 1, 0, 0};

constexpr int32_t OppositeSide(int32_t side)
{
    return side ^ 1;
}

// The side across which a cell (dx, dy) away lies, or -1 when it is not a neighbour.
constexpr int32_t SideToward(int32_t dx, int32_t dy)
{
    for (int32_t side = 0; side < SIDE_COUNT; ++side)
        if (SIDE_DX[side] == dx && SIDE_DY[side] == dy)
            return side;
    return -1;
}
