#pragma once

#include "core/Color.h"

class Surface;

// One draw: the source rectangle (sx, sy, w, h) of `source` lands with its top-left at (dx, dy).
struct DrawParams
{
    const Surface* source = nullptr;
    int sx = 0;
    int sy = 0;
    int w = 0;
    int h = 0;
    int dx = 0;
    int dy = 0;
    int useKey = 0; // source pixels equal to key are not drawn
    Color key;
    int useAlpha = 0; // blend with alpha
    float alpha = 1.0f;
};
