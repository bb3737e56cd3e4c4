/*
 * Joins two neighbouring cells only when each opens toward the other.
 */
#include "play/Board.h"

#include "play/Side.h"

bool Board::Connected(int32_t column, int32_t row, int32_t side) const
{
    // side is checked first because it indexes SIDE_DX and SIDE_DY below.
    if (!Inside(column, row) || side < 0 || side >= SIDE_COUNT)
        return false;
    const int32_t nextColumn = column + SIDE_DX[side];
    const int32_t nextRow = row + SIDE_DY[side];
    if (!Inside(nextColumn, nextRow))
        return false;
    return At(column, row).Open(side) && At(nextColumn, nextRow).Open(OppositeSide(side));
}
