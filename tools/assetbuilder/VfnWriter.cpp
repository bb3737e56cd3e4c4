/*
 * Writes a VfnFont field by field in a fixed order that a reader has to follow, with the picture
 * last as bare run lengths.
 */
#include "VfnWriter.h"

#include "ByteOutput.h"

void VfnWriter::Write(const VfnFont& font, std::vector<uint8_t>& out) const
{
    out.clear();
    PutU32(out, static_cast<uint32_t>(font.name.size()));
    PutBytes(out, font.name.data(), font.name.size());
    for (int i = 0; i < 3; ++i) // reserved
        PutU32(out, 0);
    PutU32(out, static_cast<uint32_t>(font.markShiftX));
    PutU32(out, static_cast<uint32_t>(font.markShiftY));
    for (const auto* table : {&font.glyphX, &font.glyphY, &font.glyphWidth, &font.glyphHeight})
        for (int32_t v : *table)
            PutU32(out, static_cast<uint32_t>(v));
    PutU32(out, static_cast<uint32_t>(font.width));
    PutU32(out, static_cast<uint32_t>(font.height));
    if (font.width == 0 || font.height == 0)
        return;
    // Runs start black; a picture that starts white begins with an empty black run.
    const size_t total = static_cast<size_t>(font.width) * font.height;
    uint8_t colour = 0;
    size_t index = 0;
    while (index < total)
    {
        size_t run = 0;
        while (index + run < total && font.white[index + run] == colour)
            ++run;
        // A zero byte announces a 32-bit length, which serves both long and empty runs: 300 is
        // stored as 0 then 300, and a picture starting white as 0 then 0.
        if (run >= 1 && run <= 255)
            PutU8(out, static_cast<uint32_t>(run));
        else
        {
            PutU8(out, 0);
            PutU32(out, static_cast<uint32_t>(run));
        }
        index += run;
        // Colours strictly alternate, so they need not be stored; white must therefore hold just 0
        // and 1.
        colour ^= 1;
    }
}
