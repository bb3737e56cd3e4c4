/*
 * Lets a framed form be dragged by its bare surface. Update offers the input to the children
 * through Form::Update first, and what they leave starts, continues or ends a drag kept in
 * dragging and dragAnchor. Paint draws the frame before the children, so they stand on it.
 */
#include "ui/Dialog.h"

#include "ui/Toolkit.h"

Dialog::Dialog()
{
    SetPosition(Vector2(0.0f, 0.0f));
}

void Dialog::Update(float dt, InputState& input, int& handled, const Vector2& origin)
{
    if (!IsVisible())
        return;
    const Pointer pointer = ReadPointer(input, origin);
    // While a drag runs the children are not updated, so a pointer passing over one of them cannot
    // set it off.
    if (!dragging)
    {
        Form::Update(dt, input, handled, origin);
        if (handled)
            return;
    }
    const Vector2 at(static_cast<float>(pointer.position.x), static_cast<float>(pointer.position.y));
    if (draggable && dragging)
    {
        handled = 1;
        if (pointer.Any())
        {
            // Only the step since the last anchor is added: from (10, 10) to (14, 9) the dialog
            // moves by (4, -1).
            SetPosition(GetPosition() + (at - dragAnchor));
            dragAnchor = at;
        }
    }
    if (!pointer.Any() || !HitTestScreen(pointer.position))
        return;
    if (draggable)
    {
        if (pointer.down)
        {
            if (!dragging)
                Send(EVENT_DRAG_START, pointer.position);
            dragging = 1;
            dragAnchor = at;
        }
        // Tested after the press, so a tap within one frame leaves no drag running.
        if (pointer.up)
            dragging = 0;
    }
    handled = 1;
}

int Dialog::BeginPaint(Gf2D& display)
{
    return Control::BeginPaint(display);
}

int Dialog::EndPaint(Gf2D& display)
{
    return Control::EndPaint(display);
}

void Dialog::Paint(Gf2D& display)
{
    if (!IsVisible())
        return;
    const Sprite* shown = frame ? frame : Toolkit::DefaultSprite("DIALOG_001");
    DrawFrame(display, shown, 0, 0, width, height, time, 1);
    Form::Paint(display);
}

void Dialog::SetFrame(const Sprite* sprite)
{
    frame = sprite;
}

const Sprite* Dialog::GetFrame() const
{
    return frame;
}

void Dialog::SetDraggable(int flag)
{
    draggable = flag;
}
