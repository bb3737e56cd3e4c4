#pragma once

#include "assets/CountedCache.h"
#include "assets/Font.h"
#include "core/Color.h"
#include "core/String.h"

#include <cstdint>

// Reads every font once and shares it among the scenes that show it, counting the references, as the picture
// cache does with pictures: the font goes when the last reference is given back. A font is its metrics file,
// its glyph picture and the colour its glyphs were given, if they were.
class FontCache
{
public:
    // Takes one reference, reading the files on first use; with a colour the glyphs are given it (SetColor).
    // A font that fails to load stays in the cache as it came out, shared as such. Never null.
    const Font* Acquire(const String& metrics, const String& picture);
    const Font* Acquire(const String& metrics, const String& picture, Color color);
    // Gives one reference back; 0 when the font is not one of the cache's (null included).
    int Release(const Font* font) { return fonts.Release(font); }

    int32_t Count() const { return fonts.Count(); }

private:
    const Font* Acquire(const String& metrics, const String& picture, const Color* color);

    CountedCache<Font> fonts;
};
