#pragma once

#include "core/Vector2.h"

#include <cstdint>

// What the character is doing; each kind is also its animation in the "CHARACTER" item.
enum CharacterKind : int32_t
{
    CharacterAbsent = 0,
    CharacterArrivingRight = 1,
    CharacterWaitingRight = 2,
    CharacterLeavingRight = 3,
    CharacterArrivingLeft = 4,
    CharacterWaitingLeft = 5,
    CharacterLeavingLeft = 6,
};

// The figure standing at the entry of the next train. Its seven 32-bit fields are its 28 bytes in the
// continue file, in this order.
struct Character
{
    // Arriving at a cell, animation restarted.
    void Place(int32_t arrivingKind, int32_t atColumn, int32_t atRow);
    bool IsWaiting() const { return kind == CharacterWaitingRight || kind == CharacterWaitingLeft; }

    int32_t kind = CharacterAbsent;
    int32_t explicitPosition = 0; // always 0: the character stands at its cell
    int32_t column = 0;
    int32_t row = 0;
    Vector2 position;
    float time = 0.0f;
};

static_assert(sizeof(Character) == 28, "the character is 28 bytes in the continue file");
