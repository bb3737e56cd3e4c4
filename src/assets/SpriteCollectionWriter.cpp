/*
 * Writes the shared header, the entry count and then a 0 or 1 flag per entry, with the sprite's
 * record after each 1, so empty entries keep their index when read back.
 */
#include "assets/SpriteCollectionWriter.h"

#include "assets/RecordWriter.h"
#include "assets/SpriteCollection.h"
#include "assets/SpriteWriter.h"
#include "core/FileWriteStream.h"

int SpriteCollectionWriter::WriteFile(const SpriteCollection& collection, const String& path)
{
    FileWriteStream stream;
    if (!stream.Open(path.CStr(), 0x100000, 0))
        return 0;
    RecordWriter writer(stream);
    SpriteWriter::WriteHeader(writer, "VORTANE_SPRITECOLLECTION");
    writer.WriteInt(collection.Count());
    for (int32_t i = 0; i < collection.Count(); ++i)
    {
        const Sprite* sprite = collection.GetSprite(i);
        writer.WriteInt(sprite != nullptr);
        if (sprite != nullptr)
            SpriteWriter::WriteSprite(writer, *sprite);
    }
    // Close runs first, so the file is closed even when a write failed.
    return stream.Close() && writer.IsGood();
}
