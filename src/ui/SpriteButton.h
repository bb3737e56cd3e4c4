#pragma once

#include "ui/Button.h"

class SpriteAnim;

// The scenes' button: whole pictures (SpriteItem 0 of each sprite) instead of frames, hit only where the
// normal picture is opaque.
class SpriteButton : public Button
{
public:
    SpriteButton() = default;

    int HitTest(const Point& local) const override;
    void DrawFrame(Gf2D& display, const Sprite* sprite, int left, int top, int right, int bottom,
                   float frameTime, int adjust) override;

    // The size becomes the normal picture's size.
    virtual void FitToImage();
    // The position becomes the top-left corner of the anim's bounds; nothing for a missing anim.
    virtual void SetPositionFrom(const SpriteAnim* anim);
};
