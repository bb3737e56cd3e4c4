/*
 * Shares loaded surfaces by name: Acquire creates an entry or raises its count, and Release lowers
 * the count or deletes the entry. Pointers from Find are therefore good only while a reference is
 * held.
 */
#include "assets/PictureCache.h"

#include "assets/LoadingListener.h"
#include "assets/PictureEntry.h"

// The table holds plain pointers (its values are copied in); the cache owns the entries it creates.
PictureCache::~PictureCache()
{
    for (int32_t i = 0; i < entries.Count(); ++i)
        delete entries.ValueAt(i);
}

int PictureCache::Acquire(const String& name)
{
    if (PictureEntry* entry = Find(name))
    {
        ++entry->refCount;
        return 1;
    }
    PictureEntry* entry = new PictureEntry;
    entry->refCount = 1;
    entries.Add(name, entry);
    // Progress follows the number of entries held, this one included, and is told before the file
    // is loaded: the 50th entry reports 0.4.
    if (listener != nullptr)
        listener->LoadingProgress(static_cast<float>(entries.Count()) * LOAD_PROGRESS_STEP);
    entry->surface = std::make_unique<Surface>();
    // The result is ignored on purpose of the count: the entry stays either way, and FailedNames
    // finds it by its zero width.
    entry->surface->LoadFromFile(name);
    return 1;
}

int PictureCache::Release(const String& name)
{
    PictureEntry* entry = Find(name);
    if (entry == nullptr)
        return 0;
    if (entry->refCount < 2)
    {
        entries.Remove(name);
        delete entry;
    }
    else
    {
        --entry->refCount;
    }
    return 1;
}

std::vector<String> PictureCache::FailedNames() const
{
    std::vector<String> names;
    for (int32_t i = 0; i < entries.Count(); ++i)
    {
        const PictureEntry* entry = entries.ValueAt(i);
        if (!entry->surface || entry->surface->Width() == 0)
            names.push_back(entries.KeyAt(i));
    }
    return names;
}

PictureEntry* PictureCache::Find(const String& name) const
{
    PictureEntry* const* value = entries.Find(name);
    return value != nullptr ? *value : nullptr;
}
