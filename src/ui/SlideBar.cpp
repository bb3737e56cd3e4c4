/*
 * Reports a press inside its area as EVENT_DOWN and paints one frame at its own width and height.
 * It keeps no position; a listener such as a scroll bar gives the press its meaning.
 */
#include "ui/SlideBar.h"

#include "graphics/Gf2D.h"
#include "ui/Toolkit.h"

void SlideBar::Update(float dt, InputState& input, int& handled, const Vector2& origin)
{
    if (!IsVisible())
        return;
    Control::Update(dt, input, handled, origin);
    // A press already taken elsewhere must not be reported a second time.
    if (handled)
        return;
    const Pointer pointer = ReadPointer(input, origin);
    if (pointer.down && HitTestScreen(pointer.position))
    {
        handled = 1;
        Send(EVENT_DOWN, pointer.position);
    }
}

void SlideBar::Paint(Gf2D& display)
{
    if (!IsVisible())
        return;
    const Sprite* disabled = disabledFrame ? disabledFrame : Toolkit::DefaultSprite("SLIDEBAR_001_D");
    // Stays null for an enabled bar, and for a disabled one without a disabled picture, so both
    // get the normal frame.
    const Sprite* shown = !IsEnabled() && disabled ? disabled : nullptr;
    if (!shown)
        shown = normalFrame ? normalFrame : Toolkit::DefaultSprite("SLIDEBAR_001_N");
    display.PushState();
    DrawFrame(display, shown, 0, 0, width, height, time, 1);
    display.PopState();
}

void SlideBar::SetNormalFrame(const Sprite* sprite)
{
    normalFrame = sprite;
}

void SlideBar::SetDisabledFrame(const Sprite* sprite)
{
    disabledFrame = sprite;
}

const Sprite* SlideBar::GetNormalFrame() const
{
    return normalFrame;
}

const Sprite* SlideBar::GetDisabledFrame() const
{
    return disabledFrame;
}
