#pragma once

#include <cstdint>
#include <vector>

// The game's packed data file: "KW", "VERSION1.0", the unpacked and packed sizes, then one zlib stream.
// Any file the game reads through its packed stream may be stored this way.
class PackedFileWriter
{
public:
    bool Pack(const std::vector<uint8_t>& plain, std::vector<uint8_t>& packed) const;
};
