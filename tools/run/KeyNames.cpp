/*
 * Turns a key name from a script into a scancode and the text that key types. Find uppercases the
 * name, then tries the fixed table, single letters, single digits, NUMPAD with a digit and the
 * function keys in turn; the first match fills the caller's Key. The last four kinds are computed
 * as an offset from the first scancode of a run, so the text tables must keep SDL's order. The
 * texts are string literals, so the pointers in a Key stay valid after the call.
 */
#include "KeyNames.h"

#include <SDL2/SDL_scancode.h>

#include <cctype>

namespace
{
struct NamedKey
{
    const char* name;
    KeyNames::Key key;
};

// Names must be upper case here, because Find compares them with the uppercased input. PLUS is the
// key that types "=" and gives "+" only with Shift.
const NamedKey NAMED_KEYS[] = {
    {"RETURN", {SDL_SCANCODE_RETURN, nullptr, nullptr}},
    {"ESCAPE", {SDL_SCANCODE_ESCAPE, nullptr, nullptr}},
    {"SPACE", {SDL_SCANCODE_SPACE, " ", " "}},
    {"BACKSPACE", {SDL_SCANCODE_BACKSPACE, nullptr, nullptr}},
    {"DELETE", {SDL_SCANCODE_DELETE, nullptr, nullptr}},
    {"TAB", {SDL_SCANCODE_TAB, nullptr, nullptr}},
    {"HOME", {SDL_SCANCODE_HOME, nullptr, nullptr}},
    {"END", {SDL_SCANCODE_END, nullptr, nullptr}},
    {"LEFT", {SDL_SCANCODE_LEFT, nullptr, nullptr}},
    {"RIGHT", {SDL_SCANCODE_RIGHT, nullptr, nullptr}},
    {"UP", {SDL_SCANCODE_UP, nullptr, nullptr}},
    {"DOWN", {SDL_SCANCODE_DOWN, nullptr, nullptr}},
    {"SHIFT", {SDL_SCANCODE_LSHIFT, nullptr, nullptr}},
    {"CONTROL", {SDL_SCANCODE_LCTRL, nullptr, nullptr}},
    {"MINUS", {SDL_SCANCODE_MINUS, "-", "_"}},
    {"PLUS", {SDL_SCANCODE_EQUALS, "=", "+"}},
};

// The digit row from 1 to 0, as the scancodes run.
const char* const DIGIT_TEXT[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "0"};
const char* const SHIFTED_DIGIT_TEXT[] = {"!", "@", "#", "$", "%", "^", "&", "*", "(", ")"};
const char* const LETTER_TEXT[] = {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m",
                                   "n", "o", "p", "q", "r", "s", "t", "u", "v", "w", "x", "y", "z"};
const char* const SHIFTED_LETTER_TEXT[] = {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
                                           "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z"};

// The index of the digit in the row that runs 1..9, 0.
int DigitIndex(char digit)
{
    // '1' gives 0, '7' gives 6 and '0' gives 9. The caller must have checked for a digit, since
    // the result indexes the text tables.
    return digit == '0' ? 9 : digit - '1';
}

// "F1".."F12" gives 1..12, anything else 0.
int FunctionNumber(const std::string& name)
{
    if (name.size() < 2 || name.size() > 3 || name[0] != 'F')
        return 0;
    int number = 0;
    for (size_t i = 1; i < name.size(); ++i)
    {
        if (!std::isdigit(static_cast<unsigned char>(name[i])))
            return 0;
        number = number * 10 + (name[i] - '0');
    }
    // The test on name[1] refuses "F01", which would otherwise count as 1; "F13" fails the range.
    return name[1] != '0' && number >= 1 && number <= 12 ? number : 0;
}
} // namespace

bool KeyNames::Find(const std::string& givenName, Key& key)
{
    std::string name = givenName;
    for (char& c : name)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));

    for (const NamedKey& named : NAMED_KEYS)
    {
        if (name == named.name)
        {
            key = named.key;
            return true;
        }
    }
    if (name.size() == 1 && name[0] >= 'A' && name[0] <= 'Z')
    {
        const int i = name[0] - 'A';
        // "c" gives i = 2, so the scancode is two past A and the texts are "c" and "C".
        key = Key{SDL_SCANCODE_A + i, LETTER_TEXT[i], SHIFTED_LETTER_TEXT[i]};
        return true;
    }
    if (name.size() == 1 && std::isdigit(static_cast<unsigned char>(name[0])))
    {
        const int i = DigitIndex(name[0]);
        key = Key{SDL_SCANCODE_1 + i, DIGIT_TEXT[i], SHIFTED_DIGIT_TEXT[i]};
        return true;
    }
    if (name.size() == 7 && name.compare(0, 6, "NUMPAD") == 0 &&
        std::isdigit(static_cast<unsigned char>(name[6])))
    {
        // NumLock is on: the keypad types its digits, with Shift as well.
        const int i = DigitIndex(name[6]);
        key = Key{SDL_SCANCODE_KP_1 + i, DIGIT_TEXT[i], DIGIT_TEXT[i]};
        return true;
    }
    if (const int number = FunctionNumber(name))
    {
        key = Key{SDL_SCANCODE_F1 + number - 1, nullptr, nullptr};
        return true;
    }
    // A name that matches nothing leaves key as the caller had it.
    return false;
}
