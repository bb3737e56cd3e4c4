#pragma once

#include "core/String.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

// Things made once per key and shared, counting the references: a thing goes with its last reference. The
// font and layout caches keep theirs so; they hold a few each, found by a walk along the list.
template <typename T> class CountedCache
{
public:
    CountedCache() = default;
    CountedCache(const CountedCache&) = delete;
    CountedCache& operator=(const CountedCache&) = delete;

    // One reference to the thing under key, made by make() (a std::unique_ptr<T>, never null) on first use.
    template <typename Make> T* Acquire(const String& key, Make make)
    {
        for (Entry& entry : entries)
        {
            if (entry.key == key)
            {
                ++entry.refCount;
                return entry.thing.get();
            }
        }
        entries.push_back(Entry{key, 1, make()});
        return entries.back().thing.get();
    }

    // Gives one reference back; 0 when the thing is not one of the cache's (null included).
    int Release(const T* thing)
    {
        const auto found =
            std::find_if(entries.begin(), entries.end(),
                         [thing](const Entry& entry) { return thing && entry.thing.get() == thing; });
        if (found == entries.end())
            return 0;
        if (--found->refCount < 1)
            entries.erase(found);
        return 1;
    }

    int32_t Count() const { return static_cast<int32_t>(entries.size()); }

private:
    struct Entry
    {
        String key;
        int32_t refCount = 0;
        std::unique_ptr<T> thing;
    };

    std::vector<Entry> entries;
};
