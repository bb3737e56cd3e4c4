#pragma once

#include "ui/EditBox.h"

class SpriteAnim;

// The scenes' edit box: whole pictures (SpriteItem 0 of each sprite) as skins, a text area from the
// layout, and a font of its own choice for each state.
class SpriteEditBox : public EditBox
{
public:
    SpriteEditBox() = default;

    Rect GetTextArea() const override;
    int HitTest(const Point& local) const override;
    void DrawFrame(Gf2D& display, const Sprite* sprite, int left, int top, int right, int bottom,
                   float frameTime, int adjust) override;
    void Paint(Gf2D& display) override;

    // The size becomes the normal picture's size.
    virtual void FitToImage();
    // The position becomes the top-left corner of the position anim's bounds, and the text area the area
    // anim's bounds relative to that corner.
    virtual void SetLayout(const SpriteAnim* positionAnim, const SpriteAnim* areaAnim);

    void SetTextArea(const Rect& area) { textArea = area; }
    // Toolkit font indices.
    void SetFonts(int normal, int selected, int disabled)
    {
        normalFont = normal;
        selectedFont = selected;
        disabledFont = disabled;
    }

protected:
    Rect textArea;
    int normalFont = 0;
    int selectedFont = 1;
    int disabledFont = 2;
};
