#pragma once

#include "core/FileReadStream.h"

#include <cstdint>
#include <memory>

// Decodes the first image of a GIF file (87a or 89a) into 24-bit blue, green, red pixels, top row first:
// global and local colour tables, the transparent index of a graphic control extension (drawn black),
// interlaced rows, and our own LZW decoder. A file that ends early, a code beyond the dictionary, a size
// of 0 or above the limit, or an image without any colour table is declined.
class GifReader
{
public:
    explicit GifReader(FileReadStream& from) : stream(from) {}
    GifReader(const GifReader&) = delete;
    GifReader& operator=(const GifReader&) = delete;

    int Read(std::unique_ptr<uint8_t[]>& pixels, int& w, int& h);

private:
    bool ReadBytes(uint8_t* to, int n);
    bool SkipSubBlocks();
    bool ReadControlExtension(int& transparent);
    bool Decode(int minCodeSize, uint8_t* out, int w, int h, bool interlaced, const uint8_t* palette,
                int transparent);
    // The next LZW code of the given width from the data sub-blocks; false at the end of the data.
    bool NextCode(int width, int& code);

    FileReadStream& stream;
    uint8_t block[255] = {};
    int blockSize = 0;
    int blockPos = 0;
    bool dataEnded = false;
    bool truncated = false;
    uint32_t bits = 0;
    int bitCount = 0;
};
