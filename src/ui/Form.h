#pragma once

#include "ui/Control.h"

#include <cstdint>
#include <memory>
#include <vector>

// A control that holds others. It owns its children: the first added is drawn first, and the last added
// (the topmost) gets the input first. The root form is the listener of every control below it unless a
// control names another; scenes override OnEvent.
class Form : public Control
{
public:
    Form() = default;
    ~Form() override;

    void Update(float dt, InputState& input, int& handled, const Vector2& origin) override;
    // A form moves the drawing origin to its position so that its children are drawn where they are hit;
    // it does not clip (the root form stands at (0, 0), where this changes nothing).
    int BeginPaint(Gf2D& display) override;
    int EndPaint(Gf2D& display) override;
    void Paint(Gf2D& display) override;
    int IsContainer() const override;
    Form* FindListener() override;
    // A form offers its controls, not itself.
    void ListClickTargets(Array<ClickTarget>& targets) const override;

    virtual int OnEvent(int32_t controlId, int code, int px, int py);

    // Takes the control over; 0 for null, and 0 for a control that is a child already, which the form keeps
    // once (it owns it already).
    int AddChild(std::unique_ptr<Control> child);
    int32_t ChildCount() const { return static_cast<int32_t>(children.size()); }
    // Deletes every child, and with it everything below it.
    void DeleteChildren();
    Control* GetChild(int32_t index) const
    {
        return index >= 0 && index < ChildCount() ? children[index].get() : nullptr;
    }

private:
    std::vector<std::unique_ptr<Control>> children;
    // The same controls by address, to find a second AddChild quickly.
    std::vector<const Control*> byAddress;
};
