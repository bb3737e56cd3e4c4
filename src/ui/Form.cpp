/*
 * Passes updates and painting down a tree of owned controls. Update walks the children from the
 * last added to the first and Paint the other way, so the control drawn on top is asked first.
 * children owns the controls and byAddress is a sorted index of the same pointers, so the two must
 * change together.
 */
#include "ui/Form.h"

#include "graphics/Gf2D.h"

#include <algorithm>

Form::~Form() = default;

void Form::DeleteChildren()
{
    children.clear();
    byAddress.clear();
}

void Form::Update(float dt, InputState& input, int& handled, const Vector2& origin)
{
    if (!IsVisible())
        return;
    Control::Update(dt, input, handled, origin);
    if (handled)
        return;
    for (int32_t i = ChildCount() - 1; i >= 0; --i)
    {
        // Each child gets its own copy, so none can clear what an upper one took. The loop runs on
        // after that, so lower children still receive dt.
        int childHandled = handled;
        children[i]->Update(dt, input, childHandled, origin);
        if (childHandled)
            handled = 1;
    }
}

int Form::BeginPaint(Gf2D& display)
{
    display.PushState();
    display.Translate(GetPosition(), 1);
    return 1;
}

int Form::EndPaint(Gf2D& display)
{
    return display.PopState();
}

void Form::Paint(Gf2D& display)
{
    if (!IsVisible())
        return;
    for (const auto& child : children)
        child->Render(display);
}

int Form::IsContainer() const
{
    return 1;
}

Form* Form::FindListener()
{
    if (listener)
        return listener;
    // The root answers with itself, so the result is never null.
    return parent ? parent->FindListener() : this;
}

int Form::OnEvent(int32_t, int, int, int)
{
    return 1;
}

int Form::AddChild(std::unique_ptr<Control> child)
{
    if (!child)
        return 0;
    const auto at =
        std::lower_bound(byAddress.begin(), byAddress.end(), child.get(), std::less<const Control*>());
    if (at != byAddress.end() && *at == child.get())
    {
        // Ours already: this second owner must not delete it.
        static_cast<void>(child.release());
        return 0;
    }
    // The raw pointer is used before the move below empties child.
    byAddress.insert(at, child.get());
    child->parent = this;
    children.push_back(std::move(child));
    return 1;
}

void Form::ListClickTargets(Array<ClickTarget>& targets) const
{
    for (const auto& child : children)
        child->ListClickTargets(targets);
}
