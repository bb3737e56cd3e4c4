/*
 * Clears every field first, so a reused effect keeps nothing of its last run.
 */
#include "play/Effect.h"

void Effect::Start(float x, float y, int32_t effectKind, int32_t shownNumber)
{
    *this = Effect();
    kind = effectKind;
    number = shownNumber;
    position = Vector2(x, y);
    start = position;
}
