/*
 * Loads the interface's fonts and default sprites and hands them out through one current instance.
 * The constructor registers the toolkit, Load fills it, and the static lookups return null while
 * none is registered.
 */
#include "ui/Toolkit.h"

#include "core/Log.h"

namespace
{
// Not owned: set by the constructor, cleared by the destructor.
Toolkit* current = nullptr;

const char* const METRICS_PATH = "UIK\\Data\\Tahoma_16.vfn";
const char* const COLLECTION_PATH = "UIK\\Data\\UIK.gan";
// By font index: normal, selected (and shadow), disabled, under the mouse.
const char* const PICTURE_PATHS[Toolkit::FONT_COUNT] = {
    "UIK\\Data\\Tahoma_16.gif",
    "UIK\\Data\\Tahoma_16W.gif",
    "UIK\\Data\\Tahoma_16B.gif",
    "UIK\\Data\\Tahoma_16Blue.gif",
};
} // namespace

Toolkit::Toolkit()
{
    collection.SetCache(&cache);
    current = this;
}

Toolkit::~Toolkit()
{
    // When a second toolkit has taken over, the end of the first must leave that one registered.
    if (current == this)
        current = nullptr;
}

Toolkit* Toolkit::Current()
{
    return current;
}

int Toolkit::Load()
{
    int loaded = collection.LoadFromFile(COLLECTION_PATH);
    for (int i = 0; i < FONT_COUNT; ++i)
    {
        if (!fonts[i].LoadMetrics(METRICS_PATH))
        {
            // A corrupt file has logged itself already.
            if (fonts[i].LastError().IsEmpty())
                WriteLog(String("Can't open file in Toolkit::Load:") + METRICS_PATH);
            loaded = 0;
            // One failed font does not stop the rest, though it skips its own picture.
            continue;
        }
        fonts[i].LoadPicture(PICTURE_PATHS[i]);
        // A zero width is the sign of a failed picture, as LoadPicture's result is not used.
        if (fonts[i].GetPicture().Width() == 0)
        {
            WriteLog(String("Error : Can't load font picture in Toolkit::Load:") + PICTURE_PATHS[i]);
            loaded = 0;
        }
    }
    return loaded;
}

Font* Toolkit::GetFont(int index)
{
    return index >= 0 && index < FONT_COUNT ? &fonts[index] : nullptr;
}

const Font* Toolkit::GetFont(int index) const
{
    return index >= 0 && index < FONT_COUNT ? &fonts[index] : nullptr;
}

const Font* Toolkit::CurrentFont(int index)
{
    return current ? current->GetFont(index) : nullptr;
}

const Sprite* Toolkit::DefaultSprite(const char* name)
{
    return current ? current->collection.FindSprite(name) : nullptr;
}
