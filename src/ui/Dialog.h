#pragma once

#include "ui/Form.h"

class Sprite;

// A form with a frame that can be dragged by any place where it has no control of its own. It takes every
// pointer event that lands on it, so nothing behind a dialog is reached through it.
class Dialog : public Form
{
public:
    Dialog();

    void Update(float dt, InputState& input, int& handled, const Vector2& origin) override;
    // A dialog clips its children to itself, as a plain control does.
    int BeginPaint(Gf2D& display) override;
    int EndPaint(Gf2D& display) override;
    void Paint(Gf2D& display) override;

    // Null takes the toolkit's "DIALOG_001". Not owned.
    virtual void SetFrame(const Sprite* sprite);
    virtual const Sprite* GetFrame() const;
    virtual void SetDraggable(int flag);

    int IsDragging() const { return dragging; }

protected:
    Vector2 dragAnchor;
    int dragging = 0;
    int draggable = 1;
    const Sprite* frame = nullptr;
};
