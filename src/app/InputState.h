#pragma once

#include "app/KeyCode.h"
#include "core/Array.h"
#include "core/Point.h"

#include <cstdint>

// What happened on the keyboard and the mouse since the previous update. Scenes and controls poll it;
// nobody receives events. Typed text arrives separately from the keys (as the desktop's text input).
class InputState
{
public:
    struct MouseEvent
    {
        int32_t happened = 0;
        Point point;
    };

    void Press(int code);
    void Release(int code);

    // The key-down and key-up steps for a Windows virtual key: its PC code, its letter code, its phone code,
    // and the typed code of the eight editing keys. Characters come through QueueTyped.
    void KeyDown(int vk);
    void KeyUp(int vk);

    void QueueTyped(int32_t value);
    int TakeTyped(int32_t& value);

    // Discards typed text and the left-button and move events nobody took; the right-button events stay.
    void EndOfFrame();

    int32_t held[KeyCode::Count] = {};
    int32_t releaseLatch[KeyCode::Count] = {};
    MouseEvent leftDown;
    MouseEvent leftUp;
    MouseEvent mouseMoved;
    MouseEvent rightDown;
    MouseEvent rightUp;
    Array<int32_t> typed;
    // Where the pointer is: the place of the latest mouse message, or the desktop's answer when a scene
    // was entered. Never cleared; a scene starts its cursor here and a click without a move lands here.
    Point pointer;
};
