#include "play/Effect.h"

void Effect::Start(float x, float y, int32_t effectKind)
{
    *this = Effect();
    kind = effectKind;
    position = Vector2(x, y);
    start = position;
}
