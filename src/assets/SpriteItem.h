#pragma once

#include "assets/SpriteAnim.h"
#include "core/Point.h"
#include "core/Rect.h"
#include "core/Vector2.h"

#include <cstdint>
#include <memory>
#include <vector>

class Gf2D;
class PictureCache;
class RecordReader;

// The anims of one named sprite element, drawn together with anim 0 on top. Empty entries keep their index.
class SpriteItem
{
public:
    SpriteItem() = default;
    SpriteItem(const SpriteItem&) = delete;
    SpriteItem& operator=(const SpriteItem&) = delete;

    int SetCache(PictureCache* pictureCache);
    SpriteAnim* GetAnim(int32_t index)
    {
        return index >= 0 && index < Count() ? anims[index].get() : nullptr;
    }
    const SpriteAnim* GetAnim(int32_t index) const
    {
        return index >= 0 && index < Count() ? anims[index].get() : nullptr;
    }
    int32_t Count() const { return static_cast<int32_t>(anims.size()); }

    void Draw(Gf2D& display, const Vector2& base, float time) const;
    // The smallest rectangle around the bounds of every anim that has bounds at that time.
    int GetBounds(Rect& rect, float time) const;
    // The index of the topmost anim hit, or -1.
    int32_t HitTest(const Point& point, const Vector2& base, float time, int mode) const;
    float Duration() const;

    int ReadFromStream(RecordReader& reader);
    void Clear() { anims.clear(); }

    // Building an item in memory (the asset builder, tests). A null anim is an empty entry.
    void AddAnim(std::unique_ptr<SpriteAnim> anim);

private:
    std::vector<std::unique_ptr<SpriteAnim>> anims;
    PictureCache* cache = nullptr;
};
