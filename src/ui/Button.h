#pragma once

#include "ui/Control.h"

class Sprite;

// A push button. A press inside captures the mouse: while the button is held over it, it looks pressed;
// releasing inside reports EVENT_CLICK, releasing outside cancels.
class Button : public Control
{
public:
    Button() = default;

    void Update(float dt, InputState& input, int& handled, const Vector2& origin) override;
    // A second drawing state moves the caption by the pressed offset while the button looks pressed.
    int BeginPaint(Gf2D& display) override;
    int EndPaint(Gf2D& display) override;
    void Paint(Gf2D& display) override;

    // Null takes the toolkit's "BUTTON_001_N", "BUTTON_001_H" and "BUTTON_001_P". Not owned.
    virtual void SetNormalFrame(const Sprite* sprite);
    virtual void SetHoverFrame(const Sprite* sprite);
    virtual void SetPressedFrame(const Sprite* sprite);
    virtual const Sprite* GetNormalFrame() const;
    virtual const Sprite* GetHoverFrame() const;
    virtual const Sprite* GetPressedFrame() const;
    virtual Vector2 GetPressedOffset() const;
    virtual void SetPressedOffset(const Vector2& offset);

    int IsCaptured() const { return captured; }
    int IsShownPressed() const { return shownPressed; }

protected:
    Vector2 pressPoint;
    int captured = 0;
    int shownPressed = 0;
    const Sprite* normalFrame = nullptr;
    const Sprite* hoverFrame = nullptr;
    const Sprite* pressedFrame = nullptr;
    Vector2 pressedOffset = Vector2(1.0f, 1.0f);
};
