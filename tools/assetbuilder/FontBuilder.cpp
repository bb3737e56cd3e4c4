/*
 * Builds game fonts from scalable faces in one of two kinds. A vfn font gets a cell for each of
 * 256 codes: the glyphs are rendered and measured, laid out in rows, drawn in white, and then
 * stored as metrics with the picture either embedded or in separate GIF files. A strip font fits
 * its glyphs into the fixed rectangles of GlyphStripFont and is written as a single BMP. Both
 * kinds also return the drawn picture, which Build appends to the caller's list only when
 * everything succeeded.
 */
#include "FontBuilder.h"

#include "BmpWriter.h"
#include "GifWriter.h"
#include "GlyphRasterizer.h"
#include "PictureBuilder.h"

#include "assets/Font.h"
#include "assets/FontWriter.h"
#include "assets/GlyphStripFont.h"
#include "graphics/Surface.h"

#include <algorithm>
#include <memory>

namespace
{
// Thai vowels and tone marks drawn over or under the letter before them; the game pulls each back by the
// width of the first Thai letter (code 161). 211 (sara am) is drawn as its upper ring the same way.
bool IsMark(int code)
{
    return code == 209 || (code >= 211 && code <= 218) || (code >= 231 && code <= 238);
}

// These codes are all marks as well; BuildVfn draws them markShiftY lower than the other marks.
bool IsTone(int code)
{
    return code >= 231 && code <= 236;
}

// Keeps the top 5, 6 and 5 bits of red, green and blue: 0xFF8040 gives 31, 32 and 8, packed as
// 0xFC08. Different colours can fall together, which is why the colour checks below compare the
// packed values.
uint16_t ToRGB565(uint32_t rgb)
{
    return static_cast<uint16_t>((((rgb >> 16) & 0xFF) >> 3) << 11 | (((rgb >> 8) & 0xFF) >> 2) << 5 |
                                 (rgb & 0xFF) >> 3);
}
} // namespace

// Maps a byte of the Thai code page 874 to Unicode, with 0 for a byte that has no character.
uint32_t FontBuilder::CodePoint874(int byte)
{
    if (byte < 0x80)
        return static_cast<uint32_t>(byte);
    switch (byte)
    {
    case 0x80:
        return 0x20AC;
    case 0x85:
        return 0x2026;
    case 0x91:
        return 0x2018;
    case 0x92:
        return 0x2019;
    case 0x93:
        return 0x201C;
    case 0x94:
        return 0x201D;
    case 0x95:
        return 0x2022;
    case 0x96:
        return 0x2013;
    case 0x97:
        return 0x2014;
    case 0xA0:
        return 0x00A0;
    default:
        break;
    }
    // The Thai block has the same order in both sets, so one offset does: 0xA1 becomes 0x0E01 and
    // 0xDF becomes 0x0E3F. The bytes 0xDB to 0xDE are a gap.
    if (byte >= 0xA1 && byte <= 0xFB && !(byte >= 0xDB && byte <= 0xDE))
        return 0x0E01 + static_cast<uint32_t>(byte - 0xA1);
    return 0;
}

bool FontBuilder::Build(const ScopedNode& output, std::vector<Picture>& pictures, std::string& error)
{
    std::string path, kind;
    if (!reader.Text(output, "font", path, true) || !reader.Text(output, "kind", kind, true))
    {
        error = reader.Error();
        return false;
    }
    Picture picture;
    if (kind != "vfn" && kind != "strip")
    {
        error = path + ": unknown font kind '" + kind + "'";
        return false;
    }
    if (!(kind == "vfn" ? BuildVfn(output, path, picture, error) : BuildStrip(output, path, picture, error)))
        return false;
    pictures.push_back(std::move(picture));
    return true;
}

// Works in passes over all 256 codes: render, measure, place, draw, record the metrics. The size
// of the picture is known only after placing, so nothing can be drawn earlier.
bool FontBuilder::BuildVfn(const ScopedNode& output, const std::string& path, Picture& picture,
                           std::string& error)
{
    std::string name;
    double lineHeight = 0, baseline = 0, shiftX = 0, shiftY = 0, pictureWidth = 256;
    std::string picturePath;
    if (!reader.Text(output, "name", name, true) || !reader.Number(output, "lineHeight", lineHeight, true) ||
        !reader.Number(output, "baseline", baseline, true) ||
        !reader.Number(output, "markShiftX", shiftX, true) ||
        !reader.Number(output, "markShiftY", shiftY, true) ||
        !reader.Number(output, "pictureWidth", pictureWidth, false) ||
        !reader.Text(output, "picture", picturePath, false))
    {
        error = reader.Error();
        return false;
    }
    const int32_t markShiftY = static_cast<int32_t>(shiftY);
    const int line = static_cast<int>(lineHeight);
    const int base = static_cast<int>(baseline);

    // Which face draws which codes.
    struct Face
    {
        // Held by pointer, so the rasterizer stays at one address when a Face is moved into the
        // vector.
        std::unique_ptr<GlyphRasterizer> rasterizer;
        std::vector<std::pair<int, int>> ranges;
    };
    std::vector<Face> faces;
    std::vector<ScopedNode> faceNodes;
    const Json* faceList = reader.Field(output, "faces");
    if (!faceList || !reader.Expand(*faceList, output.bindings, faceNodes))
    {
        error = path + ": " + (faceList ? reader.Error() : "no 'faces'");
        return false;
    }
    for (const ScopedNode& node : faceNodes)
    {
        Face face;
        face.rasterizer = std::make_unique<GlyphRasterizer>();
        std::string file;
        double size = 0;
        if (!reader.Text(node, "file", file, true) || !reader.Number(node, "size", size, true))
        {
            error = reader.Error();
            return false;
        }
        // Noted before the face is opened, so the dependency is on record even if opening fails.
        sources.NoteDependency(file);
        if (!face.rasterizer->Open(file, error) || !face.rasterizer->SetSize(static_cast<int>(size)))
        {
            // With no message in error, the size is taken as the cause.
            error = path + ": " + (error.empty() ? "bad size" : error);
            return false;
        }
        const Json* codes = reader.Field(node, "codes");
        if (!codes || !codes->is_array())
        {
            error = path + ": a face needs 'codes': [[from, to], ...]";
            return false;
        }
        for (const Json& range : *codes)
        {
            // The ranges are read as plain JSON numbers, without going through the reader, so they
            // cannot hold variables or expressions. Both ends are included.
            if (!range.is_array() || range.size() != 2 || !range[0].is_number() || !range[1].is_number())
            {
                error = path + ": bad code range " + range.dump();
                return false;
            }
            face.ranges.emplace_back(range[0].get<int>(), range[1].get<int>());
        }
        faces.push_back(std::move(face));
    }
    // The first face that lists a code wins, so where ranges overlap the order of 'faces' decides.
    auto faceFor = [&](int code) -> GlyphRasterizer*
    {
        for (Face& face : faces)
            for (auto [from, to] : face.ranges)
                if (code >= from && code <= to)
                    return face.rasterizer.get();
        return nullptr;
    };

    // Render every code; marks are cut to the width of code 161 with their ink where the letter before sits.
    std::array<GlyphRasterizer::Glyph, 256> glyphs;
    std::array<int, 256> inkX{}, inkTop{}, glyphX{}, glyphY{}, glyphWidth{};
    for (int code = 0; code < 256; ++code)
    {
        GlyphRasterizer* face = faceFor(code);
        // Code 211 would map to 0x0E33, the full vowel; 0x0E4D is the ring alone.
        uint32_t cp = code == 211 ? 0x0E4D : CodePoint874(code);
        // A code without a face, a character or a glyph is left out and does not fail the build.
        if (!face || cp == 0 || !face->HasGlyph(cp))
            continue;
        if (!face->Render(cp, glyphs[code], error))
        {
            error = path + ": " + error;
            return false;
        }
    }
    // Every mark takes this width for its cell, so one of the faces has to cover code 161.
    const int markWidth = glyphs[161].advance;
    for (int code = 0; code < 256; ++code)
    {
        GlyphRasterizer::Glyph& g = glyphs[code];
        int width = 0;
        // Spaces have no ink to measure, so their width comes from the advance alone.
        if (code == 32 || code == 0xA0)
            width = g.advance;
        else if (g.width > 0 && IsMark(code))
        {
            width = markWidth;
            // The game steps back by markWidth before drawing, so that width is added to the
            // glyph's offset: with markWidth 10 and left -6, the ink starts at column 4 of the
            // cell. The clamp keeps the ink inside the cell, and the inner max keeps its upper
            // bound from falling below 0 for a mark wider than the cell.
            inkX[code] = std::clamp(g.left + markWidth, 0, std::max(0, markWidth - g.width));
            // The font places tone marks high, clear of a vowel above the letter; the game lifts a tone by
            // markShiftY itself when it follows such a vowel, so its glyph sits low.
            inkTop[code] = base - g.top + (IsTone(code) ? markShiftY : 0);
        }
        else if (g.width > 0)
        {
            // Ink that would start left of the cell is moved to column 0, and the cell grows if
            // the ink reaches past the advance: left 1, width 9 and advance 8 give a cell of 10.
            inkX[code] = std::max(0, g.left);
            width = std::max(g.advance, inkX[code] + g.width);
            // The glyph's top counts up from the baseline and rows count down: baseline 20 and top
            // 14 put the first ink row at 6.
            inkTop[code] = base - g.top;
        }
        glyphWidth[code] = width;
    }
    // Lay the cells out in rows of the picture width.
    int x = 0, y = 0;
    const int rowWidth = static_cast<int>(pictureWidth);
    for (int code = 0; code < 256; ++code)
    {
        int w = glyphWidth[code];
        if (w == 0)
            continue;
        // A cell may end exactly at the row width. With 256, a cell of 10 at x 250 would reach
        // 260, so it starts the next row.
        if (x + w > rowWidth)
        {
            x = 0;
            y += line;
        }
        glyphX[code] = x;
        glyphY[code] = y;
        x += w;
    }
    // White glyphs on the black key.
    picture.Create(rowWidth, y + line);
    picture.Fill(0, 255);
    for (int code = 0; code < 256; ++code)
    {
        const GlyphRasterizer::Glyph& g = glyphs[code];
        for (int gy = 0; gy < g.height; ++gy)
            for (int gx = 0; gx < g.width; ++gx)
            {
                int px = inkX[code] + gx, py = inkTop[code] + gy;
                // Ink outside its own cell is dropped, since it would show up as part of a
                // neighbouring glyph.
                if (!g.Ink(gx, gy) || px >= glyphWidth[code] || py < 0 || py >= line)
                    continue;
                picture.SetPixel(glyphX[code] + px, glyphY[code] + py, 0xFFFFFF, 255);
            }
    }

    Font font;
    font.SetName(name.c_str());
    font.SetMarkShift(static_cast<int32_t>(shiftX), markShiftY);
    // All 256 codes are set; one without a cell gets width 0.
    for (int code = 0; code < 256; ++code)
        font.SetGlyph(code, glyphX[code], glyphY[code], glyphWidth[code], line);

    // Glyph pictures as files of their own, on the black key: "picture" in white, and each of "pictures" in
    // its colour (several fonts may share these metrics). The metrics file then ends with a 0 x 0 size.
    std::vector<std::pair<std::string, uint32_t>> pictureFiles;
    if (!picturePath.empty())
        pictureFiles.emplace_back(picturePath, 0xFFFFFF);
    if (const Json* pictureList = reader.Field(output, "pictures"))
    {
        std::vector<ScopedNode> nodes;
        if (!reader.Expand(*pictureList, output.bindings, nodes))
        {
            error = path + ": " + reader.Error();
            return false;
        }
        for (const ScopedNode& node : nodes)
        {
            std::string file, colorText;
            uint32_t color = 0;
            if (!reader.Text(node, "file", file, true) || !reader.Text(node, "color", colorText, true))
            {
                error = reader.Error();
                return false;
            }
            if (!PictureBuilder::ParseColor(colorText, color))
            {
                error = path + ": bad colour " + colorText;
                return false;
            }
            // Black is the key, and dark colours can become black in 16 bits: 0x070307 loses all
            // its set bits and its glyphs would vanish.
            if (ToRGB565(color) == 0)
            {
                error = path + ": the glyph colour " + colorText + " would turn into the key on screen";
                return false;
            }
            pictureFiles.emplace_back(file, color);
        }
    }

    std::vector<uint8_t> bytes;
    // Filled only when no glyph picture goes into a file of its own.
    Surface embedded;
    if (!pictureFiles.empty())
    {
        for (const auto& [file, color] : pictureFiles)
        {
            // Each file starts from a fresh copy of the white picture. The ink test reads only the
            // red channel, so recolouring one shared picture would lose the glyphs after a colour
            // without red, such as 0x0000FF.
            Picture tinted = picture;
            for (int py = 0; py < tinted.Height(); ++py)
                for (int px = 0; px < tinted.Width(); ++px)
                    if (tinted.Pixel(px, py)[0])
                        tinted.SetPixel(px, py, color, 255);
            bytes.clear();
            if (!GifWriter().Encode(tinted, bytes, error) || !game.Write(file, bytes, error))
                return false;
        }
    }
    else if (!embedded.Create(picture.Width(), picture.Height()))
    {
        error = path + ": no drawing device for the glyph picture";
        return false;
    }
    else
    {
        for (int py = 0; py < picture.Height(); ++py)
            for (int px = 0; px < picture.Width(); ++px)
                if (picture.Pixel(px, py)[0])
                    embedded.GetDDSurface().SetPixel(px, py, Color(255, 255, 255));
    }
    if (!game.Prepare(path, error))
        return false;
    if (!FontWriter::WriteFile(font, path.c_str(), picturePath.empty() ? &embedded : nullptr))
    {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

// The cells are fixed here, so the glyphs have to adapt: each is narrowed if needed, centred in
// its range and cut at the edges.
bool FontBuilder::BuildStrip(const ScopedNode& output, const std::string& path, Picture& picture,
                             std::string& error)
{
    std::string file, colorText, shadowText, keyText;
    double size = 0, baseline = 0, minScale = 0.6;
    if (!reader.Text(output, "file", file, true) || !reader.Number(output, "size", size, true) ||
        !reader.Number(output, "baseline", baseline, true) ||
        !reader.Text(output, "color", colorText, true) || !reader.Text(output, "shadow", shadowText, false) ||
        !reader.Text(output, "key", keyText, true) ||
        !reader.Number(output, "minWidthScale", minScale, false))
    {
        error = reader.Error();
        return false;
    }
    uint32_t color = 0, shadow = 0, key = 0;
    if (!PictureBuilder::ParseColor(colorText, color) || !PictureBuilder::ParseColor(keyText, key) ||
        (!shadowText.empty() && !PictureBuilder::ParseColor(shadowText, shadow)))
    {
        error = path + ": bad colour";
        return false;
    }
    // Compared as 16-bit values, because colours that differ in the source may not differ on
    // screen: 0xFF00FF and 0xF800F8 both become 0xF81F.
    if (ToRGB565(color) == ToRGB565(key) || (!shadowText.empty() && ToRGB565(shadow) == ToRGB565(key)))
    {
        error = path + ": a glyph colour would turn into the key on screen";
        return false;
    }
    // The glyph rectangles are the game's own fixed table; the strip is as wide and as high as they reach.
    const GlyphStripFont table;
    int stripWidth = 0, stripHeight = 0;
    for (int i = 0; i < GlyphStripFont::GLYPH_COUNT; ++i)
    {
        const Rect* r = table.Glyph(GlyphStripFont::FIRST_CODE + i);
        // The right and bottom edges count as part of the rectangle, hence the + 1: a right edge
        // of 299 needs a strip 300 wide.
        stripWidth = std::max(stripWidth, r->right + 1);
        stripHeight = std::max(stripHeight, r->bottom + 1);
    }
    sources.NoteDependency(file);
    GlyphRasterizer rasterizer;
    if (!rasterizer.Open(file, error) || !rasterizer.SetSize(static_cast<int>(size)))
    {
        error = path + ": " + (error.empty() ? "bad size" : error);
        return false;
    }
    const int h = stripHeight;
    // The shadow takes one extra column and row, so this value serves as its offset, as part of
    // the width to fit, and as the number of the first drawing pass.
    const int shadowSize = shadowText.empty() ? 0 : 1;
    picture.Create(stripWidth, h);
    picture.Fill(key, 255);
    for (int i = 0; i < GlyphStripFont::GLYPH_COUNT; ++i)
    {
        const int left = table.Glyph(GlyphStripFont::FIRST_CODE + i)->left;
        const int right = table.Glyph(GlyphStripFont::FIRST_CODE + i)->right;
        // Neighbouring ranges share their edge column; ink stays strictly inside.
        const int room = right - left - 1;
        // Entry 0 is the space, code 32, which needs no ink. A range with no column between its
        // edges has no place for any.
        if (i == 0 || room <= 0)
            continue;
        GlyphRasterizer::Glyph g;
        bool fits = false;
        // A glyph wider than its range is drawn narrower (never lower) until it fits.
        for (double scale = 1.0; scale >= minScale && !fits; scale -= 0.04)
        {
            // The scale stays set in the rasterizer, which all glyphs share, so each glyph starts
            // again from 1.0.
            rasterizer.SetWidthScale(scale);
            if (!rasterizer.Render(static_cast<uint32_t>(32 + i), g, error))
                return false;
            // If even the narrowest scale is too wide, the last rendering is used and the drawing
            // loop cuts it on the right.
            fits = g.width + shadowSize <= room;
        }
        // Centres glyph and shadow together: with left 10, right 20, a glyph 4 wide and a shadow,
        // room is 9 and x0 is 11 + 2 = 13. The max starts an oversized glyph at the first free
        // column instead of further left.
        const int x0 = left + 1 + std::max(0, (room - g.width - shadowSize) / 2);
        const int y0 = static_cast<int>(baseline) - g.top;
        // Pass 1 draws the shadow one pixel right and down, then pass 0 draws the glyph over it.
        // In the other order the shadow would cover parts of the glyph. Without a shadow only pass
        // 0 runs.
        for (int pass = shadowSize; pass >= 0; --pass)
            for (int gy = 0; gy < g.height; ++gy)
                for (int gx = 0; gx < g.width; ++gx)
                {
                    int px = x0 + gx + pass, py = y0 + gy + pass;
                    // The right edge column is shared with the next range, so ink stops before it;
                    // rows outside the strip are skipped.
                    if (g.Ink(gx, gy) && px < right && py >= 0 && py < h)
                        picture.SetPixel(px, py, pass ? shadow : color, 255);
                }
    }
    std::vector<uint8_t> bytes;
    if (!BmpWriter().Encode(picture, bytes))
    {
        error = path + ": cannot encode";
        return false;
    }
    return game.Write(path, bytes, error);
}
