#pragma once

#include "core/String.h"

class Font;
class Surface;

// Writes fonts in the .vfn format the game reads (the asset builder and the tests use it).
class FontWriter
{
public:
    // The metrics, and with a picture that picture embedded as black and white runs (every pixel that is not
    // black counts as glyph). Without one the file ends after a 0 x 0 size and the game loads the glyph
    // picture from its own file. 1 when the file was written completely.
    static int WriteFile(const Font& font, const String& path, const Surface* embedded);
};
