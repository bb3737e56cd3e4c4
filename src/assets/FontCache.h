#pragma once

#include "assets/Font.h"
#include "core/Color.h"
#include "core/String.h"

#include <cstdint>
#include <memory>
#include <vector>

// Reads every font once and shares it among the scenes that show it, counting the references, as the picture
// cache does with pictures: the font goes when the last reference is given back. A font is its metrics file,
// its glyph picture and the colour its glyphs were given, if they were.
class FontCache
{
public:
    FontCache() = default;
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    // Takes one reference, reading the files on first use; with a colour the glyphs are given it (SetColor).
    // A font that fails to load stays in the cache as it came out, shared as such. Never null.
    const Font* Acquire(const String& metrics, const String& picture);
    const Font* Acquire(const String& metrics, const String& picture, Color color);
    // Gives one reference back; 0 when the font is not one of the cache's (null included).
    int Release(const Font* font);

    int32_t Count() const { return static_cast<int32_t>(entries.size()); }

private:
    struct Entry
    {
        String key;
        int32_t refCount = 0;
        std::unique_ptr<Font> font;
    };

    const Font* Acquire(const String& metrics, const String& picture, const Color* color);

    std::vector<Entry> entries;
};
