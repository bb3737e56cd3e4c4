/*
 * Hands out blocks of 16-bit pixels and runs every fill and copy on them by pointer arithmetic:
 * pixel (x, y) is word y * pitch + x. Each operation first tests the lost flag and the lock count,
 * and the copies also test their rectangles, so the loops themselves do no bounds checks. Copies
 * of equal size share CheckCopy, while the stretched copy makes its own tests. A Lock that gave a
 * pointer must be paired with Unlock, because fills and copies report PIXEL_FAILED while the count
 * is above zero.
 */
#include "graphics/PixelBuffer.h"

#include "graphics/BlitRows.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

std::unique_ptr<PixelBuffer> PixelBuffer::Create(int width, int height)
{
    if (width < 1 || height < 1 || width > MAX_SIDE || height > MAX_SIDE)
        return nullptr;
    // Rounds up to the next multiple: width 13 gives 20 / 8 * 8 = 16, and width 16 stays 16.
    const int pitch = (width + PITCH_ALIGN - 1) / PITCH_ALIGN * PITCH_ALIGN;
    const size_t words = static_cast<size_t>(pitch) * static_cast<size_t>(height);
    // The trailing () zeroes the words, which makes the picture black; nothrow turns a failed
    // allocation into the null tested next.
    std::unique_ptr<uint16_t[]> pixels(new (std::nothrow) uint16_t[words]());
    if (!pixels)
        return nullptr;
    // The constructor is private, so std::make_unique could not call it.
    return std::unique_ptr<PixelBuffer>(new PixelBuffer(width, height, pitch, std::move(pixels)));
}

PixelBuffer::PixelBuffer(int w, int h, int p, std::unique_ptr<uint16_t[]> memory)
    : pixels(std::move(memory)), width(w), height(h), pitch(p)
{
}

uint16_t* PixelBuffer::Lock(int& pitchPixels)
{
    pitchPixels = pitch;
    // The pitch is written even when the buffer is lost, but the count is not raised, so a null
    // result must not be followed by Unlock.
    if (lost)
        return nullptr;
    ++locks;
    return pixels.get();
}

// Read-only locks count as well (locks is mutable) and block fills and copies just the same.
const uint16_t* PixelBuffer::Lock(int& pitchPixels) const
{
    pitchPixels = pitch;
    if (lost)
        return nullptr;
    ++locks;
    return pixels.get();
}

void PixelBuffer::Unlock() const
{
    if (locks > 0)
        --locks;
}

PixelResult PixelBuffer::Restore()
{
    // Only the flag changes; the pixels and the lock count stay as they were.
    lost = false;
    return PIXEL_OK;
}

bool PixelBuffer::Contains(int x, int y, int w, int h) const
{
    // 64-bit sums: rectangles come from game data and must not wrap around.
    return x >= 0 && y >= 0 && w >= 0 && h >= 0 && static_cast<int64_t>(x) + w <= width &&
           static_cast<int64_t>(y) + h <= height;
}

PixelResult PixelBuffer::CheckCopy(int dx, int dy, const PixelBuffer& src, int sx, int sy, int w, int h) const
{
    // Loss is tested first, so a lost buffer reports PIXEL_LOST even when the rectangle is bad or
    // a lock is held.
    if (lost || src.lost)
        return PIXEL_LOST;
    if (locks > 0 || src.locks > 0 || !Contains(dx, dy, w, h) || !src.Contains(sx, sy, w, h))
        return PIXEL_FAILED;
    return PIXEL_OK;
}

PixelResult PixelBuffer::Fill(int x, int y, int w, int h, uint16_t value)
{
    if (lost)
        return PIXEL_LOST;
    if (locks > 0)
        return PIXEL_FAILED;
    // Unlike the copies, a fill is clipped: x = -3 with w = 10 leaves columns 0 to 6.
    int64_t left = x, top = y, right = static_cast<int64_t>(x) + w, bottom = static_cast<int64_t>(y) + h;
    left = left < 0 ? 0 : left;
    top = top < 0 ? 0 : top;
    right = right > width ? width : right;
    bottom = bottom > height ? height : bottom;
    // Nothing left to fill counts as success. Leaving here also keeps right - left positive for
    // the unsigned byte count below.
    if (top >= bottom || left >= right)
        return PIXEL_OK;
    // The first row is filled pixel by pixel and the others are copies of it: a block copy a row is quicker
    // than a store a pixel where every store is checked (the sanitizer build).
    uint16_t* const first = pixels.get() + top * pitch + left;
    const size_t bytes = sizeof(uint16_t) * static_cast<size_t>(right - left);
    std::fill_n(first, right - left, value);
    for (int64_t row = top + 1; row < bottom; ++row)
        std::memcpy(pixels.get() + row * pitch + left, first, bytes);
    return PIXEL_OK;
}

PixelResult PixelBuffer::Copy(int dx, int dy, const PixelBuffer& src, int sx, int sy, int w, int h)
{
    const PixelResult check = CheckCopy(dx, dy, src, sx, sy, w, h);
    if (check != PIXEL_OK)
        return check;
    // Whole rows of two buffers without padding are one block of memory (a full-screen copy).
    if (&src != this && dx == 0 && sx == 0 && w == pitch && w == src.pitch)
    {
        std::memcpy(pixels.get() + static_cast<size_t>(dy) * pitch,
                    src.pixels.get() + static_cast<size_t>(sy) * pitch,
                    sizeof(uint16_t) * static_cast<size_t>(w) * static_cast<size_t>(h));
        return PIXEL_OK;
    }
    // A copy within one buffer may overlap: walk the rows so that no source row is overwritten first.
    const bool upwards = &src == this && dy > sy;
    for (int i = 0; i < h; ++i)
    {
        // Moving down by one row with h = 3 copies rows 2, 1, 0, so each source row is read before
        // it is overwritten.
        const int row = upwards ? h - 1 - i : i;
        // memmove, because with dy equal to sy the two spans can overlap within one row.
        std::memmove(pixels.get() + static_cast<size_t>(dy + row) * pitch + dx,
                     src.pixels.get() + static_cast<size_t>(sy + row) * src.pitch + sx, sizeof(uint16_t) * w);
    }
    return PIXEL_OK;
}

PixelResult PixelBuffer::CopyKeyed(int dx, int dy, const PixelBuffer& src, int sx, int sy, int w, int h,
                                   uint16_t key)
{
    const PixelResult check = CheckCopy(dx, dy, src, sx, sy, w, h);
    if (check != PIXEL_OK)
        return check;
    // The row code gets bare pointers to the first pixel of each rectangle, each with its own
    // pitch, so the check above has to come first.
    BlitRows::CopyKeyed({pixels.get() + static_cast<size_t>(dy) * pitch + dx, pitch,
                         src.pixels.get() + static_cast<size_t>(sy) * src.pitch + sx, src.pitch, nullptr, 0,
                         w, h},
                        key);
    return PIXEL_OK;
}

PixelResult PixelBuffer::CopyStretched(int dx, int dy, int dw, int dh, const PixelBuffer& src, int sx, int sy,
                                       int sw, int sh)
{
    if (lost || src.lost)
        return PIXEL_LOST;
    // CheckCopy takes one size for both rectangles, so its tests are repeated here with two.
    if (locks > 0 || src.locks > 0 || !Contains(dx, dy, dw, dh) || !src.Contains(sx, sy, sw, sh) ||
        &src == this)
        return PIXEL_FAILED;
    // An empty source has no pixel to sample, yet the loops below would still read one.
    if (dw == 0 || dh == 0 || sw == 0 || sh == 0)
        return PIXEL_OK;
    // One column table per copy; the rows then are plain gathers.
    std::vector<int> columns(static_cast<size_t>(dw));
    // Stretching 2 pixels to 4 takes source columns 0, 0, 1, 1; shrinking 4 to 2 takes 1 and 3.
    // The entries include sx, so the row pointer below starts at column 0.
    for (int i = 0; i < dw; ++i)
        columns[static_cast<size_t>(i)] = sx + StretchIndex(i, dw, sw);
    for (int row = 0; row < dh; ++row)
    {
        uint16_t* out = pixels.get() + static_cast<size_t>(dy + row) * pitch + dx;
        const uint16_t* in =
            src.pixels.get() + static_cast<size_t>(sy + StretchIndex(row, dh, sh)) * src.pitch;
        for (int i = 0; i < dw; ++i)
            out[i] = in[columns[static_cast<size_t>(i)]];
    }
    return PIXEL_OK;
}

PixelResult PixelBuffer::CopyMirrored(int dx, int dy, const PixelBuffer& src, int sx, int sy, int w, int h,
                                      bool useKey, uint16_t key)
{
    const PixelResult check = CheckCopy(dx, dy, src, sx, sy, w, h);
    if (check != PIXEL_OK)
        return check;
    // Mirroring in place would read pixels the same row had already overwritten.
    if (&src == this)
        return PIXEL_FAILED;
    // Without a key no source pixel matches: 0x10000 is no 16-bit value.
    const uint32_t match = useKey ? key : 0x10000u;
    for (int row = 0; row < h; ++row)
    {
        uint16_t* out = pixels.get() + static_cast<size_t>(dy + row) * pitch + dx;
        // Points at the last source pixel of the row and is read backwards: sx = 2 with w = 4
        // reads columns 5, 4, 3, 2.
        const uint16_t* in = src.pixels.get() + static_cast<size_t>(sy + row) * src.pitch + sx + w - 1;
        for (int j = 0; j < w; ++j)
        {
            const uint16_t s = in[-j];
            // A keyed pixel stores the destination's own value back, so every pixel of the
            // rectangle is written either way.
            out[j] = s == match ? out[j] : s;
        }
    }
    return PIXEL_OK;
}
