#pragma once

#include "core/String.h"

class PictureCache;
class Surface;
struct PictureEntry;

// One sprite picture's counted hold on a picture file in the cache.
class PictureRef
{
public:
    explicit PictureRef(PictureCache* cache) : cache(cache) {}
    PictureRef(const PictureRef&) = delete;
    PictureRef& operator=(const PictureRef&) = delete;
    ~PictureRef() { Release(); }

    // Gives back what it held, then takes a reference to name; 0 without a cache.
    int Acquire(const String& name);
    // 1 when nothing was held; 0 without a cache.
    int Release();
    Surface* GetSurface() const;

    int IsAcquired() const { return acquired; }
    const String& Key() const { return key; }

private:
    PictureCache* cache;
    int acquired = 0;
    PictureEntry* entry = nullptr;
    String key;
};
