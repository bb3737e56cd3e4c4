#pragma once

#include "platform/MessageQueue.h"

#include <cstdint>

// Turns what the desktop reports (physical keys, typed text, the pointer in window pixels) into the
// window messages Windows would send, in the order they happen. Both backends feed it, so the real
// window and the headless runner give the game exactly the same messages.
class InputTranslator
{
public:
    enum Action
    {
        None,
        ToggleFullscreen, // Alt+Enter
    };

    explicit InputTranslator(MessageQueue& queue) : queue(queue) {}

    // The virtual client area that mouse positions are reported in.
    void SetClientSize(int width, int height);
    int ClientWidth() const { return clientWidth; }
    int ClientHeight() const { return clientHeight; }

    // scancode is an SDL_Scancode; repeat marks the desktop's auto-repeat of a held key.
    Action Key(int scancode, bool down, bool repeat, bool numLock);
    // UTF-8 from the desktop's text input.
    void Text(const char* utf8);
    // Pointer positions in pixels of a window of the given size, where the frame is letterboxed.
    void MouseMove(int px, int py, int windowWidth, int windowHeight);
    // button: 1 left, 3 right (as SDL numbers them); others are not the game's.
    void MouseButton(int button, bool down, int px, int py, int windowWidth, int windowHeight);
    // A pointer position in window pixels as the client point a mouse message would carry.
    void ToClient(int px, int py, int windowWidth, int windowHeight, int& cx, int& cy) const;

private:
    // How the current press of a key reached the window: a key pressed with Alt is a system key and does
    // not reach the game; its release must then not reach it either, or the game would see half a press.
    enum Press : uint8_t
    {
        Released,
        SystemPress,
        GamePress,
    };

    bool IsHeld(int scancodeA, int scancodeB) const;
    intptr_t ClientPoint(int px, int py, int windowWidth, int windowHeight) const;
    uintptr_t MouseFlags() const;

    MessageQueue& queue;
    int clientWidth = 640;
    int clientHeight = 480;
    Press keys[512] = {};
    bool leftHeld = false;
    bool rightHeld = false;
};
