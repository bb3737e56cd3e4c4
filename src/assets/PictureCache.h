#pragma once

#include "core/SortedTable.h"
#include "core/String.h"

#include <cstdint>
#include <vector>

class LoadingListener;
struct PictureEntry;

// Each new picture file tells the listener this much more progress: 125 pictures fill the bar.
constexpr float LOAD_PROGRESS_STEP = 0.008f;

// Loads every picture file once and shares its surface among all sprite pictures that name it, counting the
// references; the surface goes when the last reference is given back. Names are keys exactly as spelled.
class PictureCache
{
public:
    PictureCache() = default;
    PictureCache(const PictureCache&) = delete;
    PictureCache& operator=(const PictureCache&) = delete;
    virtual ~PictureCache();

    // Takes one reference, loading the file on first use. A file that fails to load stays in the cache as an
    // empty surface, shared as such. Returns 1.
    int Acquire(const String& name);
    // Gives one reference back; 0 when the name is not in the cache.
    int Release(const String& name);
    PictureEntry* Find(const String& name) const;
    void SetListener(LoadingListener* progressListener) { listener = progressListener; }

    int32_t Count() const { return entries.Count(); }
    // The names of the pictures that did not load (the ones shared as empty surfaces), in name order.
    std::vector<String> FailedNames() const;

private:
    SortedTable<PictureEntry*> entries;
    LoadingListener* listener = nullptr;
};
