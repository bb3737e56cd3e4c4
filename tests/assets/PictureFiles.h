/*
 * Builds complete picture files in memory, as strings of bytes, from a callback that gives the
 * colour of each pixel. The callback sees row 0 as the top row, while both formats are written
 * bottom row first, so each builder turns the rows over.
 */
#pragma once

#include "core/Color.h"

#include <cstdint>
#include <functional>
#include <string>

// Small picture files written by the tests, in the formats the game reads.
struct PixelRGBA
{
    Color color;
    uint8_t alpha = 255;
};

// A 24-bit Windows BMP (bottom row first, rows padded to 4 bytes).
inline std::string Bmp24(int width, int height, const std::function<Color(int x, int y)>& pixel)
{
    // Rounds up to a multiple of 4: width 2 needs 6 bytes and gets (6 + 3) / 4 * 4 = 8.
    const int rowBytes = (width * 3 + 3) / 4 * 4;
    const uint32_t dataSize = static_cast<uint32_t>(rowBytes * height);
    // The string starts as zeros, so padding and the header fields not set below stay 0.
    std::string file(54 + dataSize, '\0');
    auto put32 = [&](size_t at, uint32_t value)
    {
        // Lowest byte first, whatever the byte order of the machine.
        for (int i = 0; i < 4; ++i)
            file[at + i] = static_cast<char>(value >> (8 * i));
    };
    file[0] = 'B';
    file[1] = 'M';
    put32(2, 54 + dataSize);
    put32(10, 54);
    put32(14, 40);
    put32(18, static_cast<uint32_t>(width));
    put32(22, static_cast<uint32_t>(height));
    file[26] = 1;
    file[28] = 24;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            const Color c = pixel(x, y);
            // Row y = 0 lands in the last stored row, at (height - 1) * rowBytes.
            const size_t at = 54 + static_cast<size_t>((height - 1 - y) * rowBytes + x * 3);
            file[at] = static_cast<char>(c.B());
            file[at + 1] = static_cast<char>(c.G());
            file[at + 2] = static_cast<char>(c.R());
        }
    return file;
}

// An uncompressed 32-bit targa with an 8-bit alpha channel (bottom row first).
inline std::string Tga32(int width, int height, const std::function<PixelRGBA(int x, int y)>& pixel)
{
    std::string file(18, '\0');
    file[2] = 2;
    file[12] = static_cast<char>(width & 0xFF);
    file[13] = static_cast<char>(width >> 8);
    file[14] = static_cast<char>(height & 0xFF);
    file[15] = static_cast<char>(height >> 8);
    file[16] = 32;
    file[17] = 8;
    // Pixels are appended, not placed by offset, so the loop itself has to run from the bottom row
    // up.
    for (int y = height - 1; y >= 0; --y)
        for (int x = 0; x < width; ++x)
        {
            const PixelRGBA p = pixel(x, y);
            file += static_cast<char>(p.color.B());
            file += static_cast<char>(p.color.G());
            file += static_cast<char>(p.color.R());
            file += static_cast<char>(p.alpha);
        }
    return file;
}
