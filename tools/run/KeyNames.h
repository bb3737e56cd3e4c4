#pragma once

#include <string>

// The keys a script names, as physical keys of a US keyboard: the key itself and the text it types.
class KeyNames
{
public:
    struct Key
    {
        int scancode = 0;                  // an SDL_Scancode
        const char* text = nullptr;        // typed without Shift; null when the key types nothing
        const char* shiftedText = nullptr; // typed with Shift
    };

    // RETURN ESCAPE SPACE BACKSPACE DELETE TAB HOME END LEFT RIGHT UP DOWN SHIFT CONTROL F1..F12 A..Z 0..9
    // NUMPAD0..NUMPAD9 MINUS PLUS, in any case. False for any other name.
    static bool Find(const std::string& name, Key& key);
};
