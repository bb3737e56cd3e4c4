#pragma once

#include "assets/Font.h"
#include "assets/PictureCache.h"
#include "assets/SpriteCollection.h"

// The toolkit's shared resources: four fonts that share one set of metrics, and the collection of default
// frames that controls without pictures of their own are painted with. The game makes one when it sets up;
// while it exists the controls find it through Current().
class Toolkit
{
public:
    static constexpr int FONT_NORMAL = 0;
    static constexpr int FONT_SELECTED = 1;
    static constexpr int FONT_DISABLED = 2;
    static constexpr int FONT_HOVER = 3;
    static constexpr int FONT_COUNT = 4;

    Toolkit();
    ~Toolkit();
    Toolkit(const Toolkit&) = delete;
    Toolkit& operator=(const Toolkit&) = delete;

    // The one the controls use, or null.
    static Toolkit* Current();

    // Reads "UIK\Data\UIK.gan" and the four fonts. 1 when all of them loaded; whatever failed is logged
    // and stays empty, and the controls draw without it.
    int Load();

    // Null outside 0 .. FONT_COUNT - 1.
    Font* GetFont(int index);
    const Font* GetFont(int index) const;
    SpriteCollection& GetCollection() { return collection; }
    PictureCache& GetCache() { return cache; }

    // Lookups through the current toolkit; null without one.
    static const Font* CurrentFont(int index);
    static const Sprite* DefaultSprite(const char* name);

private:
    // Declared first so that it outlives the collection, whose pictures it holds.
    PictureCache cache;
    SpriteCollection collection;
    Font fonts[FONT_COUNT];
};
