#pragma once

#include "core/Array.h"
#include "core/Color.h"
#include "core/Rect.h"
#include "core/String.h"
#include "graphics/Surface.h"

class Gf2D;

// A strip picture of the printable ASCII characters (space to tilde) with a fixed table of glyph rectangles.
class GlyphStripFont
{
public:
    static constexpr int FIRST_CODE = 32;
    static constexpr int GLYPH_COUNT = 95;

    GlyphStripFont() { BuildTable(); }
    GlyphStripFont(const GlyphStripFont&) = delete;
    GlyphStripFont& operator=(const GlyphStripFont&) = delete;

    int Load(const String& path, Color keyColor);
    void Reset();

    // Keyed copies of the glyph rectangles, left to right; bytes outside the strip are skipped.
    void DrawText(Gf2D& display, int x, int y, const String& text) const;

    // The rectangle of a character code, or null outside space .. tilde.
    const Rect* Glyph(int code) const;
    const Surface& GetPicture() const { return picture; }
    Color Key() const { return key; }

private:
    void BuildTable();

    Array<Rect> glyphs;
    Surface picture;
    Color key;
};
