#pragma once

#include "core/String.h"
#include "ui/Form.h"

#include <cstdint>

class ScrollBar;
class Sprite;
class SpriteAnim;
class SpriteCollection;
class SpriteItemList;

// A list of text items (each may have a picture) with a scroll bar, skinned from one sprite collection:
//   0 the list's frame and the layout, 1 the track, 2 3 4 the thumb, 5 6 7 the up button, 8 9 10 the down
//   button (normal, hover, pressed), 12 the list's disabled frame.
// SpriteItem 0 of sprite 0 lays the list box out with five anims: 0 the up button, 1 the down button,
// 2 the track, 3 the text area, 4 the whole list box, all relative to the list box's top-left corner.
// The rows scroll one pixel per scroll position. A press on a row reports EVENT_SELECT with the list box's
// id to its listener.
class ListBox : public Form
{
public:
    static constexpr int32_t ITEM_LIST_ID = 0x10001;
    static constexpr int32_t SCROLL_BAR_ID = 0x20001;

    ListBox();

    int OnEvent(int32_t controlId, int code, int px, int py) override;
    // The rows' text style; the list box's own style stays.
    void SetStyle(int flags) override;
    // The scroll bar follows.
    void SetEnabled(int flag) override;
    // The list box itself with its rows and scroll buttons; its parts are not offered on their own.
    void ListClickTargets(Array<ClickTarget>& targets) const override;
    // 0 when the skin lacks the five layout anims; then nothing changes.
    virtual int Layout();
    // The position becomes the top-left corner of the anim's bounds; nothing for a missing anim.
    virtual void SetPositionFrom(const SpriteAnim* anim);
    // Not owned; it must outlive the list box.
    virtual void SetSkin(const SpriteCollection* collection);

    // Pictures are not owned. 0 for an index outside 0 .. count.
    int AddItem(const String& text, const Sprite* picture);
    int InsertItem(const String& text, int32_t index, const Sprite* picture);
    // Clears the selection. 0 for an index outside the items.
    int RemoveItem(int32_t index);
    // Empty for an index outside the items.
    String GetItemText(int32_t index) const;
    int32_t GetItemCount() const;
    int32_t GetSelection() const;
    // An index outside the items clears the selection.
    void SetSelection(int32_t index);
    // Scrolls as little as puts the whole row in sight; nothing for an index outside the items.
    void ShowItem(int32_t index);
    // The first row in sight (-1 without rows) and how many rows show, wholly or in part.
    int32_t GetFirstVisibleItem() const;
    int32_t GetVisibleItemCount() const;

    SpriteItemList* GetItemList() const { return itemList; }
    ScrollBar* GetScrollBar() const { return scrollBar; }

private:
    // The scroll bar's range is how far the rows reach below the text area; rows scrolled beyond a shorter
    // range come back to its end.
    void UpdateRange();
    // The rows stand where the scroll bar's position says.
    void FollowScrollBar();
    // A taller picture raises every row to its height.
    void TakePictureSize(const Sprite* picture);

    const Sprite* skin = nullptr;
    SpriteItemList* itemList = nullptr;
    ScrollBar* scrollBar = nullptr;
};
