#pragma once

#include "core/Color.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class DDSurface;

// A picture as plain arrays, for the reference drawing code: no pitch, no buffers, no tricks.
struct RefPicture
{
    int w = 0;
    int h = 0;
    std::vector<uint16_t> px;
    std::vector<uint8_t> mask; // empty: no mask

    RefPicture() = default;
    RefPicture(int width, int height) : w(width), h(height), px(static_cast<size_t>(width) * height) {}
    uint16_t& At(int x, int y) { return px[static_cast<size_t>(y) * w + x]; }
    uint16_t At(int x, int y) const { return px[static_cast<size_t>(y) * w + x]; }
    bool HasMask() const { return !mask.empty(); }
    int Mask(int x, int y) const { return mask[static_cast<size_t>(y) * w + x]; }

    // Copies to and from a surface (the surface is created to the picture's size).
    void ToSurface(DDSurface& surface) const;
    static RefPicture FromSurface(const DDSurface& surface);
};

// Every drawing mode written out pixel by pixel from its description, with the 65 x 256 fraction table
// looked up, each skip a plain if. The fast kernels must give the same bits.
//
// A draw lands source pixel (sx + i, sy + j) at (dx + i, dy + j) (mirrored: source column sx + w - 1 - i)
// when both pixels lie inside their pictures; that is the clipping rule together with the cut of source
// rectangles to the source.
namespace ReferenceBlit
{
int Blit(RefPicture& dest, const RefPicture& src, int sx, int sy, int w, int h, int dx, int dy, int useKey,
         Color key, int useAlpha, float alpha);
int Additive(RefPicture& dest, const RefPicture& src, int sx, int sy, int w, int h, int dx, int dy,
             int useKey, Color key, int useAlpha, float alpha);
int Tinted(RefPicture& dest, const RefPicture& src, int sx, int sy, int w, int h, int dx, int dy, Color key,
           Color tint);
// tinted: the destination's tint-for-mirror is set (the GC's tint and mirror flags together).
int Mirrored(RefPicture& dest, const RefPicture& src, int sx, int sy, int w, int h, int dx, int dy,
             int useKey, Color key, int useAlpha, float alpha, int additive, bool tinted, Color tint);
// Nearest neighbour: scaled pixel i of n shows source pixel (2 i + 1) m / (2 n) of m.
int Scaled(RefPicture& dest, const RefPicture& src, int sx, int sy, int w, int h, int dx, int dy,
           int newWidth, int newHeight, int useKey, Color key, int useAlpha, float alpha);
int Rotated(RefPicture& dest, const RefPicture& src, int sx, int sy, int w, int h, int dx, int dy, Color key,
            int rotationDegrees);
} // namespace ReferenceBlit
