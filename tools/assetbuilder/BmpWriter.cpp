/*
 * Writes a picture as a BMP in memory: file header, info header, then the pixel rows.
 */
#include "BmpWriter.h"

#include "ByteOutput.h"

bool BmpWriter::Encode(const Picture& picture, std::vector<uint8_t>& out) const
{
    int w = picture.Width();
    int h = picture.Height();
    // An empty picture fails before out is touched.
    if (w <= 0 || h <= 0)
        return false;
    // Rounds up to a multiple of four: 5 pixels need 15 bytes, and (15 + 3) & ~3 gives 16, so the
    // loop below adds one zero byte.
    const uint32_t rowBytes = (static_cast<uint32_t>(w) * 3 + 3) & ~3u;
    const uint32_t pixelBytes = rowBytes * static_cast<uint32_t>(h);
    const uint32_t offset = 14 + 40;
    out.clear();
    out.reserve(offset + pixelBytes);
    PutBytes(out, "BM", 2);
    PutU32(out, offset + pixelBytes);
    PutU16(out, 0);
    PutU16(out, 0);
    PutU32(out, offset);
    PutU32(out, 40);
    PutU32(out, static_cast<uint32_t>(w));
    PutU32(out, static_cast<uint32_t>(h));
    PutU16(out, 1);  // planes
    PutU16(out, 24); // bits per pixel
    PutU32(out, 0);  // no compression
    PutU32(out, pixelBytes);
    PutU32(out, 2835); // 72 dpi
    PutU32(out, 2835);
    PutU32(out, 0);
    PutU32(out, 0);
    // A positive height in the header means bottom row first, so y runs downwards.
    for (int y = h - 1; y >= 0; --y)
    {
        for (int x = 0; x < w; ++x)
        {
            const uint8_t* p = picture.Pixel(x, y);
            // BMP stores blue, green, red, the reverse of the order in the picture.
            PutU8(out, p[2]);
            PutU8(out, p[1]);
            PutU8(out, p[0]);
        }
        for (uint32_t pad = static_cast<uint32_t>(w) * 3; pad < rowBytes; ++pad)
            PutU8(out, 0);
    }
    return true;
}
