#pragma once

#include "graphics/Surface.h"

#include <cstdint>
#include <memory>

// One picture file in the cache: the loaded surface and how many pictures share it.
struct PictureEntry
{
    int32_t refCount = 0;
    std::unique_ptr<Surface> surface;
};
