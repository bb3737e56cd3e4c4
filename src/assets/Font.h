#pragma once

#include "core/Color.h"
#include "core/String.h"
#include "graphics/Surface.h"

#include <cstdint>

class GC;
class Gf2D;
class ReadStream;
class RecordReader;

// A bitmap font: one picture holding every glyph and per-byte glyph rectangles, read from a .vfn file. Text
// is single-byte Windows-874; the Thai vowels and tone marks are drawn over or under the letter before them.
class Font
{
public:
    // A glyph picture larger than this is refused: no font needs one, and a hostile file must not make us
    // allocate it.
    static constexpr int32_t MAX_PICTURE_PIXELS = 4096 * 4096;
    // Glyph coordinates and sizes, and the mark shifts, beyond this are refused so text arithmetic cannot
    // overflow.
    static constexpr int32_t MAX_METRIC = 0xFFFF;

    Font() = default;
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;
    virtual ~Font() = default;

    // 0 when the file cannot be opened, or (logged with the path) when it is corrupt; then the font is empty.
    int LoadMetrics(const String& path);
    // Reads a .vfn record, with its embedded picture when it has one; 0 (and an empty font) when it is
    // corrupt.
    int ReadFromStream(ReadStream& stream);
    // The glyph picture from its own file: white glyphs on black.
    int LoadPicture(const String& path);

    // The colour argument is not used: glyphs have the colour SetColor gave the picture.
    virtual void DrawGlyph(Gf2D& display, int code, int x, int y, Color color, int useAlpha,
                           float alpha) const;
    virtual void DrawGlyph(GC& gc, int code, int x, int y, Color color, int useAlpha, float alpha) const;
    void DrawText(Gf2D& display, int x, int y, const String& text, Color color, int useAlpha,
                  float alpha) const;
    void DrawText(GC& gc, int x, int y, const String& text, Color color, int useAlpha, float alpha) const;
    // The text at the eight places one pixel around (x, y), as eight plain DrawText calls from the top left
    // to the bottom right draw it (the rim of outlined text), with the layout done once: into scratch, made
    // larger when it is too small, then copied eight times. gc draws plainly: no mode flag is set.
    void DrawTextAround(GC& gc, int x, int y, const String& text, Surface& scratch) const;

    // The widest line.
    int32_t TextWidth(const String& text) const;
    // The same for the first count bytes (the edit box measures parts of its text without copying them).
    int32_t TextWidth(const char* bytes, int32_t count) const;
    // How many bytes of the text's beginning fit in width pixels: the text is cut after the last glyph that
    // fits, with the marks above and below it.
    int32_t FittingLength(const String& text, int32_t width) const;
    // Draws only what of the text fits in width pixels, so a long name keeps to its column.
    void DrawTextWithin(Gf2D& display, int x, int y, int32_t width, const String& text, Color color) const;
    // (line feeds + 1) x line height.
    int32_t TextHeight(const String& text) const;
    int32_t LineHeight() const { return glyphHeight[0]; }

    // Recolours the glyph pixels of the picture; the rest becomes the colour key drawing skips.
    void SetColor(Color color);

    const String& Name() const { return name; }
    int32_t MarkShiftX() const { return markShiftX; }
    int32_t MarkShiftY() const { return markShiftY; }
    int32_t GlyphX(int code) const { return glyphX[code & 0xFF]; }
    int32_t GlyphY(int code) const { return glyphY[code & 0xFF]; }
    int32_t GlyphWidth(int code) const { return glyphWidth[code & 0xFF]; }
    int32_t GlyphHeight(int code) const { return glyphHeight[code & 0xFF]; }
    const Surface& GetPicture() const { return picture; }
    Color GlyphColor() const { return glyphColor; }
    Color DrawKey() const { return drawKey; }
    int32_t Reserved0() const { return reserved0; }
    int32_t Reserved1() const { return reserved1; }
    int32_t Reserved2() const { return reserved2; }
    // The log line of the last failed load (the dump tool prints it).
    const String& LastError() const { return lastError; }

    // Building a font in memory (the asset builder, tests).
    void SetName(const String& text) { name = text; }
    void SetMarkShift(int32_t x, int32_t y)
    {
        markShiftX = x;
        markShiftY = y;
    }
    void SetGlyph(int code, int32_t x, int32_t y, int32_t width, int32_t height);
    void SetReserved(int32_t value0, int32_t value1, int32_t value2)
    {
        reserved0 = value0;
        reserved1 = value1;
        reserved2 = value2;
    }

private:
    // Places the glyphs of the text with the pen starting at (x0, y0): draw(code, x, y) for each.
    template <typename Draw> void Layout(int x0, int y0, const String& text, Draw draw) const;
    int ReadRecord(RecordReader& reader);
    int ReadPicture(RecordReader& reader, int32_t width, int32_t height);
    void Reset();

    Surface picture;
    int32_t reserved1 = 0;
    int32_t reserved2 = 0;
    int32_t markShiftX = 0;
    int32_t markShiftY = 0;
    String name;
    int32_t reserved0 = 0;
    int32_t glyphX[256] = {};
    int32_t glyphY[256] = {};
    int32_t glyphWidth[256] = {};
    int32_t glyphHeight[256] = {};
    Color glyphColor = Color(255, 255, 255);
    Color drawKey = Color(0, 0, 0);
    String lastError;
};
