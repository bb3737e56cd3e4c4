#pragma once

#include "ui/Control.h"

class Sprite;

// A plain bar that takes presses on it and reports them (the track of a scroll bar).
class SlideBar : public Control
{
public:
    SlideBar() = default;

    void Update(float dt, InputState& input, int& handled, const Vector2& origin) override;
    void Paint(Gf2D& display) override;

    // Null takes the toolkit's "SLIDEBAR_001_N" and "SLIDEBAR_001_D". Not owned.
    virtual void SetNormalFrame(const Sprite* sprite);
    virtual void SetDisabledFrame(const Sprite* sprite);
    virtual const Sprite* GetNormalFrame() const;
    virtual const Sprite* GetDisabledFrame() const;

protected:
    const Sprite* normalFrame = nullptr;
    const Sprite* disabledFrame = nullptr;
};
