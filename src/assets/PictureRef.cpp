/*
 * Ties one reference in the cache to the life of this object. Key and entry are set together on
 * Acquire and dropped together on Release.
 */
#include "assets/PictureRef.h"

#include "assets/PictureCache.h"
#include "assets/PictureEntry.h"

int PictureRef::Acquire(const String& name)
{
    // The old hold goes first, so a sole holder that asks for the same name again loads the file
    // anew.
    if (acquired && Release() == 0)
        return 0;
    if (cache == nullptr || cache->Acquire(name) == 0)
        return 0;
    entry = cache->Find(name);
    key = name;
    acquired = 1;
    return 1;
}

int PictureRef::Release()
{
    if (!acquired)
        return 1;
    if (cache == nullptr)
        return 0;
    cache->Release(key);
    entry = nullptr;
    key.Clear();
    acquired = 0;
    return 1;
}

Surface* PictureRef::GetSurface() const
{
    return acquired && entry != nullptr ? entry->surface.get() : nullptr;
}
