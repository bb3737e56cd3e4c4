#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// A bitmap font's metrics file: name, three reserved values, the two mark shifts, the glyph rectangles of
// all 256 codes, then the glyph picture as alternating black and white runs, or a 0 x 0 size when the
// picture is a file of its own.
struct VfnFont
{
    std::string name;
    int32_t markShiftX = 0;
    int32_t markShiftY = 0;
    std::array<int32_t, 256> glyphX{}, glyphY{}, glyphWidth{}, glyphHeight{};
    int32_t width = 0; // embedded picture size, 0 x 0 for none
    int32_t height = 0;
    std::vector<uint8_t> white; // width x height, 1 = white (glyph)
};

class VfnWriter
{
public:
    void Write(const VfnFont& font, std::vector<uint8_t>& out) const;
};
