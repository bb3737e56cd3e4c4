/*
 * Draws a slide bar as one picture through SpriteFace while it is visible, and uses SlideBar's hit
 * test when there is no picture.
 */
#include "ui/SpriteSlideBar.h"

#include "ui/SpriteFace.h"

int SpriteSlideBar::HitTest(const Point& local) const
{
    const int hit = SpriteFace::HitTest(normalFrame, local, time);
    return hit >= 0 ? hit : SlideBar::HitTest(local);
}

void SpriteSlideBar::DrawFrame(Gf2D& display, const Sprite* sprite, int left, int top, int, int,
                               float frameTime, int)
{
    if (IsVisible())
        SpriteFace::Draw(display, sprite, left, top, frameTime);
}
