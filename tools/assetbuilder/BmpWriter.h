#pragma once

#include "Picture.h"

#include <cstdint>
#include <vector>

// Windows BMP, 24 bits per pixel (the game's reader takes 16-bit pixels as RGB565 unchanged, so 24-bit is the
// portable choice), bottom row first, rows padded to four bytes. Alpha is dropped.
class BmpWriter
{
public:
    bool Encode(const Picture& picture, std::vector<uint8_t>& out) const;
};
