/*
 * Checks KeyMapping::VirtualKey, which turns an SDL scancode and the NumLock state into a
 * virtual-key number. One test walks a table of inputs with their expected numbers; the other
 * passes scancodes beyond both ends of SDL's range. The tests share nothing but the constant table
 * and open no window, so they can run in any order.
 */
#include "platform/KeyMapping.h"

#include <SDL2/SDL_keyboard.h>
#include <gtest/gtest.h>

namespace
{
// One call and its expected result: the first two fields are the arguments, the third the answer.
struct KeyCase
{
    SDL_Scancode scancode;
    // Changes the answer for keypad digits and the period: KP_5 gives 101 with it on and 12 with
    // it off.
    bool numLock;
    // Letters and digits equal their ASCII characters, so 'A' is 65; 0 means the key has no
    // mapping.
    int vk;
};

// Keys by position, as a US keyboard's would report them; both halves of each modifier pair alike.
const KeyCase Cases[] = {
    {SDL_SCANCODE_A, true, 'A'},
    {SDL_SCANCODE_Q, true, 'Q'},
    {SDL_SCANCODE_Z, true, 'Z'},
    {SDL_SCANCODE_1, true, '1'},
    {SDL_SCANCODE_9, true, '9'},
    {SDL_SCANCODE_0, true, '0'},
    {SDL_SCANCODE_RETURN, true, 13},
    {SDL_SCANCODE_KP_ENTER, true, 13},
    {SDL_SCANCODE_ESCAPE, true, 27},
    {SDL_SCANCODE_BACKSPACE, true, 8},
    {SDL_SCANCODE_TAB, true, 9},
    {SDL_SCANCODE_SPACE, true, 32},
    {SDL_SCANCODE_LSHIFT, true, VK_SHIFT},
    {SDL_SCANCODE_RSHIFT, true, VK_SHIFT},
    {SDL_SCANCODE_LCTRL, true, VK_CONTROL},
    {SDL_SCANCODE_RCTRL, true, VK_CONTROL},
    {SDL_SCANCODE_LALT, true, VK_MENU},
    {SDL_SCANCODE_RALT, true, VK_MENU},
    {SDL_SCANCODE_MINUS, true, 189},
    {SDL_SCANCODE_EQUALS, true, 187},
    {SDL_SCANCODE_LEFTBRACKET, true, 219},
    {SDL_SCANCODE_RIGHTBRACKET, true, 221},
    {SDL_SCANCODE_SEMICOLON, true, 186},
    {SDL_SCANCODE_APOSTROPHE, true, 222},
    {SDL_SCANCODE_LEFT, true, 37},
    {SDL_SCANCODE_UP, true, 38},
    {SDL_SCANCODE_RIGHT, true, 39},
    {SDL_SCANCODE_DOWN, true, 40},
    {SDL_SCANCODE_HOME, true, 36},
    {SDL_SCANCODE_END, true, 35},
    {SDL_SCANCODE_DELETE, true, 46},
    {SDL_SCANCODE_F1, true, 112},
    {SDL_SCANCODE_F12, true, 123},
    {SDL_SCANCODE_F24, true, 135},
    {SDL_SCANCODE_KP_0, true, 96},
    {SDL_SCANCODE_KP_5, true, 101},
    {SDL_SCANCODE_KP_9, true, 105},
    {SDL_SCANCODE_KP_MULTIPLY, true, 106},
    {SDL_SCANCODE_KP_PLUS, true, 107},
    {SDL_SCANCODE_KP_MINUS, true, 109},
    {SDL_SCANCODE_KP_PERIOD, true, 110},
    {SDL_SCANCODE_KP_DIVIDE, true, 111},
    // NumLock off: the keypad is the navigation block printed on it.
    {SDL_SCANCODE_KP_0, false, 45},
    {SDL_SCANCODE_KP_1, false, 35},
    {SDL_SCANCODE_KP_2, false, 40},
    {SDL_SCANCODE_KP_3, false, 34},
    {SDL_SCANCODE_KP_4, false, 37},
    {SDL_SCANCODE_KP_5, false, 12},
    {SDL_SCANCODE_KP_6, false, 39},
    {SDL_SCANCODE_KP_7, false, 36},
    {SDL_SCANCODE_KP_8, false, 38},
    {SDL_SCANCODE_KP_9, false, 33},
    {SDL_SCANCODE_KP_PERIOD, false, 46},
    // Only the keypad depends on NumLock.
    {SDL_SCANCODE_A, false, 'A'},
    // Keys the game has no code for.
    {SDL_SCANCODE_UNKNOWN, true, 0},
    {SDL_SCANCODE_MUTE, true, 0},
    {SDL_SCANCODE_KP_EQUALS, true, 0},
};
} // namespace

TEST(KeyMapping, KeysByPosition)
{
    // EXPECT lets the loop go on after a mismatch, so one run reports each wrong row. The NumLock
    // state is printed because some scancodes appear twice.
    for (const KeyCase& c : Cases)
        EXPECT_EQ(KeyMapping::VirtualKey(c.scancode, c.numLock), c.vk)
            << SDL_GetScancodeName(c.scancode) << " numLock " << c.numLock;
}

TEST(KeyMapping, ScancodesOutsideTheTableGiveNothing)
{
    EXPECT_EQ(KeyMapping::VirtualKey(-1, true), 0);
    // SDL_NUM_SCANCODES is one past the last valid index, so this catches an off-by-one in the
    // upper bound.
    EXPECT_EQ(KeyMapping::VirtualKey(SDL_NUM_SCANCODES, true), 0);
    EXPECT_EQ(KeyMapping::VirtualKey(100000, false), 0);
}
