#pragma once

#include "ui/Dialog.h"

class SpriteAnim;

// A dialog drawn as one whole picture (SpriteItem 0 of its frame sprite) and hit only where that picture
// is opaque.
class SpriteDialog : public Dialog
{
public:
    SpriteDialog() = default;

    int HitTest(const Point& local) const override;
    // Draws SpriteItem 0 at (left, top); the other parts of a nine-part frame are not used.
    void DrawFrame(Gf2D& display, const Sprite* sprite, int left, int top, int right, int bottom,
                   float frameTime, int adjust) override;

    // The size becomes the frame picture's size.
    virtual void FitToFrame();
    // The position becomes the top-left corner of the anim's bounds; nothing for a missing anim.
    virtual void SetPositionFrom(const SpriteAnim* anim);
};
