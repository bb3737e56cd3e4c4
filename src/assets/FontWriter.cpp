/*
 * Turns a font, and optionally its glyph picture, into one sequential record: name, numbers, four
 * glyph tables, picture size and pixel runs. The order of the calls is the file format. Results
 * are not checked along the way, because the record writer remembers a failure and WriteFile
 * reports it once at the end.
 */
#include "assets/FontWriter.h"

#include "assets/Font.h"
#include "assets/RecordWriter.h"
#include "core/FileWriteStream.h"

namespace
{

// A run of 1 to 255 takes one byte. Other lengths become a 0 byte and a 32-bit value: 300 is
// written as 0, then 300, and an empty run takes five bytes.
void WriteRun(RecordWriter& writer, int32_t run)
{
    if (run >= 1 && run <= 255)
    {
        writer.WriteByte(static_cast<uint8_t>(run));
        return;
    }
    writer.WriteByte(0);
    writer.WriteInt(run);
}

void WriteTable(RecordWriter& writer, const Font& font, int32_t (Font::*value)(int) const)
{
    for (int code = 0; code < 256; ++code)
        writer.WriteInt((font.*value)(code));
}

} // namespace

int FontWriter::WriteFile(const Font& font, const String& path, const Surface* embedded)
{
    FileWriteStream stream;
    if (!stream.Open(path.CStr(), 0x100000, 0))
        return 0;
    RecordWriter writer(stream);
    writer.WriteString(font.Name());
    writer.WriteInt(font.Reserved0());
    writer.WriteInt(font.Reserved1());
    writer.WriteInt(font.Reserved2());
    writer.WriteInt(font.MarkShiftX());
    writer.WriteInt(font.MarkShiftY());
    WriteTable(writer, font, &Font::GlyphX);
    WriteTable(writer, font, &Font::GlyphY);
    WriteTable(writer, font, &Font::GlyphWidth);
    WriteTable(writer, font, &Font::GlyphHeight);

    const int32_t width = embedded != nullptr ? embedded->Width() : 0;
    const int32_t height = embedded != nullptr ? embedded->Height() : 0;
    writer.WriteInt(width);
    writer.WriteInt(height);
    if (width > 0 && height > 0)
    {
        // Runs alternate black and white starting with black, so a picture that starts white begins with an
        // empty run.
        bool white = false;
        int32_t run = 0;
        for (int32_t y = 0; y < height; ++y)
            for (int32_t x = 0; x < width; ++x)
            {
                const bool pixelWhite = embedded->GetPixel(x, y).ToRGB565() != 0;
                if (pixelWhite != white)
                {
                    WriteRun(writer, run);
                    white = pixelWhite;
                    run = 0;
                }
                ++run;
            }
        // The loop writes a run when the colour changes, so the last one is still pending. An
        // all-black 10 x 10 picture is this single run of 100.
        WriteRun(writer, run);
    }
    // Close comes first, so the stream is closed even after a failed write.
    return stream.Close() && writer.IsGood();
}
