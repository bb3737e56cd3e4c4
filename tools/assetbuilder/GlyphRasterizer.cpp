/*
 * Loads one font face through FreeType and turns single characters into ink maps of one byte per
 * pixel. Open comes first, then SetSize, then Render; the width scale is optional and belongs to
 * the open face, so opening another font drops it. The FreeType handles live in Library, which
 * keeps FreeType out of the header.
 */
#include "GlyphRasterizer.h"

#include <ft2build.h>
#include FT_FREETYPE_H

struct GlyphRasterizer::Library
{
    Library()
    {
        if (FT_Init_FreeType(&library) != 0)
            library = nullptr;
    }
    ~Library()
    {
        // The face goes first: FT_Done_FreeType also destroys the faces it still owns, and the
        // handle would then dangle.
        if (face)
            FT_Done_Face(face);
        if (library)
            FT_Done_FreeType(library);
    }
    FT_Library library = nullptr;
    FT_Face face = nullptr;
};

GlyphRasterizer::GlyphRasterizer() : library(std::make_unique<Library>()) {}

// Defined here because unique_ptr needs the complete Library to delete it.
GlyphRasterizer::~GlyphRasterizer() = default;

bool GlyphRasterizer::Open(const std::string& file, std::string& error)
{
    if (!library->library)
    {
        error = "FreeType did not start";
        return false;
    }
    if (library->face)
        FT_Done_Face(library->face);
    // A failed open leaves no face, so later calls cannot reach the one just released.
    library->face = nullptr;
    if (FT_New_Face(library->library, file.c_str(), 0, &library->face) != 0)
    {
        library->face = nullptr;
        error = "cannot open font " + file;
        return false;
    }
    return true;
}

bool GlyphRasterizer::SetSize(int pixels)
{
    // Width 0 means "same as the height".
    return library->face && FT_Set_Pixel_Sizes(library->face, 0, static_cast<FT_UInt>(pixels)) == 0;
}

void GlyphRasterizer::SetWidthScale(double scale)
{
    if (!library->face)
        return;
    // 16.16 fixed point: a scale of 0.5 becomes 0x8000, and the height stays at 0x10000, which is
    // 1.
    FT_Matrix matrix = {static_cast<FT_Fixed>(scale * 0x10000), 0, 0, 0x10000};
    FT_Set_Transform(library->face, &matrix, nullptr);
}

bool GlyphRasterizer::HasGlyph(uint32_t codePoint) const
{
    // Index 0 is the font's missing-glyph shape. Render would draw that shape without an error, so
    // ask here first.
    return library->face && FT_Get_Char_Index(library->face, codePoint) != 0;
}

bool GlyphRasterizer::Render(uint32_t codePoint, Glyph& out, std::string& error)
{
    FT_Face face = library->face;
    if (!face ||
        FT_Load_Char(face, codePoint, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME) != 0)
    {
        error = "cannot render U+" + std::to_string(codePoint);
        return false;
    }
    FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    // The advance is in 1/64 pixel and is rounded to the nearest whole one: 608 (9.5 pixels) gives
    // 640 >> 6 = 10.
    out.advance = static_cast<int>((slot->advance.x + 32) >> 6);
    out.left = slot->bitmap_left;
    out.top = slot->bitmap_top;
    out.width = static_cast<int>(bitmap.width);
    out.height = static_cast<int>(bitmap.rows);
    out.ink.assign(static_cast<size_t>(out.width) * out.height, 0);
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x)
        {
            const unsigned char* row = bitmap.buffer + y * bitmap.pitch;
            // Monochrome rows hold eight pixels a byte, leftmost in the top bit: x = 10 reads bit
            // 5 of row[1].
            bool set =
                bitmap.pixel_mode == FT_PIXEL_MODE_MONO ? (row[x >> 3] >> (7 - (x & 7))) & 1 : row[x] >= 128;
            out.ink[static_cast<size_t>(y) * out.width + x] = set ? 1 : 0;
        }
    return true;
}
