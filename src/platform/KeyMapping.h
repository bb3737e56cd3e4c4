#pragma once

// Windows virtual-key codes the platform itself needs to know; the game's key tables use the rest by value.
constexpr int VK_BACK = 8;
constexpr int VK_RETURN = 13;
constexpr int VK_SHIFT = 16;
constexpr int VK_CONTROL = 17;
constexpr int VK_MENU = 18;
constexpr int VK_F4 = 115;

// The virtual key of a physical key, by its position on a US keyboard, whatever layout the desktop uses:
// the game's keys (arrows, Return, the letter keys it polls) must stay where players expect them. Typed
// text comes separately, from the desktop's text input, in the player's own layout.
class KeyMapping
{
public:
    // scancode is an SDL_Scancode. Both Shift keys give VK_SHIFT, both Ctrl keys VK_CONTROL and both Alt
    // keys VK_MENU, as Windows reports them in key messages. With NumLock off the keypad gives the
    // navigation keys printed on it. 0 for a key the game has no code for.
    static int VirtualKey(int scancode, bool numLock);
};
