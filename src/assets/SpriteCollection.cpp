/*
 * Fills an ordered list of sprites from a record or by Add and finds them by name. The picture
 * cache is accepted once: sprites already listed get it then, later ones as they arrive. Reading
 * replaces the old list and ends either complete or empty.
 */
#include "assets/SpriteCollection.h"

#include "assets/RecordReader.h"

int SpriteCollection::SetCache(PictureCache* pictureCache)
{
    if (cache != nullptr)
        return 1;
    if (pictureCache == nullptr)
        return 0;
    cache = pictureCache;
    for (const auto& sprite : sprites)
        if (sprite)
            sprite->SetCache(cache);
    return 1;
}

int32_t SpriteCollection::IndexOf(const String& spriteName) const
{
    const String key = spriteName.UpperCopy();
    for (int32_t i = 0; i < Count(); ++i)
        if (sprites[i] && sprites[i]->Name() == key)
            return i;
    return -1;
}

void SpriteCollection::Add(std::unique_ptr<Sprite> sprite)
{
    if (sprite)
        sprite->SetCache(cache);
    sprites.push_back(std::move(sprite));
}

int SpriteCollection::ReadRecord(RecordReader& reader)
{
    Clear();
    const bool read = reader.ReadFlaggedList([this] { sprites.push_back(nullptr); },
                                             [this, &reader]
                                             {
                                                 auto sprite = std::make_unique<Sprite>();
                                                 // Handed over before the read, because pictures are
                                                 // taken from the cache while their records are read;
                                                 // without one they keep only their names.
                                                 sprite->SetCache(cache);
                                                 if (!sprite->ReadRecord(reader))
                                                     return false;
                                                 sprites.push_back(std::move(sprite));
                                                 return true;
                                             });
    // Sprites read before the corrupt entry are already in the list, so they are dropped here.
    if (!read)
        Clear();
    return read ? 1 : 0;
}
