#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The builder's working picture: straight (not premultiplied) 8-bit RGBA, top row first. Every rendered
// frame, sheet and font strip is one of these until a writer turns it into the game's file formats.
class Picture
{
public:
    Picture() = default;
    Picture(int width, int height);

    void Create(int width, int height);
    int Width() const { return width; }
    int Height() const { return height; }
    bool IsEmpty() const { return width == 0 || height == 0; }

    uint8_t* Pixel(int x, int y) { return &pixels[(static_cast<size_t>(y) * width + x) * 4]; }
    const uint8_t* Pixel(int x, int y) const { return &pixels[(static_cast<size_t>(y) * width + x) * 4]; }
    void SetPixel(int x, int y, uint32_t rgb, uint8_t alpha);
    void Fill(uint32_t rgb, uint8_t alpha);

    // Copies every pixel of source (alpha included) with its top-left at (x, y); parts outside are cut.
    void Paste(const Picture& source, int x, int y);
    // Source-over compositing of source at (x, y).
    void Compose(const Picture& source, int x, int y);

    bool HasTranslucency() const;

private:
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;
};
