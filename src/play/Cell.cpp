/*
 * Answers which sides a cell opens to now, and which turns a block kind could allow once rotated.
 */
#include "play/Cell.h"

#include "play/Side.h"

int32_t Cell::Open(int32_t side) const
{
    switch (side)
    {
    case SideUp:
        return openUp;
    case SideDown:
        return openDown;
    case SideRight:
        return openRight;
    case SideLeft:
        return openLeft;
    default:
        return 0;
    }
}

bool Cell::Passes(int32_t kind, int32_t from, int32_t to)
{
    if (from == to)
        return false;
    switch (kind)
    {
    case TWOWAY:
        return to == OppositeSide(from);
    // from and to differ here, and some rotation of a three-way opens both.
    case THREEWAY:
    case FOURWAY:
        return true;
    case CURVEWAY:
        return to != OppositeSide(from);
    default:
        return false;
    }
}
