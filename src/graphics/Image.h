#pragma once

#include "core/String.h"

#include <cstdint>
#include <memory>

// A decoded picture file: rows of width x (bitsPerPixel / 8) bytes, no padding, the bottom row first;
// 24-bit pixels are blue, green, red, 32-bit ones blue, green, red, alpha. TGA, JPEG and GIF files are
// decoded here; a JPEG or GIF takes its alpha from a companion picture named with the suffix _A. BMP files
// are only recognised: the surface reads them itself.
//
// Every file is taken as hostile: a size above MAX_SIDE on a side, data that ends early, a run or a code
// that does not fit, each makes the reader decline the file without touching memory outside its buffers.
class Image
{
public:
    static constexpr int MAX_SIDE = 16384;
    // More pixels than this per byte of file no compressed picture of ours comes near; a file whose
    // stated size would need more is lying about it and is declined before anything is allocated.
    static constexpr int64_t MAX_PIXELS_PER_BYTE = 16384;
    // What `format` says.
    static constexpr int FORMAT_COLOR = 1;
    static constexpr int FORMAT_COLOR_ALPHA = 2;
    static constexpr int FORMAT_GREY = 3;

    Image() = default;
    virtual ~Image() = default;
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;

    // 1 when the file was decoded; 0 otherwise, and always 0 for a BMP file.
    int Load(const String& path);
    void Release();

    // 8, 16, 24 or 32 bits, colour or grey, plain or run-length.
    int ReadTarga(const String& path);
    // Both give 24-bit pixels.
    static int ReadJpeg(const String& path, std::unique_ptr<uint8_t[]>& pixels, int& w, int& h);
    static int ReadGif(const String& path, std::unique_ptr<uint8_t[]>& pixels, int& w, int& h);
    // Whether the file has the header of a Windows bitmap.
    static int IsBmp(const String& path);

    // Turns a top-row-first buffer into bottom-row-first.
    static void FlipRows(uint8_t* pixels, int w, int h, int bytesPerPixel);
    // 32-bit pixels: colour from the first picture, alpha from the blue byte of the second (both 24-bit).
    static std::unique_ptr<uint8_t[]> MergeAlpha(const uint8_t* colour, const uint8_t* alpha, int w, int h);
    // dir\name.ext gives dir\name_A and the extension ".ext" (empty without a dot in the name).
    static String AlphaCompanionName(const String& path, String& extension);

    std::unique_ptr<uint8_t[]> data;
    int bitsPerPixel = 0;
    int alphaBits = 0;
    int height = 0;
    int width = 0;
    int format = 0;
    int loaded = 0;
};
