#pragma once

#include "assets/Sprite.h"
#include "assets/SpriteObj.h"
#include "core/String.h"

#include <cstdint>
#include <memory>
#include <vector>

class PictureCache;
class RecordReader;

// The sprites of one .gan file in file order, found by name. Empty entries keep their index.
class SpriteCollection : public SpriteObj
{
public:
    SpriteCollection() = default;

    int SetCache(PictureCache* pictureCache);
    int ReadRecord(RecordReader& reader) override;
    void Clear() { sprites.clear(); }

    Sprite* GetSprite(int32_t index)
    {
        return index >= 0 && index < Count() ? sprites[index].get() : nullptr;
    }
    const Sprite* GetSprite(int32_t index) const
    {
        return index >= 0 && index < Count() ? sprites[index].get() : nullptr;
    }
    // The first sprite whose stored name equals the upper-case copy of name (stored names are compared as
    // stored), or -1.
    int32_t IndexOf(const String& spriteName) const;
    Sprite* FindSprite(const String& spriteName) { return GetSprite(IndexOf(spriteName)); }
    const Sprite* FindSprite(const String& spriteName) const { return GetSprite(IndexOf(spriteName)); }
    int32_t Count() const { return static_cast<int32_t>(sprites.size()); }

    // Building a collection in memory (the asset builder, tests). A null sprite is an empty entry.
    void Add(std::unique_ptr<Sprite> sprite);

protected:
    const char* HeaderText() const override { return "VORTANE_SPRITECOLLECTION"; }
    const char* ClassName() const override { return "SpriteCollection"; }

private:
    std::vector<std::unique_ptr<Sprite>> sprites;
    PictureCache* cache = nullptr;
};
