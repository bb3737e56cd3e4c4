/*
 * Turns the mouse position and its press and release events into a hover state, a latched click
 * and the matching look. Process must run each update before Draw and Clicked can tell anything
 * new. A click needs both press and release over the picture, and it stays set until Clicked is
 * called with reset.
 */
#include "play/PlayButton.h"

#include "assets/SpriteItem.h"
#include "play/PlayAudio.h"

namespace
{
constexpr int32_t LOOK_NORMAL = 0;
constexpr int32_t LOOK_HOVER = 1;
constexpr int32_t LOOK_PRESSED = 2;
constexpr int HIT_OPAQUE = 0; // pixel-exact, as every button of the game is picked

Vector2 ToVector(const Point& point)
{
    return Vector2(static_cast<float>(point.x), static_cast<float>(point.y));
}
} // namespace

void PlayButton::Setup(const SpriteItem* look, PlayAudio* sounds, int32_t hover, int32_t click)
{
    item = look;
    audio = sounds;
    hoverSound = hover;
    clickSound = click;
    normalClock = 0.0f;
    hoverClock = 0.0f;
    clicked = 0;
    hovered = 0;
    held = 0;
}

void PlayButton::Process(float step, const Point& mouse, int pressedEvent, int releasedEvent)
{
    normalClock += step;
    hoverClock += step;
    const SpriteAnim* normal = item ? item->GetAnim(LOOK_NORMAL) : nullptr;
    const int wasHovered = hovered;
    // The normal look is tested even while another is drawn, so the clickable shape doesn't depend
    // on the look shown.
    hovered = normal && normal->HitTest(mouse, ToVector(position), normalClock, HIT_OPAQUE) ? 1 : 0;
    if (!hovered)
        hoverClock = 0.0f;
    else if (!wasHovered && audio)
        audio->PlaySound(hoverSound);

    // Only a press made over the button arms it; dragging a held mouse onto it does nothing.
    if (pressedEvent && hovered && !held)
    {
        held = 1;
        if (audio && !audio->IsSoundPlaying(clickSound))
            audio->PlaySound(clickSound);
    }
    // A press and its release in the same update (a tap, a slow frame) are a click too.
    if (releasedEvent)
    {
        if (hovered && held)
            clicked = 1;
        // A release elsewhere disarms the button without a click.
        held = 0;
    }
}

void PlayButton::Draw(Gf2D& display) const
{
    if (!item)
        return;
    const Vector2 base = ToVector(position);
    const SpriteAnim* look = nullptr;
    float time = normalClock;
    // An unread click keeps the pressed look even after the mouse has left.
    if (!hovered && !clicked)
        look = item->GetAnim(LOOK_NORMAL);
    else if (held || clicked)
        look = item->GetAnim(LOOK_PRESSED);
    else
    {
        look = item->GetAnim(LOOK_HOVER);
        time = hoverClock;
    }
    if (look)
        look->Draw(display, base, time);
}

int PlayButton::Clicked(int reset)
{
    const int wasClicked = clicked;
    if (reset)
        clicked = 0;
    return wasClicked;
}

int PlayButton::GetBounds(Rect& rect) const
{
    const SpriteAnim* normal = item ? item->GetAnim(LOOK_NORMAL) : nullptr;
    if (!normal || !normal->GetBounds(rect, normalClock))
        return 0;
    // The anim's bounds are relative to the button's position.
    rect = Rect(rect.left + position.x, rect.top + position.y, rect.right + position.x,
                rect.bottom + position.y);
    return 1;
}
