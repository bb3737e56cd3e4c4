/*
 * Funnels both public ways of asking for a font into one lookup, keyed by the two paths and the
 * optional colour.
 */
#include "assets/FontCache.h"

#include <memory>

namespace
{
// The files and the colour in one text; a newline cannot be part of a game path.
String KeyOf(const String& metrics, const String& picture, const Color* color)
{
    String key = metrics + "\n" + picture + "\n";
    // Without a colour the key ends at the newline, so an uncoloured font and one explicitly made
    // white are separate entries.
    if (color)
        key += String(static_cast<int32_t>(color->value), 16);
    return key;
}
} // namespace

const Font* FontCache::Acquire(const String& metrics, const String& picture)
{
    return Acquire(metrics, picture, nullptr);
}

const Font* FontCache::Acquire(const String& metrics, const String& picture, Color color)
{
    // Points at this call's own parameter, so the pointer must not be kept.
    return Acquire(metrics, picture, &color);
}

const Font* FontCache::Acquire(const String& metrics, const String& picture, const Color* color)
{
    return fonts.Acquire(KeyOf(metrics, picture, color),
                         [&]
                         {
                             auto font = std::make_unique<Font>();
                             font->LoadMetrics(metrics);
                             font->LoadPicture(picture);
                             // Has to follow LoadPicture, which resets the glyph colour and key
                             // that SetColor matches pixels against.
                             if (color)
                                 font->SetColor(*color);
                             return font;
                         });
}
