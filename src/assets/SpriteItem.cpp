/*
 * Treats a stack of anims as one element: drawing, bounds, hit tests and duration combine the
 * results of the entries that are not empty. Index order is depth order with 0 in front, so Draw
 * and HitTest walk the list in opposite directions. The cache, once set, goes to the anims present
 * and to those added or read later.
 */
#include "assets/SpriteItem.h"

#include "assets/RecordReader.h"

#include <algorithm>

int SpriteItem::SetCache(PictureCache* pictureCache)
{
    if (cache != nullptr)
        return 1;
    if (pictureCache == nullptr)
        return 0;
    cache = pictureCache;
    for (const auto& anim : anims)
        if (anim)
            anim->SetCache(cache);
    return 1;
}

void SpriteItem::Draw(Gf2D& display, const Vector2& base, float time) const
{
    for (int32_t i = Count() - 1; i >= 0; --i)
        if (anims[i])
            anims[i]->Draw(display, base, time);
}

int SpriteItem::GetBounds(Rect& rect, float time) const
{
    int found = 0;
    for (const auto& anim : anims)
    {
        Rect bounds;
        if (!anim || !anim->GetBounds(bounds, time))
            continue;
        // The first bounds replace whatever the caller left in rect; starting from its old values
        // could enlarge the result. With no bounds at all, rect stays untouched and 0 is returned.
        if (!found)
        {
            rect = bounds;
            found = 1;
            continue;
        }
        rect.left = std::min(rect.left, bounds.left);
        rect.top = std::min(rect.top, bounds.top);
        rect.right = std::max(rect.right, bounds.right);
        rect.bottom = std::max(rect.bottom, bounds.bottom);
    }
    return found;
}

int32_t SpriteItem::HitTest(const Point& point, const Vector2& base, float time, int mode) const
{
    for (int32_t i = 0; i < Count(); ++i)
        if (anims[i] && anims[i]->HitTest(point, base, time, mode))
            return i;
    return -1;
}

float SpriteItem::Duration() const
{
    float longest = 0.0f;
    bool any = false;
    for (const auto& anim : anims)
    {
        if (!anim)
            continue;
        // Seeded from the first anim rather than from 0: durations of -1 and -3 would give -1,
        // while an item without anims gives 0.
        longest = any ? std::max(longest, anim->Duration()) : anim->Duration();
        any = true;
    }
    return longest;
}

void SpriteItem::AddAnim(std::unique_ptr<SpriteAnim> anim)
{
    if (anim)
        anim->SetCache(cache);
    anims.push_back(std::move(anim));
}

int SpriteItem::ReadFromStream(RecordReader& reader)
{
    Clear();
    // A failure leaves the anims read before it in the list; nothing is cleared here.
    return reader.ReadFlaggedList([this] { anims.push_back(nullptr); },
                                  [this, &reader]
                                  {
                                      auto anim = std::make_unique<SpriteAnim>();
                                      anim->SetCache(cache);
                                      if (!anim->ReadFromStream(reader))
                                          return false;
                                      anims.push_back(std::move(anim));
                                      return true;
                                  })
               ? 1
               : 0;
}
