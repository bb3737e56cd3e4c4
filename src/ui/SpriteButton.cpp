/*
 * Gives a button a whole-picture look by handing hit tests, drawing, sizing and placing to
 * SpriteFace, with Button's hit test kept for a missing picture.
 */
#include "ui/SpriteButton.h"

#include "ui/SpriteFace.h"

int SpriteButton::HitTest(const Point& local) const
{
    const int hit = SpriteFace::HitTest(normalFrame, local, time);
    // A 0 is a definite miss on the picture; -1 alone falls back to Button.
    return hit >= 0 ? hit : Button::HitTest(local);
}

void SpriteButton::DrawFrame(Gf2D& display, const Sprite* sprite, int left, int top, int, int,
                             float frameTime, int)
{
    if (IsVisible())
        SpriteFace::Draw(display, sprite, left, top, frameTime);
}

void SpriteButton::FitToImage()
{
    Vector2 size;
    if (SpriteFace::Size(normalFrame, time, size))
        SetSize(size);
}

void SpriteButton::SetPositionFrom(const SpriteAnim* anim)
{
    Vector2 corner;
    if (SpriteFace::Corner(anim, corner))
        SetPosition(corner);
}
