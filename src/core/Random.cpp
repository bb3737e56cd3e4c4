/*
 * Steps one shared state, wrapping at 32 bits, and returns bits 16 to 30; seed 1 gives 41 first.
 */
#include "core/Random.h"

uint32_t Random::state = 1;

int Random::Next()
{
    state = state * 214013u + 2531011u;
    return static_cast<int>((state >> 16) & 0x7FFF);
}

void Random::Seed(uint32_t seed)
{
    state = seed;
}
