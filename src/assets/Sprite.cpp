/*
 * Keeps items in file order and finds them by upper-case name. The items vector owns them, the
 * table holds plain pointers to them, and itemNames runs parallel to items, so Add and Clear must
 * change all three together.
 */
#include "assets/Sprite.h"

#include "assets/RecordReader.h"

int Sprite::SetCache(PictureCache* pictureCache)
{
    // The first cache stays; later calls change nothing and still return 1.
    if (cache != nullptr)
        return 1;
    if (pictureCache == nullptr)
        return 0;
    cache = pictureCache;
    for (const auto& item : items)
        item->SetCache(cache);
    return 1;
}

int Sprite::Add(const String& itemName, std::unique_ptr<SpriteItem> item)
{
    if (!item)
        return 0;
    item->SetCache(cache);
    const String key = itemName.UpperCopy();
    // The table can refuse the key, so it is asked before the two lists grow.
    if (!table.Add(key, item.get()))
        return 0;
    itemNames.Append(key);
    items.push_back(std::move(item));
    return 1;
}

SpriteItem* Sprite::Find(const String& itemName)
{
    SpriteItem** item = table.Find(itemName.UpperCopy());
    return item != nullptr ? *item : nullptr;
}

const SpriteItem* Sprite::Find(const String& itemName) const
{
    SpriteItem* const* item = table.Find(itemName.UpperCopy());
    return item != nullptr ? *item : nullptr;
}

void Sprite::Clear()
{
    table.Clear();
    items.clear();
    itemNames.Clear();
    name.Clear();
}

int Sprite::ReadRecord(RecordReader& reader)
{
    Clear();
    int32_t count = 0;
    // Each item takes at least its name length and its anim count.
    if (!reader.ReadString(name) || !reader.ReadCount(count, 8))
    {
        Clear();
        return 0;
    }
    for (int32_t i = 0; i < count; ++i)
    {
        String itemName;
        auto item = std::make_unique<SpriteItem>();
        item->SetCache(cache);
        if (!reader.ReadString(itemName) || !item->ReadFromStream(reader))
        {
            Clear();
            return 0;
        }
        // A refused duplicate does not fail the load, so Count can end up below the count in the
        // file.
        Add(itemName, std::move(item));
    }
    return 1;
}
