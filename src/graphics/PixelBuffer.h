#pragma once

#include <cstdint>
#include <memory>

// What a copy or fill reports: done, refused (bad rectangle, busy or empty buffer), or the buffer was lost
// and must be restored before it takes pixels again.
enum PixelResult
{
    PIXEL_FAILED = 0,
    PIXEL_OK = 1,
    PIXEL_LOST = 2,
};

// One RGB565 picture in memory: 16-bit words, rows of `Pitch()` words, row 0 on top. This is the game's own
// stand-in for a DirectDraw surface: a fill, plain, keyed, stretched and mirrored copies, lock and unlock.
// Rectangles are (x, y, w, h); a copy whose rectangles do not lie inside both buffers is refused, as the
// blitter it replaces refuses them.
class PixelBuffer
{
public:
    // Rows are padded to a multiple of this many pixels, so every width that is not a multiple of it has a
    // pitch wider than the picture: code that forgets the pitch shows up at once.
    static constexpr int PITCH_ALIGN = 8;
    // The largest side a buffer may have; the picture decoders refuse larger files.
    static constexpr int MAX_SIDE = 16384;

    // Null when a side is not in 1..MAX_SIDE or the memory is not there. Pixels start black.
    static std::unique_ptr<PixelBuffer> Create(int width, int height);

    PixelBuffer(const PixelBuffer&) = delete;
    PixelBuffer& operator=(const PixelBuffer&) = delete;

    int Width() const { return width; }
    int Height() const { return height; }
    int Pitch() const { return pitch; }

    // The pixel memory and the pitch in pixels; null while the buffer is lost. Locks nest.
    uint16_t* Lock(int& pitchPixels);
    const uint16_t* Lock(int& pitchPixels) const;
    void Unlock() const;

    // Fills the part of the rectangle that lies inside the buffer.
    PixelResult Fill(int x, int y, int w, int h, uint16_t value);
    PixelResult Copy(int dx, int dy, const PixelBuffer& src, int sx, int sy, int w, int h);
    // Skips source pixels equal to key.
    PixelResult CopyKeyed(int dx, int dy, const PixelBuffer& src, int sx, int sy, int w, int h, uint16_t key);
    // Nearest neighbour: destination pixel i of a run of dw takes source pixel (2 i + 1) sw / (2 dw), the one
    // under its centre; rows alike.
    PixelResult CopyStretched(int dx, int dy, int dw, int dh, const PixelBuffer& src, int sx, int sy, int sw,
                              int sh);
    // Destination column j takes source column sx + w - 1 - j; keyed when useKey is set.
    PixelResult CopyMirrored(int dx, int dy, const PixelBuffer& src, int sx, int sy, int w, int h,
                             bool useKey, uint16_t key);

    // A screen buffer can be lost when the display goes away underneath it; until Restore every copy onto or
    // from it reports PIXEL_LOST. Off-screen buffers are never lost.
    void MarkLost() { lost = true; }
    bool IsLost() const { return lost; }
    PixelResult Restore();

    // The index of the first sample of destination pixel i when n destination pixels show m source pixels.
    static int StretchIndex(int i, int n, int m)
    {
        return static_cast<int>((static_cast<int64_t>(2 * i + 1) * m) / (2 * static_cast<int64_t>(n)));
    }

private:
    PixelBuffer(int width, int height, int pitch, std::unique_ptr<uint16_t[]> pixels);

    bool Contains(int x, int y, int w, int h) const;
    PixelResult CheckCopy(int dx, int dy, const PixelBuffer& src, int sx, int sy, int w, int h) const;

    std::unique_ptr<uint16_t[]> pixels;
    int width;
    int height;
    int pitch;
    mutable int locks = 0;
    bool lost = false;
};
