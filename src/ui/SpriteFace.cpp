/*
 * Answers the whole-picture controls' questions about a sprite or a layout anim. Picture picks the
 * item and passes null on, so the other sprite helpers have one pointer to check.
 */
#include "ui/SpriteFace.h"

#include "assets/Sprite.h"
#include "assets/SpriteAnim.h"
#include "assets/SpriteItem.h"
#include "core/Rect.h"

namespace
{
// Pixel-exact picking, as every control picks.
constexpr int HIT_OPAQUE = 0;
} // namespace

const SpriteItem* SpriteFace::Picture(const Sprite* sprite)
{
    return sprite ? sprite->GetItem(0) : nullptr;
}

int SpriteFace::HitTest(const Sprite* sprite, const Point& local, float time)
{
    const SpriteItem* picture = Picture(sprite);
    if (!picture)
        return -1;
    // The item's result is cut down to 1 or 0, since its 0 already counts as a hit and -1 is kept
    // for no picture.
    return picture->HitTest(local, Vector2(0.0f, 0.0f), time, HIT_OPAQUE) >= 0 ? 1 : 0;
}

void SpriteFace::Draw(Gf2D& display, const Sprite* sprite, int left, int top, float time)
{
    if (const SpriteItem* picture = Picture(sprite))
        picture->Draw(display, Vector2(static_cast<float>(left), static_cast<float>(top)), time);
}

int SpriteFace::Size(const Sprite* sprite, float time, Vector2& size)
{
    const SpriteItem* picture = Picture(sprite);
    Rect bounds;
    // On failure size stays untouched, so the controls keep the size they had.
    if (!picture || !picture->GetBounds(bounds, time))
        return 0;
    size = Vector2(static_cast<float>(bounds.Width()), static_cast<float>(bounds.Height()));
    return 1;
}

int SpriteFace::Corner(const SpriteAnim* anim, Vector2& corner)
{
    Rect bounds;
    if (!anim || !anim->GetBounds(bounds, 0.0f))
        return 0;
    corner = Vector2(static_cast<float>(bounds.left), static_cast<float>(bounds.top));
    return 1;
}
