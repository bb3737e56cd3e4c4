#pragma once

#include "play/Cell.h"

#include <cstdint>

constexpr int32_t BOARD_COLUMNS = 8;
constexpr int32_t BOARD_ROWS = 6;
constexpr int32_t BOARD_CELLS = BOARD_COLUMNS * BOARD_ROWS;
constexpr int32_t CELL_SIZE = 64;

// The 8 x 6 cells, stored column by column (all rows of column 0 first), the order of the continue file.
class Board
{
public:
    static constexpr bool Inside(int32_t column, int32_t row)
    {
        return column >= 0 && column < BOARD_COLUMNS && row >= 0 && row < BOARD_ROWS;
    }
    static constexpr int32_t Index(int32_t column, int32_t row) { return column * BOARD_ROWS + row; }

    Cell& At(int32_t column, int32_t row) { return cells[Index(column, row)]; }
    const Cell& At(int32_t column, int32_t row) const { return cells[Index(column, row)]; }
    Cell& operator[](int32_t index) { return cells[index]; }
    const Cell& operator[](int32_t index) const { return cells[index]; }

    // Whether the cell at (column, row) and its neighbour across `side` are both on the board and open
    // toward each other.
    bool Connected(int32_t column, int32_t row, int32_t side) const;

    Cell cells[BOARD_CELLS];
};
