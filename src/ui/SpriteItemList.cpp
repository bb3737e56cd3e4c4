/*
 * Skins a list with a frame picture and answers for its text area, text style and row pictures
 * from stored values. Hit testing uses the whole item, while drawing picks one anim out of it.
 */
#include "ui/SpriteItemList.h"

#include "assets/SpriteItem.h"
#include "ui/SpriteFace.h"

namespace
{
constexpr int32_t WHOLE_LIST_ANIM = 4;
} // namespace

int SpriteItemList::HitTest(const Point& local) const
{
    const int hit = SpriteFace::HitTest(normalFrame, local, time);
    return hit >= 0 ? hit : ItemList::HitTest(local);
}

void SpriteItemList::DrawFrame(Gf2D& display, const Sprite* sprite, int left, int top, int, int,
                               float frameTime, int)
{
    const SpriteItem* picture = SpriteFace::Picture(sprite);
    if (!picture)
        return;
    // Five anims give number 4, four give number 0.
    const SpriteAnim* whole = picture->GetAnim(picture->Count() > WHOLE_LIST_ANIM ? WHOLE_LIST_ANIM : 0);
    if (whole)
        whole->Draw(display, Vector2(static_cast<float>(left), static_cast<float>(top)), frameTime);
}

Rect SpriteItemList::GetTextArea() const
{
    return textArea;
}

void SpriteItemList::SetTextArea(const Rect& area)
{
    textArea = area;
}

const Sprite* SpriteItemList::GetItemPicture(int32_t index) const
{
    // A row past the stored pictures gets null instead of a read outside the array.
    return index >= 0 && index < pictures.Count() ? pictures[index] : nullptr;
}

int SpriteItemList::GetTextStyle() const
{
    return textStyle;
}
