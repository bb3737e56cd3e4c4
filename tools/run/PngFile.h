#pragma once

#include <cstdint>
#include <string>

// Writes an RGB565 picture as an 8-bit RGB PNG, not interlaced. pitch is in pixels.
bool WritePng(const std::string& path, const uint16_t* pixels, int pitch, int width, int height);
