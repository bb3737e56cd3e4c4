/*
 * Resets the character onto a cell; column and row locate it, while position is set to (-1, -1).
 */
#include "play/Character.h"

void Character::Place(int32_t arrivingKind, int32_t atColumn, int32_t atRow)
{
    kind = arrivingKind;
    explicitPosition = 0;
    column = atColumn;
    row = atRow;
    position = Vector2(-1.0f, -1.0f);
    time = 0.0f;
}
