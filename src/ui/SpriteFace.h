#pragma once

#include "core/Point.h"
#include "core/Vector2.h"

class Gf2D;
class Sprite;
class SpriteAnim;
class SpriteItem;

// What the whole-picture controls share: SpriteItem 0 of a sprite is the control's picture, drawn plainly,
// hit where it is opaque, and giving the control its size; layout anims give positions.
class SpriteFace
{
public:
    // SpriteItem 0, or null.
    static const SpriteItem* Picture(const Sprite* sprite);
    // 1 or 0 from the pixel test at a local point; -1 when there is no picture to test (the caller then
    // tests its rectangle).
    static int HitTest(const Sprite* sprite, const Point& local, float time);
    static void Draw(Gf2D& display, const Sprite* sprite, int left, int top, float time);
    // The picture's bounding size; 0 when it has none.
    static int Size(const Sprite* sprite, float time, Vector2& size);
    // The top-left corner of a layout anim's bounds; 0 for a missing anim or one without bounds.
    static int Corner(const SpriteAnim* anim, Vector2& corner);
};
