#pragma once

#include "core/String.h"

class SpriteCollection;

// Writes sprite collections in the .gan format the game reads (the asset builder and the tests use it).
class SpriteCollectionWriter
{
public:
    // 1 when the file was written completely.
    static int WriteFile(const SpriteCollection& collection, const String& path);
};
