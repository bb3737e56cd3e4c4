#pragma once

#include "Picture.h"

#include <cstdint>
#include <vector>

// Truevision targa, true colour: 32-bit with an 8-bit alpha channel, or 24-bit (alpha dropped), stored
// bottom row first as the game's reader expects, optionally run-length coded.
class TgaWriter
{
public:
    TgaWriter(bool withAlpha, bool runLength) : withAlpha(withAlpha), runLength(runLength) {}

    bool Encode(const Picture& picture, std::vector<uint8_t>& out) const;

private:
    bool withAlpha;
    bool runLength;
};
