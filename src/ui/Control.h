#pragma once

#include "core/Point.h"
#include "core/Rect.h"
#include "core/String.h"
#include "core/Vector2.h"
#include "ui/UiObject.h"

#include <cstdint>

class Font;
class Form;
struct ClickTarget;
template <typename T> class Array;
class Gf2D;
class InputState;
class Sprite;

// Event codes controls send to their listener's OnEvent.
constexpr int EVENT_DOWN = 1;
constexpr int EVENT_UP = 2;
constexpr int EVENT_MOVE = 3;
constexpr int EVENT_ENTER = 4;
constexpr int EVENT_LEAVE = 5;
constexpr int EVENT_DRAG_START = 0x10001;
constexpr int EVENT_CLICK = 0x20001;
constexpr int EVENT_SELECT = 0x40001;
constexpr int EVENT_LINE_UP = 0x50001;
constexpr int EVENT_LINE_DOWN = 0x50002;
constexpr int EVENT_THUMB_MOVED = 0x50003;

// Text alignment bits of a style: 1 and 2 together centre horizontally, 2 alone aligns right; 4 and 8
// together centre vertically, 8 alone aligns to the bottom.
constexpr int STYLE_CENTRED = 15;

// A widget: a rectangle relative to its parent form, with enabled and visible flags and a caption. Each
// frame the owner updates the tree with the polled input, and controls report what happened there as
// numbered events to their listener; then the owner renders it.
//
// Areas (client and text areas) are rectangles given by their corners: their width is right - left.
class Control : public UiObject
{
public:
    Control() = default;
    ~Control() override = default;

    virtual Point ScreenToLocal(const Point& point) const;
    virtual Point LocalToScreen(const Point& point) const;
    virtual void SetPosition(const Vector2& position);
    virtual void SetSize(const Vector2& size);
    virtual Vector2 GetPosition() const;
    virtual Vector2 GetSize() const;
    virtual Rect GetRect() const;
    virtual int HitTestScreen(const Point& point) const;
    // Edges included: a control of width w is hit at local x 0 .. w.
    virtual int HitTest(const Point& local) const;
    // origin is added to every pointer position. handled tells controls below that the input was taken.
    virtual void Update(float dt, InputState& input, int& handled, const Vector2& origin);
    virtual int BeginPaint(Gf2D& display);
    virtual int EndPaint(Gf2D& display);
    virtual void Paint(Gf2D& display);
    virtual void Render(Gf2D& display);
    virtual const String& GetName() const;
    virtual void SetName(const String& text);
    virtual int GetDefaultFont() const;
    virtual Rect GetClientArea() const;
    virtual void DrawText(Gf2D& display, int font, const String& text, int flags, const Rect& area);
    // Null arguments (and font -1) take the default font, the caption, the style and the client area.
    virtual void DrawTextEx(Gf2D& display, int font, const String* text, const int* flags, const Rect* area);
    // A nine-part frame: SpriteItems 0 .. 8 of the sprite are the four corners (top-left, top-right,
    // bottom-left, bottom-right), the left, top, right and bottom edges and the centre. With adjust 1 the
    // corners are pulled in so that the frame fills left .. right, top .. bottom exactly.
    virtual void DrawFrame(Gf2D& display, const Sprite* sprite, int left, int top, int right, int bottom,
                           float time, int adjust);
    virtual int GetStyle() const;
    virtual void SetStyle(int flags);
    virtual void SetEnabled(int flag);
    virtual int IsEnabled() const;
    virtual void SetVisible(int flag);
    virtual int IsVisible() const;
    virtual int IsHovered() const;
    virtual int IsContainer() const;
    virtual Form* FindListener();
    virtual void SetListener(Form* receiver);
    virtual Form* GetListener() const;
    // For scripted runs: this control, when it has an id and would react to a click now.
    virtual void ListClickTargets(Array<ClickTarget>& targets) const;

    int32_t GetId() const { return id; }
    void SetId(int32_t value) { id = value; }
    float GetTime() const { return time; }
    int32_t GetMaxLength() const { return maxLength; }
    void SetMaxLength(int32_t value) { maxLength = value; }
    Form* GetParent() const { return parent; }
    // Where the control stands on the screen, both edges inside.
    Rect ScreenArea() const;

protected:
    // The frame's left-button and move events, at the position of the latest of them.
    struct Pointer
    {
        int down = 0;
        int moved = 0;
        int up = 0;
        Point position;
        int Any() const { return down || moved || up; }
    };
    static Pointer ReadPointer(const InputState& input, const Vector2& origin);
    // To FindListener's OnEvent, with this control's id.
    void Send(int code, const Point& position);
    // The font of a toolkit index, index 0 when it names none.
    static const Font* FontOrNormal(int index);

    int32_t id = 0;
    float time = 0.0f;
    int32_t maxLength = -1;
    int enabled = 1;
    int visible = 1;
    int hovered = 0;
    String name;
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 1000;
    int32_t height = 1000;
    Form* parent = nullptr;
    int style = STYLE_CENTRED;
    Form* listener = nullptr;

private:
    friend class Form;
};
