#pragma once

#include "assets/CountedCache.h"
#include "core/String.h"

#include <cstdint>
#include <memory>

class PictureCache;

// Reads every sprite file (Layout = Sprite) or collection (Layout = SpriteCollection) once and shares it
// among the scenes that show it, counting the references as the picture cache does: the layout goes, and
// gives its pictures back, with its last reference. A file that fails to load is shared as its load left the
// layout (empty). Keys are paths exactly as spelled.
template <typename Layout> class LayoutCache
{
public:
    explicit LayoutCache(PictureCache& pictures) : pictures(pictures) {}

    // Takes one reference, reading the file (through the picture cache) on first use. Never null.
    const Layout* Acquire(const String& path)
    {
        return layouts.Acquire(path,
                               [&]
                               {
                                   auto layout = std::make_unique<Layout>();
                                   layout->SetCache(&pictures);
                                   layout->LoadFromFile(path);
                                   return layout;
                               });
    }
    // Gives one reference back; 0 when the layout is not one of the cache's (null included).
    int Release(const Layout* layout) { return layouts.Release(layout); }

    int32_t Count() const { return layouts.Count(); }

private:
    PictureCache& pictures;
    CountedCache<Layout> layouts;
};
