#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// One outline font opened with FreeType and rendered hinted in monochrome.
class GlyphRasterizer
{
public:
    struct Glyph
    {
        int advance = 0;
        int left = 0; // from the pen to the first ink column
        int top = 0;  // from the baseline up to the first ink row
        int width = 0;
        int height = 0;
        std::vector<uint8_t> ink; // width x height, 1 = ink
        bool Ink(int x, int y) const { return ink[static_cast<size_t>(y) * width + x] != 0; }
    };

    GlyphRasterizer();
    ~GlyphRasterizer();
    GlyphRasterizer(const GlyphRasterizer&) = delete;
    GlyphRasterizer& operator=(const GlyphRasterizer&) = delete;

    bool Open(const std::string& file, std::string& error);
    bool SetSize(int pixels);
    // Horizontal scale of later renders (1 = as designed): squeezes a glyph into a narrow cell.
    void SetWidthScale(double scale);
    bool HasGlyph(uint32_t codePoint) const;
    bool Render(uint32_t codePoint, Glyph& out, std::string& error);

private:
    struct Library;
    std::unique_ptr<Library> library;
};
