#include "assets/FontCache.h"

#include <algorithm>

namespace
{
// The files and the colour in one text; a newline cannot be part of a game path.
String KeyOf(const String& metrics, const String& picture, const Color* color)
{
    String key = metrics + "\n" + picture + "\n";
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
    return Acquire(metrics, picture, &color);
}

const Font* FontCache::Acquire(const String& metrics, const String& picture, const Color* color)
{
    const String key = KeyOf(metrics, picture, color);
    for (Entry& entry : entries)
    {
        if (entry.key == key)
        {
            ++entry.refCount;
            return entry.font.get();
        }
    }
    auto font = std::make_unique<Font>();
    font->LoadMetrics(metrics);
    font->LoadPicture(picture);
    if (color)
        font->SetColor(*color);
    entries.push_back(Entry{key, 1, std::move(font)});
    return entries.back().font.get();
}

int FontCache::Release(const Font* font)
{
    const auto found = std::find_if(entries.begin(), entries.end(),
                                    [font](const Entry& entry) { return font && entry.font.get() == font; });
    if (found == entries.end())
        return 0;
    if (--found->refCount < 1)
        entries.erase(found);
    return 1;
}
