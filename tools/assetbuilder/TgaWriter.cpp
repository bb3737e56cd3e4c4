/*
 * Turns a Picture into the bytes of a targa file. Encode writes the 18-byte header, then walks the
 * rows from bottom to top, puts each into file order in a row buffer and adds it to the output
 * either as it stands or as packets. The two constructor flags choose pixel size and packing, and
 * the header has to agree with both.
 */
#include "TgaWriter.h"

#include "ByteOutput.h"

#include <cstring>

bool TgaWriter::Encode(const Picture& picture, std::vector<uint8_t>& out) const
{
    int w = picture.Width();
    int h = picture.Height();
    // The header holds sizes in 16 bits, so 65535 is the largest side; a refused picture leaves
    // out untouched.
    if (w <= 0 || h <= 0 || w > 0xFFFF || h > 0xFFFF)
        return false;
    const int bytesPerPixel = withAlpha ? 4 : 3;
    out.clear();
    PutU8(out, 0);                  // no ID field
    PutU8(out, 0);                  // no colour map
    PutU8(out, runLength ? 10 : 2); // true colour
    for (int i = 0; i < 5; ++i)     // colour-map fields
        PutU8(out, 0);
    PutU16(out, 0); // origin
    PutU16(out, 0);
    PutU16(out, static_cast<uint32_t>(w));
    PutU16(out, static_cast<uint32_t>(h));
    PutU8(out, static_cast<uint32_t>(bytesPerPixel * 8));
    PutU8(out, withAlpha ? 8 : 0); // alpha bits; origin bits 0: bottom row first

    // One row of pixels in file order (B, G, R[, A]).
    std::vector<uint8_t> row(static_cast<size_t>(w) * bytesPerPixel);
    for (int y = h - 1; y >= 0; --y)
    {
        for (int x = 0; x < w; ++x)
        {
            const uint8_t* p = picture.Pixel(x, y);
            uint8_t* d = &row[static_cast<size_t>(x) * bytesPerPixel];
            d[0] = p[2];
            d[1] = p[1];
            d[2] = p[0];
            if (withAlpha)
                d[3] = p[3];
        }
        if (!runLength)
        {
            out.insert(out.end(), row.begin(), row.end());
            continue;
        }
        // Packets never cross a row: simpler, and every reader accepts it.
        int x = 0;
        while (x < w)
        {
            auto same = [&](int a, int b) {
                return std::memcmp(&row[size_t(a) * bytesPerPixel], &row[size_t(b) * bytesPerPixel],
                                   bytesPerPixel) == 0;
            };
            int run = 1;
            while (x + run < w && run < 128 && same(x, x + run))
                ++run;
            if (run >= 2)
            {
                // The high bit marks a repeat and the low seven bits hold the count less one: 3
                // equal pixels give 0x82, 128 give 0xFF.
                PutU8(out, 0x80 | (run - 1));
                out.insert(out.end(), row.begin() + x * bytesPerPixel, row.begin() + (x + 1) * bytesPerPixel);
                x += run;
                continue;
            }
            int raw = 1;
            // Stops before a pixel that equals its right neighbour, leaving the pair to a repeat
            // packet: A B B C gives raw A, a run of two B, raw C.
            while (x + raw < w && raw < 128 && !(x + raw + 1 < w && same(x + raw, x + raw + 1)))
                ++raw;
            PutU8(out, raw - 1);
            out.insert(out.end(), row.begin() + x * bytesPerPixel, row.begin() + (x + raw) * bytesPerPixel);
            x += raw;
        }
    }
    return true;
}
