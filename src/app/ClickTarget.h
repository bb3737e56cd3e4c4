#pragma once

#include "core/Array.h"
#include "core/Rect.h"
#include "core/String.h"

#include <cstdint>

// A control that would react to a click now (visible, enabled, its scene not fading), as a scene offers it
// to a scripted run: GUI controls by their id, the play scene's buttons by their item name.
struct ClickTarget
{
    // A row of a list: where it is against the list's text area (-1 above it, 0 in sight, 1 below), and the
    // part of it in sight.
    struct Row
    {
        String text;
        int where = 0;
        Rect area;
    };

    int32_t id = 0;
    String name;
    // Screen coordinates, both edges inside.
    Rect area;
    // A list box also offers its rows, and when it can scroll, the buttons that scroll it.
    Array<Row> rows;
    int scrolls = 0;
    Rect scrollUp;
    Rect scrollDown;
};
