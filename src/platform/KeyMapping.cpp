/*
 * Finds the virtual key of a scancode in a table built at compile time and indexed by scancode.
 * The keypad digits and decimal point are answered before the table is reached, because their code
 * depends on NumLock. A result of 0 means no code, and InputTranslator::Key then posts nothing.
 */
#include "platform/KeyMapping.h"

#include <SDL2/SDL_scancode.h>

#include <array>

namespace
{
struct KeyPair
{
    SDL_Scancode scancode;
    unsigned char vk;
};

// Everything but letters, digits, function keys and the keypad digits, which follow in runs.
constexpr KeyPair Keys[] = {
    {SDL_SCANCODE_RETURN, 13},
    {SDL_SCANCODE_ESCAPE, 27},
    {SDL_SCANCODE_BACKSPACE, 8},
    {SDL_SCANCODE_TAB, 9},
    {SDL_SCANCODE_SPACE, 32},
    {SDL_SCANCODE_MINUS, 189},
    {SDL_SCANCODE_EQUALS, 187},
    {SDL_SCANCODE_LEFTBRACKET, 219},
    {SDL_SCANCODE_RIGHTBRACKET, 221},
    {SDL_SCANCODE_BACKSLASH, 220},
    {SDL_SCANCODE_NONUSHASH, 220},
    {SDL_SCANCODE_SEMICOLON, 186},
    {SDL_SCANCODE_APOSTROPHE, 222},
    {SDL_SCANCODE_GRAVE, 192},
    {SDL_SCANCODE_COMMA, 188},
    {SDL_SCANCODE_PERIOD, 190},
    {SDL_SCANCODE_SLASH, 191},
    {SDL_SCANCODE_CAPSLOCK, 20},
    {SDL_SCANCODE_PRINTSCREEN, 44},
    {SDL_SCANCODE_SCROLLLOCK, 145},
    {SDL_SCANCODE_PAUSE, 19},
    {SDL_SCANCODE_INSERT, 45},
    {SDL_SCANCODE_HOME, 36},
    {SDL_SCANCODE_PAGEUP, 33},
    {SDL_SCANCODE_DELETE, 46},
    {SDL_SCANCODE_END, 35},
    {SDL_SCANCODE_PAGEDOWN, 34},
    {SDL_SCANCODE_RIGHT, 39},
    {SDL_SCANCODE_LEFT, 37},
    {SDL_SCANCODE_DOWN, 40},
    {SDL_SCANCODE_UP, 38},
    {SDL_SCANCODE_NUMLOCKCLEAR, 144},
    {SDL_SCANCODE_KP_DIVIDE, 111},
    {SDL_SCANCODE_KP_MULTIPLY, 106},
    {SDL_SCANCODE_KP_MINUS, 109},
    {SDL_SCANCODE_KP_PLUS, 107},
    {SDL_SCANCODE_KP_ENTER, 13},
    {SDL_SCANCODE_NONUSBACKSLASH, 226},
    {SDL_SCANCODE_APPLICATION, 93},
    {SDL_SCANCODE_LCTRL, 17},
    {SDL_SCANCODE_LSHIFT, 16},
    {SDL_SCANCODE_LALT, 18},
    {SDL_SCANCODE_LGUI, 91},
    {SDL_SCANCODE_RCTRL, 17},
    {SDL_SCANCODE_RSHIFT, 16},
    {SDL_SCANCODE_RALT, 18},
    {SDL_SCANCODE_RGUI, 92},
};

// Keypad 1-9, 0 and the decimal point: with NumLock on, and with it off (End, Down, Page Down, Left,
// Clear, Right, Home, Up, Page Up, Insert, Delete).
constexpr unsigned char KeypadOn[] = {97, 98, 99, 100, 101, 102, 103, 104, 105, 96, 110};
// Both keypad arrays must keep SDL's scancode order, since the offset from SDL_SCANCODE_KP_1 is
// the index: keypad 7 is entry 6, giving 103 or 36.
constexpr unsigned char KeypadOff[] = {35, 40, 34, 37, 12, 39, 36, 38, 33, 45, 46};

// The table starts zeroed, so a scancode that no step below fills reads as 0.
constexpr std::array<unsigned char, SDL_NUM_SCANCODES> BuildTable()
{
    std::array<unsigned char, SDL_NUM_SCANCODES> table{};
    for (int i = 0; i < 26; ++i)
        table[SDL_SCANCODE_A + i] = static_cast<unsigned char>('A' + i);
    for (int i = 0; i < 9; ++i)
        table[SDL_SCANCODE_1 + i] = static_cast<unsigned char>('1' + i);
    // SDL places 0 after 9, whereas the character '0' comes before '1', so it cannot join the run
    // above.
    table[SDL_SCANCODE_0] = '0';
    // SDL keeps F1-F12 and F13-F24 in two separate runs, but their virtual keys are continuous: F4
    // is 112 + 3 = 115, F12 is 123 and F13 is 124.
    for (int i = 0; i < 12; ++i)
    {
        table[SDL_SCANCODE_F1 + i] = static_cast<unsigned char>(112 + i);
        table[SDL_SCANCODE_F13 + i] = static_cast<unsigned char>(124 + i);
    }
    for (const KeyPair& key : Keys)
        table[key.scancode] = key.vk;
    return table;
}

constexpr std::array<unsigned char, SDL_NUM_SCANCODES> Table = BuildTable();
} // namespace

int KeyMapping::VirtualKey(int scancode, bool numLock)
{
    if (scancode >= SDL_SCANCODE_KP_1 && scancode <= SDL_SCANCODE_KP_PERIOD)
    {
        const int i = scancode - SDL_SCANCODE_KP_1;
        return numLock ? KeypadOn[i] : KeypadOff[i];
    }
    // The bounds are checked before the table is indexed, so -1 or 512 gives 0.
    if (scancode < 0 || scancode >= SDL_NUM_SCANCODES)
        return 0;
    return Table[scancode];
}
