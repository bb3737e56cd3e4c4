#pragma once

#include <cstdint>

// The game's one random sequence: a 32-bit linear congruential generator giving 0..32767.
class Random
{
public:
    static int Next();
    static void Seed(uint32_t seed);

private:
    static uint32_t state;
};
