#pragma once

#include "core/Vector2.h"

#include <cstdint>

// Kinds of the short visual effects; each is also its animation in the "EFFECT" item.
enum EffectKind : int32_t
{
    EffectBomb = 0,
    EffectTrainStep = 1,
    EffectCoin100 = 2,
    EffectCoin200 = 4,
    EffectCharacterArrives = 6,
    EffectCharacterLeaves = 7,
    EffectTimeBonus = 8,
    EffectObstacleDestroyed = 9,
    EffectBombClaims = 10,
    EffectCombo = 12,
    EffectComboAnchor = 13,
    EffectRemovedStage0 = 14,
    EffectRemovedStage1 = 15,
    EffectRemovedStage2 = 16,
};

constexpr int32_t EFFECT_KIND_COUNT = 17;

// A running effect: nine 32-bit values, and the number it shows. The game creates every effect inactive and
// motionless.
struct Effect
{
    void Start(float x, float y, int32_t effectKind, int32_t shownNumber = 0);

    int32_t active = 0;
    int32_t kind = 0;
    Vector2 position; // the drawing anchor
    Vector2 start;
    float velocityX = 0.0f;
    float velocityY = 0.0f;
    float time = 0.0f;
    int32_t number = 0; // the combo banner's combo, kept from the run that raised it
};
