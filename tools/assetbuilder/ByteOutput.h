#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Little-endian field writers shared by the picture encoders.
inline void PutU8(std::vector<uint8_t>& out, uint32_t v)
{
    out.push_back(static_cast<uint8_t>(v));
}

inline void PutU16(std::vector<uint8_t>& out, uint32_t v)
{
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

inline void PutU32(std::vector<uint8_t>& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

inline void PutBytes(std::vector<uint8_t>& out, const char* text, size_t n)
{
    // Byte by byte: GCC 12 misreports a range insert into an empty vector as an overflow.
    for (size_t i = 0; i < n; ++i)
        out.push_back(static_cast<uint8_t>(text[i]));
}
