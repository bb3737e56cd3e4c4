#pragma once

#include "core/Array.h"
#include "core/String.h"

// The message boxes of player data (a permission change that failed while removing a profile) all go
// through here, so tests can read what the player would have been shown.
class ErrorMessage
{
public:
    static void Show(const String& text);
    // While a recorder is set, texts are appended to it instead of being shown; nullptr shows them again.
    static void Record(Array<String>* recorder);
};
