#pragma once

#include "core/String.h"

class RecordWriter;
class Sprite;
class SpriteAnim;
class SpriteItem;
class SpritePicture;

// Writes sprites in the .spr format the game reads (the asset builder and the tests use it; the game never
// writes sprites). Items are written under their upper-case keys.
class SpriteWriter
{
public:
    // 1 when the file was written completely.
    static int WriteFile(const Sprite& sprite, const String& path);

    // The header length, header text and version that begin every sprite and collection file.
    static void WriteHeader(RecordWriter& writer, const char* headerText);
    static void WriteSprite(RecordWriter& writer, const Sprite& sprite);
    static void WriteItem(RecordWriter& writer, const SpriteItem& item);
    static void WriteAnim(RecordWriter& writer, const SpriteAnim& anim);
    static void WritePicture(RecordWriter& writer, const SpritePicture& picture);
};
