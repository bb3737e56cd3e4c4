#pragma once

#include "assets/SpriteItem.h"
#include "assets/SpriteObj.h"
#include "core/Array.h"
#include "core/SortedTable.h"
#include "core/String.h"

#include <cstdint>
#include <memory>
#include <vector>

class PictureCache;
class RecordReader;

// A named table of items, found by their upper-case names; a .spr file holds one.
class Sprite : public SpriteObj
{
public:
    Sprite() = default;

    int SetCache(PictureCache* pictureCache);
    int ReadRecord(RecordReader& reader) override;

    // Keyed by the upper-case copy of name; refused (0, and the item is dropped) when the key is taken.
    int Add(const String& itemName, std::unique_ptr<SpriteItem> item);
    SpriteItem* Find(const String& itemName);
    const SpriteItem* Find(const String& itemName) const;
    SpriteItem* GetItem(int32_t index)
    {
        return index >= 0 && index < Count() ? items[index].get() : nullptr;
    }
    const SpriteItem* GetItem(int32_t index) const
    {
        return index >= 0 && index < Count() ? items[index].get() : nullptr;
    }
    // The upper-case key of the item at index, in file order.
    const String& ItemName(int32_t index) const { return itemNames[index]; }
    int32_t Count() const { return static_cast<int32_t>(items.size()); }
    void Clear();

    const String& Name() const { return name; }
    void SetName(const String& text) { name = text; }

protected:
    const char* HeaderText() const override { return "VORTANE_SPRITE"; }
    const char* ClassName() const override { return "Sprite"; }

private:
    String name;
    SortedTable<SpriteItem*> table;
    std::vector<std::unique_ptr<SpriteItem>> items;
    Array<String> itemNames;
    PictureCache* cache = nullptr;
};
