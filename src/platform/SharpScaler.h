#pragma once

#include <cstdint>
#include <vector>

// Scales the RGB565 frame to the letterbox in XRGB8888, sharp: as if it were first enlarged by the smallest
// whole factor that reaches the letterbox, each pixel a square of whole screen pixels, and then brought down
// to the letterbox smoothly. Every game pixel keeps one width on the screen and only the seams between two of
// them blend, where plain nearest scaling at 2.25 times makes pixels alternately 2 and 3 wide. At a whole
// factor it is exactly nearest.
class SharpScaler
{
public:
    void Configure(int sourceWidth, int sourceHeight, int targetWidth, int targetHeight);
    int TargetWidth() const { return static_cast<int>(columns.size()); }
    int TargetHeight() const { return static_cast<int>(rows.size()); }

    // pitch and targetPitch in bytes.
    void Scale(const uint16_t* source, int pitch, uint32_t* target, int targetPitch);

    // Where target pixel i of an axis takes its colour: source pixels first and second, the second by
    // weight / 256.
    struct Tap
    {
        int first;
        int second;
        uint32_t weight;
    };
    static std::vector<Tap> Taps(int sourceExtent, int targetExtent);

private:
    // The source row scaled across, in XRGB8888; kept for the next target row that needs it.
    const uint32_t* ScaledRow(const uint16_t* source, int pitch, int row, int slot);

    std::vector<Tap> columns;
    std::vector<Tap> rows;
    std::vector<uint32_t> scaled[2];
    int scaledRow[2] = {-1, -1};
};
