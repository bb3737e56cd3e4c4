#pragma once

#include <cstdint>

enum BlockKind : int32_t
{
    TWOWAY = 0,
    THREEWAY = 1,
    FOURWAY = 2,
    CURVEWAY = 3,
};

enum CellMark : int32_t
{
    MarkUnlit = 0,
    MarkLit = 1,
    MarkClaimed = 2,
};

enum ItemKind : int32_t
{
    ItemNone = 0,
    ItemCoin100 = 1,
    ItemCoin200 = 2,
    ItemObstacle = 3,
    ItemTimeBonus = 4,
    ItemBomb = 5,
};

constexpr int32_t BLOCK_KIND_COUNT = 4;

// One square of the board. The sixteen 32-bit fields are also the cell's 64 bytes in the continue file,
// in this order, so nothing may be added, removed or reordered.
struct Cell
{
    int32_t kind = TWOWAY;
    int32_t rotation = 0;
    int32_t mark = MarkUnlit;
    int32_t item = ItemNone;
    float offsetX = 0.0f;
    float offsetY = 0.0f;
    float angle = 0.0f; // degrees of the running quarter turn still to go
    float animTime = 0.0f;
    int32_t openUp = 0;
    int32_t openDown = 0;
    int32_t openRight = 0;
    int32_t openLeft = 0;
    int32_t visited = 0;
    int32_t removed = 0;
    int32_t rotating = 0;
    int32_t settled = 0;

    void Clear() { *this = Cell(); }
    // The opening toward a side (Side); 0 for anything else.
    int32_t Open(int32_t side) const;
    // Whether some rotation of a block of this kind lets a train in through side `from` and out through `to`.
    static bool Passes(int32_t kind, int32_t from, int32_t to);
};

static_assert(sizeof(Cell) == 64, "a cell is 64 bytes in the continue file");
