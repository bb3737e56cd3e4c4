#pragma once

// The root of the toolkit's class tree: every toolkit object is deleted through it.
class UiObject
{
public:
    UiObject() = default;
    UiObject(const UiObject&) = delete;
    UiObject& operator=(const UiObject&) = delete;
    virtual ~UiObject() = default;
};
