#pragma once

#include "ui/Control.h"

#include <cstdint>

class Sprite;

// A single-line text entry; the text is the control's name. A press inside takes the keyboard focus and
// places the caret; typed bytes, the editing keys (with Shift to select) and Ctrl+A, C, X and V edit the
// text, which never grows as wide as the text area. The clipboard is the desktop's.
class EditBox : public Control
{
public:
    EditBox() = default;

    void Update(float dt, InputState& input, int& handled, const Vector2& origin) override;
    void Paint(Gf2D& display) override;
    // Keeps the caret and the anchor inside the new text.
    void SetName(const String& text) override;

    virtual Vector2 GetTextOffset() const;
    virtual Rect GetTextArea() const;
    // Null takes the toolkit's "EDIT_001_N" and "EDIT_001_D". Not owned.
    virtual void SetNormalFrame(const Sprite* sprite);
    virtual void SetDisabledFrame(const Sprite* sprite);
    virtual const Sprite* GetNormalFrame() const;
    virtual const Sprite* GetDisabledFrame() const;

    int IsFocused() const { return focused; }
    int32_t GetCaret() const { return caret; }
    int32_t GetAnchor() const { return anchor; }

protected:
    void PaintWith(Gf2D& display, int normalFont, int selectedFont, int disabledFont);

    const Sprite* normalFrame = nullptr;
    const Sprite* disabledFrame = nullptr;
    int focused = 0;
    int selecting = 0;
    int32_t anchor = 0;
    int32_t caret = 0;
    float blink = 0.0f;

private:
    void TakeCode(int32_t code, int shift, int ctrl);
    // The text becomes text and the caret and the anchor go to at.
    void Replace(const String& text, int32_t at);
    // Cut and delete: the selection goes when what is left fits.
    void RemoveSelection(const String& left, const String& right, int32_t start);
    void CopySelection() const;
    int Fits(const String& text) const;
    int32_t IndexAt(const Point& local) const;
    // The width of the first count bytes of the text in the measuring font.
    int32_t WidthOf(int32_t first, int32_t count) const;
    // Keeps a copy of the selected bytes for painting, made when the selection changes rather than per frame.
    void Reselect();

    String selectedText;
};
