#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// Picture files written byte by byte by the tests, so each fixture shows exactly what it holds.
namespace PictureFiles
{
// An 18-byte targa header, the ID field and the pixel bytes as given.
std::string Targa(int mapType, int type, int w, int h, int bits, int descriptor, const std::string& pixels,
                  int idLength = 0);

// A Windows bitmap with a 40-byte info header; rows given top row first as 0xRRGGBB, written bottom row
// first (top row first with topDown), padded to 4 bytes.
std::string Bmp(int w, int h, int bits, const std::vector<uint32_t>& topFirst, bool topDown = false);
// The fields that matter for damage: the whole file with the pixel offset and reserved word changed.
std::string BmpWithFields(const std::string& bmp, uint32_t pixelOffset, uint32_t reserved);

// The game's packed form of a file: "KW" "VERSION1.0", sizes, zlib data.
std::string Packed(const std::string& file);

struct Gif
{
    int w = 0;
    int h = 0;
    std::vector<uint8_t> indices;     // w x h, top row first
    std::vector<uint8_t> globalTable; // red, green, blue per entry; a power of two of entries, or empty
    std::vector<uint8_t> localTable;
    int transparent = -1;
    bool interlaced = false;
    int minCodeSize = 8;
    // When the dictionary is full: go on without new entries instead of sending a clear code.
    bool deferredClear = false;
    // When set, the image data sub-blocks carry these bytes instead of the encoded indices.
    bool rawData = false;
    std::vector<uint8_t> data;
};
std::string GifFile(const Gif& gif);
// Codes packed least significant bit first, each with its width.
std::vector<uint8_t> PackCodes(const std::vector<std::pair<int, int>>& codes);

// A JPEG through libjpeg's compressor, written to a host path. samples: w x h x components, top row first.
void Jpeg(const std::string& hostPath, int w, int h, int components, const std::vector<uint8_t>& samples,
          int quality);
} // namespace PictureFiles
