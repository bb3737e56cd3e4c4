/*
 * Shared single-precision maths constants, vectors and colours, usable in constant expressions.
 */
#pragma once

#include "core/Color.h"
#include "core/Vector2.h"

constexpr float PI = 3.14159274f;
constexpr float SQRT2 = 1.41421354f;
constexpr float SQRT3 = 1.73205078f;
constexpr float INV_PI = 1.0f / PI;
constexpr float INV_TWO_PI = 1.0f / (2.0f * PI);
constexpr float INV_SQRT2 = 1.0f / SQRT2;
constexpr float INV_SQRT3 = 1.0f / SQRT3;
/* The factor approximates 1/180, so 180 degrees come out as about PI; multiplying by RAD_TO_DEG
   goes back. */
constexpr float DEG_TO_RAD = PI * 0.0055555557f;
constexpr float RAD_TO_DEG = 180.0f / PI;

constexpr Vector2 VECTOR_ZERO(0.0f, 0.0f);
constexpr Vector2 VECTOR_ONE(1.0f, 1.0f);

constexpr Color COLOR_BLACK(0, 0, 0);
constexpr Color COLOR_WHITE(255, 255, 255);
constexpr Color COLOR_RED(255, 0, 0);
constexpr Color COLOR_GREEN(0, 255, 0);
constexpr Color COLOR_BLUE(0, 0, 255);
