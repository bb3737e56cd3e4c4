/*
 * Skins an edit box with whole pictures through SpriteFace and keeps a text area and three font
 * indices of its own, which Paint hands to PaintWith.
 */
#include "ui/SpriteEditBox.h"

#include "assets/SpriteAnim.h"
#include "ui/SpriteFace.h"

#include <cstdlib>

Rect SpriteEditBox::GetTextArea() const
{
    return textArea;
}

int SpriteEditBox::HitTest(const Point& local) const
{
    const int hit = SpriteFace::HitTest(normalFrame, local, time);
    return hit >= 0 ? hit : EditBox::HitTest(local);
}

void SpriteEditBox::DrawFrame(Gf2D& display, const Sprite* sprite, int left, int top, int, int,
                              float frameTime, int)
{
    if (IsVisible())
        SpriteFace::Draw(display, sprite, left, top, frameTime);
}

void SpriteEditBox::Paint(Gf2D& display)
{
    PaintWith(display, normalFont, selectedFont, disabledFont);
}

void SpriteEditBox::FitToImage()
{
    Vector2 size;
    if (SpriteFace::Size(normalFrame, time, size))
        SetSize(size);
}

void SpriteEditBox::SetLayout(const SpriteAnim* positionAnim, const SpriteAnim* areaAnim)
{
    Rect place;
    if (!positionAnim || !positionAnim->GetBounds(place, 0.0f))
        return;
    SetPosition(Vector2(static_cast<float>(place.left), static_cast<float>(place.top)));
    Rect area;
    // The position is already set by now, so a missing area anim just leaves the old text area in
    // place.
    if (!areaAnim || !areaAnim->GetBounds(area, 0.0f))
        return;
    // Bounds become control-local: a corner at 100 and an area starting at 110 with width 200 give
    // 10 to 210.
    const int32_t left = std::abs(area.left - place.left);
    const int32_t top = std::abs(area.top - place.top);
    textArea = Rect(left, top, left + area.Width(), top + area.Height());
}
