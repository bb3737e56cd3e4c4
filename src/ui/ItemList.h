#pragma once

#include "core/Array.h"
#include "core/Color.h"
#include "ui/Control.h"

#include <cstdint>

class Sprite;

// A vertical list of text rows in a text area: a press selects the row under the pointer, the row under the
// mouse is highlighted, and the rows scroll up by whole pixels.
class ItemList : public Control
{
public:
    ItemList() = default;

    void Update(float dt, InputState& input, int& handled, const Vector2& origin) override;
    void Paint(Gf2D& display) override;

    // Null takes the toolkit's "LIST_001_N" and "LIST_001_D". Not owned.
    virtual void SetNormalFrame(const Sprite* sprite);
    virtual void SetDisabledFrame(const Sprite* sprite);
    virtual const Sprite* GetNormalFrame() const;
    virtual const Sprite* GetDisabledFrame() const;
    // Each is undone when it would move the rows past their first or last.
    virtual void ScrollUp(int32_t pixels);
    virtual void ScrollDown(int32_t pixels);
    // Where the rows are shown; the whole list here.
    virtual Rect GetTextArea() const;

    int32_t Count() const { return texts.Count(); }
    // index is 0 .. Count() (the callers check it).
    void InsertText(int32_t index, const String& text) { texts.Insert(index, text); }
    void RemoveText(int32_t index) { texts.RemoveAt(index); }
    const String& GetText(int32_t index) const { return texts[index]; }
    int32_t GetSelectedIndex() const { return selectedIndex; }
    void SetSelectedIndex(int32_t index) { selectedIndex = index; }
    int32_t GetHoverIndex() const { return hoverIndex; }
    int32_t GetItemHeight() const { return itemHeight; }
    // At least one pixel.
    void SetItemHeight(int32_t pixels) { itemHeight = pixels > 0 ? pixels : 1; }
    float GetScrollOffset() const { return scrollOffset.y; }
    void ResetScroll() { scrollOffset.y = 0.0f; }

protected:
    // The picture drawn at the start of a row; none here.
    virtual const Sprite* GetItemPicture(int32_t index) const;
    virtual int GetTextStyle() const;

    const Sprite* normalFrame = nullptr;
    const Sprite* disabledFrame = nullptr;
    // Only y is used: 0 or less, how far the rows are moved up.
    Vector2 scrollOffset;
    int32_t hoverIndex = -1;
    Array<String> texts;
    int32_t itemHeight = 15;
    int32_t selectedIndex = -1;
    Color hoverColor = Color(128, 128, 128);
    Color selectColor = Color(0, 255, 0);
};
