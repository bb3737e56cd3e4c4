/*
 * Draws text from one strip picture by looking up each byte's rectangle and copying that part to
 * the display. The rectangle table is built by the constructor and again by Reset, so lookups work
 * before a picture is loaded. Load supplies the picture and the key colour that DrawText hands on
 * with each copy.
 */
#include "assets/GlyphStripFont.h"

#include "graphics/Gf2D.h"

namespace
{

// The left and right edge of each glyph in the strip, in code order from the space.
constexpr int16_t EDGES[GlyphStripFont::GLYPH_COUNT][2] = {
    {0, 4},     {4, 8},     {8, 14},    {14, 27},   {27, 37},   {37, 49},   {49, 59},   {59, 65},
    {65, 71},   {71, 77},   {77, 85},   {85, 92},   {92, 96},   {96, 102},  {102, 105}, {105, 113},
    {113, 122}, {122, 129}, {129, 138}, {138, 147}, {147, 156}, {156, 165}, {165, 174}, {174, 183},
    {183, 192}, {192, 201}, {201, 205}, {205, 209}, {209, 215}, {215, 223}, {223, 229}, {229, 237},
    {237, 251}, {251, 262}, {262, 271}, {271, 280}, {280, 291}, {291, 300}, {300, 309}, {309, 319},
    {319, 331}, {331, 339}, {339, 349}, {349, 358}, {358, 366}, {366, 379}, {379, 391}, {391, 403},
    {403, 411}, {411, 424}, {424, 433}, {433, 443}, {443, 453}, {453, 464}, {464, 474}, {474, 489},
    {489, 500}, {500, 510}, {510, 521}, {521, 527}, {527, 535}, {535, 541}, {541, 550}, {550, 559},
    {559, 567}, {567, 575}, {575, 584}, {584, 592}, {592, 601}, {601, 609}, {609, 617}, {617, 625},
    {625, 633}, {633, 636}, {637, 643}, {643, 652}, {652, 656}, {656, 667}, {667, 675}, {675, 683},
    {683, 691}, {691, 699}, {699, 706}, {706, 713}, {713, 720}, {720, 728}, {728, 735}, {735, 746},
    {746, 755}, {755, 763}, {763, 771}, {771, 777}, {777, 783}, {783, 789}, {789, 798},
};

constexpr int32_t GLYPH_BOTTOM = 20;

} // namespace

void GlyphStripFont::BuildTable()
{
    for (const auto& edge : EDGES)
        glyphs.Append(Rect(edge[0], 0, edge[1], GLYPH_BOTTOM));
}

int GlyphStripFont::Load(const String& path, Color keyColor)
{
    // The key colour is stored even when the picture then fails to load.
    key = keyColor;
    return picture.LoadFromFile(path);
}

void GlyphStripFont::Reset()
{
    // BuildTable appends to what is there, so the old rectangles must go first, or the table would
    // hold 190. The key colour is kept.
    glyphs.Clear();
    picture.Release();
    BuildTable();
}

const Rect* GlyphStripFont::Glyph(int code) const
{
    // 'A' is 65 and takes index 33, the rectangle from 251 to 262. Code 127 gives 95, one past the
    // last entry, and so null.
    const int index = code - FIRST_CODE;
    return index >= 0 && index < glyphs.Count() ? &glyphs[index] : nullptr;
}

void GlyphStripFont::DrawText(Gf2D& display, int x, int y, const String& text) const
{
    for (int32_t i = 0; i < text.Length(); ++i)
    {
        const Rect* glyph = Glyph(static_cast<uint8_t>(text[i]));
        // A skipped byte leaves the pen where it is, so it makes no gap in the text.
        if (glyph == nullptr)
            continue;
        display.DrawSurfacePart(&picture, glyph->left, glyph->top, glyph->Width(), glyph->Height(), x, y, 1,
                                key, 0, 1.0f);
        // Neighbouring rectangles share their edge column, so the pen moves on to where the next one starts.
        x += glyph->right - glyph->left;
    }
}
