/*
 * Turns pointer events into press, hold and release, and draws the look that matches.
 * Control::Update runs first and deals with hovering and the disabled state; captured then says
 * whether a press that began here is still held, and shownPressed, set only during a capture,
 * picks the frame and shifts the caption. BeginPaint and EndPaint must stay paired, as the extra
 * drawing state pushed by one is popped by the other.
 */
#include "ui/Button.h"

#include "graphics/Gf2D.h"
#include "ui/Toolkit.h"

void Button::Update(float dt, InputState& input, int& handled, const Vector2& origin)
{
    if (!IsVisible())
        return;
    // Without this, a button disabled while held could stay captured: Control::Update swallows a
    // release over it, so the code below would not see it.
    if (captured && !IsEnabled())
    {
        captured = 0;
        shownPressed = 0;
    }
    Control::Update(dt, input, handled, origin);
    if (handled)
        return;
    const Pointer pointer = ReadPointer(input, origin);
    if (pointer.Any())
    {
        if (HitTestScreen(pointer.position))
        {
            // Down is handled before up, so a press and release within one frame still make a
            // click.
            if (pointer.down)
            {
                pressPoint =
                    Vector2(static_cast<float>(pointer.position.x), static_cast<float>(pointer.position.y));
                captured = 1;
                handled = 1;
            }
            if (!captured)
                return;
            shownPressed = 1;
            if (pointer.up)
            {
                captured = 0;
                handled = 1;
                // The listener is called with the capture already dropped but shownPressed still
                // set.
                Send(EVENT_CLICK, pointer.position);
                shownPressed = 0;
            }
            if (pointer.moved)
                handled = 1;
        }
        else
        {
            if (!captured)
                return;
            if (pointer.up)
            {
                // The release outside is left to the controls below.
                captured = 0;
                handled = 0;
            }
            if (pointer.moved)
                handled = 1;
            shownPressed = 0;
        }
    }
    // While held, the button claims the input even in frames without pointer events.
    if (captured)
        handled = 1;
}

int Button::BeginPaint(Gf2D& display)
{
    Control::BeginPaint(display);
    display.PushState();
    if (shownPressed)
        display.Translate(pressedOffset, 1);
    return 1;
}

int Button::EndPaint(Gf2D& display)
{
    display.PopState();
    return Control::EndPaint(display);
}

void Button::Paint(Gf2D& display)
{
    if (!IsVisible())
        return;
    const Sprite* normal = normalFrame ? normalFrame : Toolkit::DefaultSprite("BUTTON_001_N");
    if (!shownPressed)
    {
        if (IsHovered() && IsEnabled())
        {
            const Sprite* hover = hoverFrame ? hoverFrame : Toolkit::DefaultSprite("BUTTON_001_H");
            if (hover)
                DrawFrame(display, hover, 0, 0, width, height, time, 1);
        }
        else
        {
            DrawFrame(display, normal, 0, 0, width, height, time, 1);
        }
    }
    else
    {
        // The frame stays in place; only the caption moves.
        const Sprite* pressed = pressedFrame ? pressedFrame : Toolkit::DefaultSprite("BUTTON_001_P");
        display.PushState();
        // Cancels the shift from BeginPaint: with an offset of (1, 1) the frame is drawn at (0, 0)
        // again.
        display.Translate(-pressedOffset, 1);
        DrawFrame(display, pressed, 0, 0, width, height, time, 1);
        display.PopState();
    }
    if (!IsEnabled())
    {
        // Embossed: a light shadow one pixel right and down under the grey caption.
        display.PushState();
        display.Translate(Vector2(1.0f, 1.0f), 1);
        // The three nulls select the button's own name, style and client area.
        DrawTextEx(display, Toolkit::FONT_SELECTED, nullptr, nullptr, nullptr);
        display.PopState();
        DrawTextEx(display, Toolkit::FONT_DISABLED, nullptr, nullptr, nullptr);
    }
    else
    {
        DrawTextEx(display, IsHovered() ? Toolkit::FONT_HOVER : Toolkit::FONT_NORMAL, nullptr, nullptr,
                   nullptr);
    }
}

void Button::SetNormalFrame(const Sprite* sprite)
{
    normalFrame = sprite;
}

void Button::SetHoverFrame(const Sprite* sprite)
{
    hoverFrame = sprite;
}

void Button::SetPressedFrame(const Sprite* sprite)
{
    pressedFrame = sprite;
}

const Sprite* Button::GetNormalFrame() const
{
    return normalFrame;
}

const Sprite* Button::GetHoverFrame() const
{
    return hoverFrame;
}

const Sprite* Button::GetPressedFrame() const
{
    return pressedFrame;
}

Vector2 Button::GetPressedOffset() const
{
    return pressedOffset;
}

void Button::SetPressedOffset(const Vector2& offset)
{
    pressedOffset = offset;
}
