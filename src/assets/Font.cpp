#include "assets/Font.h"

#include "assets/RecordReader.h"
#include "core/Constants.h"
#include "core/FileReadStream.h"
#include "core/Log.h"
#include "graphics/BlitRows.h"
#include "graphics/DrawParams.h"
#include "graphics/GC.h"
#include "graphics/Gf2D.h"
#include "graphics/PixelBuffer.h"

#include <algorithm>

namespace
{

// Byte classes of the Windows-874 Thai range that the layout needs.
bool IsTall(uint8_t c)
{
    // Letters whose stroke rises into the space above, so a mark over them has to move left.
    return c == 187 || c == 189 || c == 191 || c == 204;
}
bool IsUpper(uint8_t c)
{
    return c == 209 || (c >= 211 && c <= 215);
}
bool IsLower(uint8_t c)
{
    return c == 216 || c == 217;
}
bool IsTone(uint8_t c)
{
    return c >= 231 && c <= 236;
}
// These marks leave the pen where it is. Sara am (211) is absent although it counts as an upper
// vowel: its second part takes up room on the line.
bool IsNonAdvancing(uint8_t c)
{
    return c == 209 || (c >= 212 && c <= 218) || (c >= 231 && c <= 238);
}

constexpr uint8_t LINE_FEED = 10;
constexpr uint8_t SPACE = 32;
constexpr uint8_t SARA_AM = 211;
// Sara am is drawn as its upper part, then this glyph at the pen.
constexpr uint8_t SARA_AA = 210;
// The first Thai letter: marks are pulled back over the previous letter by its width.
constexpr uint8_t KO_KAI = 161;
// A letter without a class, as the layout's starting history.
constexpr uint8_t NO_CLASS = 97;

bool InMetricRange(int32_t value, int32_t low)
{
    return value >= low && value <= Font::MAX_METRIC;
}

// Makes pixels first .. end - 1 of a picture of the width white, counted row by row from the top left: the
// rest of the first row, then the whole rows in one fill, then the start of the last row.
void FillRun(GC& gc, int32_t width, int64_t first, int64_t end)
{
    int32_t y = static_cast<int32_t>(first / width);
    const int32_t x = static_cast<int32_t>(first % width);
    if (x > 0)
    {
        const int32_t right = static_cast<int32_t>(std::min<int64_t>(width, x + (end - first)));
        gc.FillRect(x, y, right, y + 1, COLOR_WHITE);
        first += right - x;
        ++y;
    }
    const int32_t rows = static_cast<int32_t>((end - first) / width);
    if (rows > 0)
        gc.FillRect(0, y, width, y + rows, COLOR_WHITE);
    const int32_t rest = static_cast<int32_t>(end - first - static_cast<int64_t>(rows) * width);
    if (rest > 0)
        gc.FillRect(0, y + rows, rest, y + rows + 1, COLOR_WHITE);
}

// The rectangle that the glyphs of a text cover, right and bottom exclusive; empty while left >= right.
struct GlyphBox
{
    int64_t left = 0;
    int64_t top = 0;
    int64_t right = 0;
    int64_t bottom = 0;

    void Add(int64_t x, int64_t y, int64_t width, int64_t height)
    {
        if (width <= 0 || height <= 0)
            return;
        if (left >= right)
        {
            *this = {x, y, x + width, y + height};
            return;
        }
        left = std::min(left, x);
        top = std::min(top, y);
        right = std::max(right, x + width);
        bottom = std::max(bottom, y + height);
    }
};

} // namespace

int Font::LoadMetrics(const String& path)
{
    FileReadStream stream;
    // A file that does not open changes nothing: the font and lastError keep their earlier
    // contents.
    if (!stream.Open(path.CStr(), FileReadStream::DEFAULT_BUFFER_SIZE))
        return 0;
    if (ReadFromStream(stream))
        return 1;
    lastError = "Error : Invalid font file in Font::LoadMetrics:" + path;
    WriteLog(lastError);
    return 0;
}

int Font::ReadFromStream(ReadStream& stream)
{
    RecordReader reader(stream);
    if (reader.IsComplete() && ReadRecord(reader))
        return 1;
    Reset();
    return 0;
}

int Font::ReadRecord(RecordReader& reader)
{
    if (!reader.ReadString(name))
        return 0;
    // The reads follow the record's order, which is not the order of the members in the class.
    reader.ReadInt(reserved0);
    reader.ReadInt(reserved1);
    reader.ReadInt(reserved2);
    reader.ReadInt(markShiftX);
    reader.ReadInt(markShiftY);
    reader.Read(glyphX, sizeof glyphX);
    reader.Read(glyphY, sizeof glyphY);
    reader.Read(glyphWidth, sizeof glyphWidth);
    reader.Read(glyphHeight, sizeof glyphHeight);
    if (!InMetricRange(markShiftX, -MAX_METRIC) || !InMetricRange(markShiftY, -MAX_METRIC))
        return 0;
    for (int code = 0; code < 256; ++code)
        if (!InMetricRange(glyphX[code], 0) || !InMetricRange(glyphY[code], 0) ||
            !InMetricRange(glyphWidth[code], 0) || !InMetricRange(glyphHeight[code], 0))
            return 0;

    // Released first, so a record without a picture does not keep the one loaded before it.
    picture.Release();
    int32_t width = 0;
    int32_t height = 0;
    reader.ReadInt(width);
    reader.ReadInt(height);
    // A zero size means the record has no picture, which is valid; LoadPicture can supply one.
    if (width == 0 || height == 0)
        return 1;
    return ReadPicture(reader, width, height);
}

// The embedded picture: run lengths that alternate black and white, starting with black, row by row. A zero
// run only switches the colour; runs past the last pixel are cut; data that ends early leaves the rest black.
int Font::ReadPicture(RecordReader& reader, int32_t width, int32_t height)
{
    if (width < 0 || height < 0 || static_cast<int64_t>(width) * height > MAX_PICTURE_PIXELS)
        return 0;
    // A new picture is black: the black runs are only skipped.
    if (!picture.Create(width, height) || !picture.CreateGC())
        return 0;
    GC& gc = *picture.GetGC();
    glyphColor = COLOR_WHITE;
    drawKey = COLOR_BLACK;

    const int64_t total = static_cast<int64_t>(width) * height;
    int64_t index = 0;
    bool white = false;
    while (index < total && reader.Left() > 0)
    {
        uint8_t shortRun = 0;
        reader.ReadByte(shortRun);
        int32_t run = shortRun;
        if (shortRun == 0)
        {
            reader.ReadInt(run);
            if (run < 0)
                return 0;
        }
        const int64_t end = std::min(total, index + run);
        if (white)
            FillRun(gc, width, index, end);
        index = end;
        white = !white;
    }
    return 1;
}

void Font::Reset()
{
    picture.Release();
    reserved0 = reserved1 = reserved2 = 0;
    markShiftX = markShiftY = 0;
    name.Clear();
    std::fill(std::begin(glyphX), std::end(glyphX), 0);
    std::fill(std::begin(glyphY), std::end(glyphY), 0);
    std::fill(std::begin(glyphWidth), std::end(glyphWidth), 0);
    std::fill(std::begin(glyphHeight), std::end(glyphHeight), 0);
    glyphColor = COLOR_WHITE;
    drawKey = COLOR_BLACK;
}

int Font::LoadPicture(const String& path)
{
    glyphColor = COLOR_WHITE;
    drawKey = COLOR_BLACK;
    picture.LoadFromFile(path);
    return 1;
}

void Font::SetGlyph(int code, int32_t x, int32_t y, int32_t width, int32_t height)
{
    // The mask keeps every code inside the 256 entries: 256 becomes 0 and -1 becomes 255.
    const int c = code & 0xFF;
    glyphX[c] = x;
    glyphY[c] = y;
    glyphWidth[c] = width;
    glyphHeight[c] = height;
}

void Font::DrawGlyph(Gf2D& display, int code, int x, int y, Color, int useAlpha, float alpha) const
{
    const int c = code & 0xFF;
    display.DrawSurfacePart(&picture, glyphX[c], glyphY[c], glyphWidth[c], glyphHeight[c], x, y, 1, drawKey,
                            useAlpha, alpha);
}

void Font::DrawGlyph(GC& gc, int code, int x, int y, Color, int useAlpha, float alpha) const
{
    const int c = code & 0xFF;
    DrawParams params;
    params.source = &picture;
    params.sx = glyphX[c];
    params.sy = glyphY[c];
    params.w = glyphWidth[c];
    params.h = glyphHeight[c];
    params.dx = x;
    params.dy = y;
    params.useKey = 1;
    params.key = drawKey;
    params.useAlpha = useAlpha;
    params.alpha = alpha;
    gc.Draw(params);
}

template <typename Draw> void Font::Layout(int x0, int y0, const String& text, Draw draw) const
{
    int x = x0;
    int y = y0;
    uint8_t prev = NO_CLASS;
    uint8_t prev2 = NO_CLASS;
    const int32_t length = text.Length();
    for (int32_t i = 0; i < length; ++i)
    {
        const uint8_t e = static_cast<uint8_t>(text[i]);
        const uint8_t next = i + 1 < length ? static_cast<uint8_t>(text[i + 1]) : 0;
        int dx = 0;
        int dy = 0;
        if (IsTall(prev) && (IsUpper(e) || IsTone(e)))
            dx = -markShiftX;
        if (IsUpper(prev) && IsTone(e))
            dy = -markShiftY;
        if (next == SARA_AM && IsTone(e))
            dy -= markShiftY;
        if (IsTall(prev2) && (IsUpper(prev) || IsLower(prev)) && IsTone(e))
            dx -= markShiftX;
        if (e == 209 || (e >= 211 && e <= 218))
            dx -= glyphWidth[KO_KAI];
        if (e >= 231 && e <= 238)
            dx -= glyphWidth[KO_KAI];

        if (e != SPACE)
            draw(e, x + dx, y + dy);

        if (e == LINE_FEED)
        {
            y += LineHeight();
            x = x0;
        }
        else if (e == SARA_AM)
        {
            draw(SARA_AA, x, y);
            x += glyphWidth[SARA_AA];
        }
        else if (!IsNonAdvancing(e))
        {
            x += glyphWidth[e];
        }
        prev2 = prev;
        prev = e;
    }
}

void Font::DrawText(Gf2D& display, int x, int y, const String& text, Color, int useAlpha, float alpha) const
{
    Layout(x, y, text,
           [&](int code, int gx, int gy) { DrawGlyph(display, code, gx, gy, COLOR_WHITE, useAlpha, alpha); });
}

void Font::DrawText(GC& gc, int x, int y, const String& text, Color, int useAlpha, float alpha) const
{
    Layout(x, y, text,
           [&](int code, int gx, int gy) { DrawGlyph(gc, code, gx, gy, COLOR_WHITE, useAlpha, alpha); });
}

void Font::DrawTextAround(GC& gc, int x, int y, const String& text, Surface& scratch) const
{
    const Surface* target = gc.Target();
    if (target == nullptr)
        return;
    // Only glyph pixels that land within one pixel of the target can reach it from one of the eight places.
    GlyphBox box;
    Layout(x, y, text,
           [&](int code, int gx, int gy) { box.Add(gx, gy, GlyphWidth(code), GlyphHeight(code)); });
    box.left = std::max<int64_t>(box.left, -1);
    box.top = std::max<int64_t>(box.top, -1);
    box.right = std::min<int64_t>(box.right, target->Width() + 1);
    box.bottom = std::min<int64_t>(box.bottom, target->Height() + 1);
    if (box.left >= box.right || box.top >= box.bottom)
        return;
    const int width = static_cast<int>(box.right - box.left);
    const int height = static_cast<int>(box.bottom - box.top);
    // A masked picture blends, and blends laid over each other are not one copy; such a font, or a scratch
    // that cannot be had, draws eight times.
    const bool fits = scratch.Width() >= width && scratch.Height() >= height;
    if (picture.GetDDSurface().HasMask() ||
        (!fits && (!scratch.Create(std::max(width, scratch.Width()), std::max(height, scratch.Height())) ||
                   !scratch.CreateGC())))
    {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (dx || dy)
                    DrawText(gc, x + dx, y + dy, text, COLOR_WHITE, 0, 1.0f);
        return;
    }
    // The scratch starts as the key, so what the glyphs leave of it is skipped like their own key.
    GC& scratchGC = *scratch.GetGC();
    scratchGC.FillRect(0, 0, width, height, drawKey);
    const int left = static_cast<int>(box.left);
    const int top = static_cast<int>(box.top);
    DrawText(scratchGC, x - left, y - top, text, COLOR_WHITE, 0, 1.0f);
    DrawParams params;
    params.source = &scratch;
    params.w = width;
    params.h = height;
    params.useKey = 1;
    params.key = drawKey;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (dx || dy)
            {
                params.dx = left + dx;
                params.dy = top + dy;
                gc.Draw(params);
            }
}

int32_t Font::TextWidth(const String& text) const
{
    return TextWidth(text.CStr(), text.Length());
}

int32_t Font::TextWidth(const char* bytes, int32_t count) const
{
    // line is the width of the current line and widest the largest so far. Marks add nothing and
    // sara am counts as its second part, as in Layout. With glyphs 8 wide, two letters, a line
    // feed and one letter give 16; no bytes give 0.
    int32_t line = 0;
    int32_t widest = 0;
    for (int32_t i = 0; i < count; ++i)
    {
        const uint8_t e = static_cast<uint8_t>(bytes[i]);
        if (e == LINE_FEED)
        {
            widest = std::max(widest, line);
            line = 0;
        }
        else if (e == SARA_AM)
        {
            line += glyphWidth[SARA_AA];
        }
        else if (!IsNonAdvancing(e))
        {
            line += glyphWidth[e];
        }
        widest = std::max(widest, line);
    }
    return widest;
}

int32_t Font::FittingLength(const String& text, int32_t width) const
{
    int32_t length = 0;
    // Each longer beginning is measured anew. With glyphs 8 wide and a width of 20, two letters
    // (16) fit and a third (24) does not; a mark after the second adds no width and is kept. If
    // even the first glyph is too wide, the result is 0.
    while (length < text.Length() && TextWidth(text.CStr(), length + 1) <= width)
        ++length;
    return length;
}

void Font::DrawTextWithin(Gf2D& display, int x, int y, int32_t width, const String& text, Color color) const
{
    DrawText(display, x, y, text.Left(FittingLength(text, width)), color, 0, 1.0f);
}

int32_t Font::TextHeight(const String& text) const
{
    // Empty text still has the height of one line.
    int32_t lines = 1;
    for (int32_t i = 0; i < text.Length(); ++i)
        if (text[i] == LINE_FEED)
            ++lines;
    return LineHeight() * lines;
}

// Glyph pixels (the current glyph colour) take the new colour and the background (the current key) takes the
// new key: grey when the glyphs become black, so black text keeps its shape. Other pixels, such as a loaded
// picture's anti-aliased edges, stay as they are.
void Font::SetColor(Color color)
{
    const Color newKey = color.ToRGB565() == COLOR_BLACK.ToRGB565() ? Color(128, 128, 128) : COLOR_BLACK;
    const uint16_t glyph = glyphColor.ToRGB565();
    const uint16_t background = drawKey.ToRGB565();
    const uint16_t newGlyph = color.ToRGB565();
    const uint16_t newBackground = newKey.ToRGB565();
    drawKey = newKey;
    glyphColor = color;
    if (glyph == newGlyph && background == newBackground)
        return;
    // One lock for the whole picture: a font file may bring millions of pixels.
    PixelBuffer* buffer = picture.GetDDSurface().Buffer();
    int pitch = 0;
    uint16_t* pixels = buffer != nullptr ? buffer->Lock(pitch) : nullptr;
    if (pixels == nullptr)
        return;
    BlitRows::Recolour(pixels, pitch, buffer->Width(), buffer->Height(), glyph, newGlyph, background,
                       newBackground);
    buffer->Unlock();
}
