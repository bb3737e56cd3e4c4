/*
 * Translates Windows virtual keys into the engine's codes and keeps the state that scenes poll.
 * One key can set several codes at once: KeyDown and KeyUp run it through the same PC, letter and
 * phone mappings, so a release undoes what the press set. Editing keys also enter the typed queue,
 * on key-down only. EndOfFrame then drops what was not taken, but leaves held keys and release
 * latches alone.
 */
#include "app/InputState.h"

namespace
{
// The PC code of a virtual key (letters excepted), or -1.
int PcCode(int vk)
{
    // The ranges pack the used virtual keys without gaps into 24 to 108; Escape, 27, becomes 37,
    // and letters follow from 109.
    if (vk >= 1 && vk <= 4)
        return vk + 23;
    if (vk == 8 || vk == 9)
        return vk + 20;
    if (vk == 12 || vk == 13)
        return vk + 18;
    if (vk >= 16 && vk <= 20)
        return vk + 16;
    if (vk >= 27 && vk <= 47)
        return vk + 10;
    if (vk >= 91 && vk <= 93)
        return vk - 33;
    if (vk >= 96 && vk <= 135)
        return vk - 35;
    if (vk == 144 || vk == 145)
        return vk - 43;
    if (vk >= 160 && vk <= 165)
        return vk - 57;
    return -1;
}

// The phone-block code fed by a key outside the numeric keypad, or -1.
int PhoneCode(int vk)
{
    switch (vk)
    {
    case 189:
        return 0;
    case 187:
        return 1;
    case 219:
        return 2;
    case 221:
        return 3;
    case 186:
        return 4;
    case 222:
        return 5;
    case 38:
        return 6;
    case 40:
        return 7;
    case 37:
        return 8;
    case 39:
        return 9;
    case 13:
        return 10;
    case 88:
        return 11;
    case 49:
        return 12;
    case 50:
        return 13;
    case 51:
        return 14;
    case 81:
        return 15;
    case 87:
        return 16;
    case 69:
        return 17;
    case 65:
        return 18;
    case 83:
        return 19;
    case 68:
        return 20;
    case 90:
        return 21;
    case 67:
        return 22;
    default:
        return -1;
    }
}

// The typed code of an editing key, or 0.
int EditingCode(int vk)
{
    switch (vk)
    {
    case 46:
        return KeyCode::TypedDelete;
    case 8:
        return KeyCode::TypedBackspace;
    case 35:
        return KeyCode::TypedEnd;
    case 36:
        return KeyCode::TypedHome;
    case 37:
        return KeyCode::TypedLeft;
    case 38:
        return KeyCode::TypedUp;
    case 39:
        return KeyCode::TypedRight;
    case 40:
        return KeyCode::TypedDown;
    default:
        return 0;
    }
}

int PhoneCodeOf(int vk)
{
    // Numeric keypad keys 96 to 106 give 11 to 21, sharing codes with the letters and digits
    // below: keypad 0 and X both give 11.
    if (vk >= 96 && vk <= 106)
        return vk - 85;
    return PhoneCode(vk);
}

bool IsLetter(int vk)
{
    return vk >= 'A' && vk <= 'Z';
}
} // namespace

void InputState::Press(int code)
{
    // The mappings return -1 for a key they do not know, and it is dropped here.
    if (code >= 0 && code < KeyCode::Count)
        held[code] = 1;
}

void InputState::Release(int code)
{
    if (code >= 0 && code < KeyCode::Count)
    {
        held[code] = 0;
        // The latch stays set after the key is up, so even a press and release between two updates
        // leaves a trace.
        releaseLatch[code] = 1;
    }
}

void InputState::KeyDown(int vk)
{
    Press(PcCode(vk));
    if (const int editing = EditingCode(vk))
        QueueTyped(editing);
    // 'A' is 65 and gives 109, 'Z' is 90 and gives 134, the last code below Count.
    if (IsLetter(vk))
        Press(vk + 44);
    Press(PhoneCodeOf(vk));
}

void InputState::KeyUp(int vk)
{
    Release(PcCode(vk));
    if (IsLetter(vk))
        Release(vk + 44);
    Release(PhoneCodeOf(vk));
}

void InputState::QueueTyped(int32_t value)
{
    typed.Append(value);
}

int InputState::TakeTyped(int32_t& value)
{
    if (typed.Count() == 0)
        return 0;
    // Oldest first; when the queue is empty, value is left untouched.
    value = typed[0];
    typed.RemoveAt(0);
    return 1;
}

void InputState::EndOfFrame()
{
    typed.Clear();
    leftDown.happened = 0;
    leftUp.happened = 0;
    mouseMoved.happened = 0;
}
