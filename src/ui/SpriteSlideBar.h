#pragma once

#include "ui/SlideBar.h"

// A slide bar drawn as one whole picture (SpriteItem 0 of its sprite), hit where the normal one is opaque.
class SpriteSlideBar : public SlideBar
{
public:
    SpriteSlideBar() = default;

    int HitTest(const Point& local) const override;
    void DrawFrame(Gf2D& display, const Sprite* sprite, int left, int top, int right, int bottom,
                   float frameTime, int adjust) override;
};
