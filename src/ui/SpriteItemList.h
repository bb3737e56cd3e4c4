#pragma once

#include "core/Array.h"
#include "ui/ItemList.h"

// The list box's rows: a picture skin (SpriteItem 0 of the frame, whose anims also lay out the list box),
// a text area of its own, and an optional picture per row.
class SpriteItemList : public ItemList
{
public:
    SpriteItemList() = default;

    int HitTest(const Point& local) const override;
    // Draws SpriteAnim 4 of the frame's SpriteItem 0 (the whole list box), or SpriteAnim 0 when the item
    // has fewer than five.
    void DrawFrame(Gf2D& display, const Sprite* sprite, int left, int top, int right, int bottom,
                   float frameTime, int adjust) override;
    Rect GetTextArea() const override;

    virtual void SetTextArea(const Rect& area);

    // index is 0 .. Count() (the callers check it). Pictures are not owned.
    void InsertPicture(int32_t index, const Sprite* picture) { pictures.Insert(index, picture); }
    void RemovePicture(int32_t index) { pictures.RemoveAt(index); }
    const Vector2& GetMaxPictureSize() const { return maxPictureSize; }
    void SetMaxPictureSize(const Vector2& size) { maxPictureSize = size; }
    void SetTextStyle(int flags) { textStyle = flags; }

protected:
    const Sprite* GetItemPicture(int32_t index) const override;
    int GetTextStyle() const override;

    Rect textArea;
    Array<const Sprite*> pictures;
    Vector2 maxPictureSize;
    int textStyle = STYLE_CENTRED;
};
