/*
 * Runs a dialog's hit test, drawing, size and position through SpriteFace, using the dialog's one
 * frame sprite.
 */
#include "ui/SpriteDialog.h"

#include "ui/SpriteFace.h"

int SpriteDialog::HitTest(const Point& local) const
{
    const int hit = SpriteFace::HitTest(frame, local, time);
    // With no frame picture the result is -1 and Dialog decides the hit.
    return hit >= 0 ? hit : Dialog::HitTest(local);
}

void SpriteDialog::DrawFrame(Gf2D& display, const Sprite* sprite, int left, int top, int, int,
                             float frameTime, int)
{
    if (IsVisible())
        SpriteFace::Draw(display, sprite, left, top, frameTime);
}

void SpriteDialog::FitToFrame()
{
    Vector2 size;
    if (SpriteFace::Size(frame, time, size))
        SetSize(size);
}

void SpriteDialog::SetPositionFrom(const SpriteAnim* anim)
{
    Vector2 corner;
    if (SpriteFace::Corner(anim, corner))
        SetPosition(corner);
}
