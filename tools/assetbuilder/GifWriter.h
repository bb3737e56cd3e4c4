#pragma once

#include "Picture.h"

#include <cstdint>
#include <string>
#include <vector>

// GIF89a with one image, a global colour table holding the picture's exact colours (at most 256; a picture
// with more is refused rather than quantised behind the artist's back) and LZW-coded pixels. Pixels whose
// alpha is below one half become the transparent index, which the game decodes as black.
class GifWriter
{
public:
    bool Encode(const Picture& picture, std::vector<uint8_t>& out, std::string& error) const;

private:
    static void EncodePixels(const std::vector<uint8_t>& indices, int minCodeSize, std::vector<uint8_t>& out);
};
