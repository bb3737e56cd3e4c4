#pragma once

#include "core/Rect.h"
#include "core/String.h"

#include <cstdint>

// A control that would react to a click now (visible, enabled, its scene not fading), as a scene offers it
// to a scripted run: GUI controls by their id, the play scene's buttons by their item name.
struct ClickTarget
{
    int32_t id = 0;
    String name;
    // Screen coordinates, both edges inside.
    Rect area;
};
