/*
 * Scales RGB565 frames to XRGB8888 in two passes, across and then down. Configure turns each axis
 * into a list of taps and sizes two row buffers. Scale walks the target rows, gets the source rows
 * it needs from ScaledRow, already scaled across, and blends them by the row's tap. Configure has
 * to run first, and the frames passed to Scale must have the sizes it was given.
 */
#include "platform/SharpScaler.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace
{
constexpr uint32_t FULL = 256;

// Repeats each channel's top bits in its low ones, so 0 stays 0 and 31 becomes 248 | 7 = 255.
uint32_t Widen(uint16_t v)
{
    const uint32_t r = (v >> 11) & 31, g = (v >> 5) & 63, b = v & 31;
    return ((r << 3 | r >> 2) << 16) | ((g << 2 | g >> 4) << 8) | (b << 3 | b >> 2);
}

// Both colours' channels at once: red and blue in one word, green in the other.
uint32_t Blend(uint32_t a, uint32_t b, uint32_t weight)
{
    const uint32_t keep = FULL - weight;
    // The weights add up to 256, so the largest product, 0xFF00FF * 256, still fits 32 bits; the
    // mask drops the fractions that fall between channels.
    const uint32_t redBlue = ((a & 0xFF00FF) * keep + (b & 0xFF00FF) * weight) >> 8;
    const uint32_t green = ((a & 0x00FF00) * keep + (b & 0x00FF00) * weight) >> 8;
    return (redBlue & 0xFF00FF) | (green & 0x00FF00);
}
} // namespace

std::vector<SharpScaler::Tap> SharpScaler::Taps(int sourceExtent, int targetExtent)
{
    std::vector<Tap> taps(static_cast<size_t>(std::max(targetExtent, 0)));
    if (sourceExtent <= 0)
        return taps;
    // Rounded up: 640 to 1440 gives factor 3 and an enlarged width of 1920.
    const int64_t factor = std::max<int64_t>(1, (targetExtent + sourceExtent - 1) / sourceExtent);
    const int64_t enlarged = factor * sourceExtent;
    for (int i = 0; i < targetExtent; ++i)
    {
        // The centre of target pixel i on the enlarged picture, in 1/256 of its pixels.
        const int64_t at =
            std::max<int64_t>(0, ((2 * i + 1) * enlarged * FULL) / (2 * targetExtent) - FULL / 2);
        // With 640 to 1440, target pixel 2 has at = 725: left 2 and right 3 fall in source pixels
        // 0 and 1, weight 213.
        const int64_t left = at / FULL;
        const int64_t right = std::min(left + 1, enlarged - 1);
        Tap& tap = taps[static_cast<size_t>(i)];
        tap.first = static_cast<int>(left / factor);
        tap.second = static_cast<int>(right / factor);
        tap.weight = tap.first == tap.second ? 0 : static_cast<uint32_t>(at % FULL);
    }
    return taps;
}

void SharpScaler::Configure(int sourceWidth, int sourceHeight, int targetWidth, int targetHeight)
{
    columns = Taps(sourceWidth, targetWidth);
    rows = Taps(sourceHeight, targetHeight);
    for (int slot = 0; slot < 2; ++slot)
    {
        scaled[slot].assign(columns.size(), 0);
        // No row is numbered -1, so nothing kept from the previous size is reused.
        scaledRow[slot] = -1;
    }
}

const uint32_t* SharpScaler::ScaledRow(const uint16_t* source, int pitch, int row, int slot)
{
    for (int s = 0; s < 2; ++s)
        if (scaledRow[s] == row)
            return scaled[s].data();
    const auto* line = reinterpret_cast<const uint16_t*>(reinterpret_cast<const uint8_t*>(source) +
                                                         static_cast<std::ptrdiff_t>(row) * pitch);
    uint32_t* out = scaled[slot].data();
    for (const Tap& tap : columns)
    {
        const uint32_t first = Widen(line[tap.first]);
        *out++ = tap.weight ? Blend(first, Widen(line[tap.second]), tap.weight) : first;
    }
    scaledRow[slot] = row;
    return scaled[slot].data();
}

void SharpScaler::Scale(const uint16_t* source, int pitch, uint32_t* target, int targetPitch)
{
    // A new frame: the rows kept from the last one are stale.
    scaledRow[0] = scaledRow[1] = -1;
    const size_t width = columns.size();
    for (size_t y = 0; y < rows.size(); ++y)
    {
        const Tap& tap = rows[y];
        auto* out = reinterpret_cast<uint32_t*>(reinterpret_cast<uint8_t*>(target) +
                                                static_cast<std::ptrdiff_t>(y) * targetPitch);
        // The upper row goes to the slot the lower one does not need.
        const uint32_t* upper = ScaledRow(source, pitch, tap.first, tap.first % 2);
        if (!tap.weight)
        {
            std::memcpy(out, upper, width * sizeof(uint32_t));
            continue;
        }
        // A nonzero weight means second is first + 1, so its parity picks the other slot and upper
        // stays intact.
        const uint32_t* lower = ScaledRow(source, pitch, tap.second, tap.second % 2);
        for (size_t x = 0; x < width; ++x)
            out[x] = Blend(upper[x], lower[x], tap.weight);
    }
}
