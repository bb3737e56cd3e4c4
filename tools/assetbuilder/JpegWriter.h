#pragma once

#include "Picture.h"

#include <cstdint>
#include <vector>

// Baseline JPEG through libjpeg's compressor, three colour components; alpha is dropped (the game takes a
// JPEG's alpha from its _A companion picture).
class JpegWriter
{
public:
    explicit JpegWriter(int quality) : quality(quality) {}

    bool Encode(const Picture& picture, std::vector<uint8_t>& out) const;

private:
    int quality;
};
