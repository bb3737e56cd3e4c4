/*
 * Checks fonts from the bytes of their files up to the pixels they draw. Most metric and layout
 * tests share a helper that fills a font with made-up Latin and Thai widths, and a subclass of
 * Font catches glyph positions so that layout can be checked without a picture or a screen.
 * Loading tests write a font and read it back, or feed raw record bytes, and compare the picture
 * as a list of white and other pixels. Drawing tests use real surfaces and compare RGB565 values.
 * The last two tests cover the separate strip font and its built-in glyph table.
 */
#include "AssetBytes.h"

#include "assets/Font.h"
#include "assets/FontWriter.h"
#include "assets/GlyphStripFont.h"
#include "core/Constants.h"
#include "graphics/GC.h"
#include "graphics/Gf2D.h"
#include "graphics/PictureFiles.h"
#include "support/AllocationProbe.h"
#include "support/TempGameFolder.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <tuple>
#include <vector>

namespace
{

using Draw = std::tuple<int, int, int>; // code, x, y

// Records where the layout puts each glyph instead of drawing it.
class RecordingFont : public Font
{
public:
    using Font::DrawGlyph;
    // Font's layout reaches the glyphs through this virtual overload, so overriding it replaces
    // the drawing alone and leaves the positions to Font. The display is ignored, which lets tests
    // pass a Gf2D that was never created.
    void DrawGlyph(Gf2D&, int code, int x, int y, Color, int, float) const override
    {
        draws.emplace_back(code, x, y);
    }
    // Mutable because DrawGlyph is const. The list only grows, so a test that compares whole lists
    // needs a new font for each text.
    mutable std::vector<Draw> draws;
};

// Width of letter 161, and also the distance marks are pulled back from the pen, whichever letter
// they follow.
constexpr int KO_KAI_WIDTH = 8;
// Width of letter 187, a tall one. It differs from KO_KAI_WIDTH so that mixing up the two shows in
// the expected positions.
constexpr int TALL_WIDTH = 9;
constexpr int SARA_AA_WIDTH = 6;
// How far an upper mark moves left after a tall letter.
constexpr int SHIFT_X = 3;
// How far a tone mark rises when an upper vowel or the ring of SARA AM shares the letter with it.
constexpr int SHIFT_Y = 4;
constexpr int LINE = 16;

// The marks (211, 212, 216, 232) get widths of their own on purpose: text widths must come out
// without them. Each glyph has its own x, ten or more apart, so no two overlap in a picture that
// is at least 103 pixels wide.
void SetThaiMetrics(Font& font)
{
    font.SetMarkShift(SHIFT_X, SHIFT_Y);
    // Glyph 0 has no width; its height is what LineHeight() reports.
    font.SetGlyph(0, 0, 0, 0, LINE);
    font.SetGlyph(' ', 0, 0, 4, LINE);
    font.SetGlyph('a', 10, 0, 5, LINE);
    font.SetGlyph('b', 20, 0, 6, LINE);
    font.SetGlyph('c', 30, 0, 7, LINE);
    font.SetGlyph(161, 40, 0, KO_KAI_WIDTH, LINE);
    font.SetGlyph(187, 50, 0, TALL_WIDTH, LINE);
    font.SetGlyph(210, 60, 0, SARA_AA_WIDTH, LINE);
    font.SetGlyph(211, 70, 0, 3, LINE);
    font.SetGlyph(212, 80, 0, 3, LINE);
    font.SetGlyph(216, 90, 0, 2, LINE);
    font.SetGlyph(232, 100, 0, 3, LINE);
}

// Every pixel of the picture, white (glyph) or not.
std::vector<bool> WhitePixels(const Surface& picture)
{
    // Filled row by row, so pixel (x, y) is at y * width + x. The expected lists in the tests rely
    // on this order.
    std::vector<bool> white;
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x)
            white.push_back(picture.GetPixel(x, y).ToRGB565() == 0xFFFF);
    return white;
}

// A .vfn record whose embedded picture is width x height, followed by the given run bytes.
AssetBytes FontWithPicture(int32_t width, int32_t height)
{
    // The order is the name, three reserved values, the two mark shifts, then tables of 256
    // entries for x, y, width and height. The one entry that is not zero is the height of glyph 0,
    // giving a line height of 12.
    AssetBytes b;
    b.Str("Test").Int(0).Int(0).Int(0).Int(1).Int(2);
    for (int table = 0; table < 4; ++table)
        for (int code = 0; code < 256; ++code)
            b.Int(table == 3 && code == 0 ? 12 : 0);
    // The run bytes that callers append begin with a black run and then alternate with white. A
    // length takes one byte, or a zero byte followed by a four-byte length.
    b.Int(width).Int(height);
    return b;
}

} // namespace

TEST(Font, MetricsWithoutAPictureRoundTrip)
{
    TempGameFolder folder;
    Font written;
    written.SetName("Tahoma \xA1");
    written.SetReserved(7, -8, 9);
    SetThaiMetrics(written);
    ASSERT_EQ(FontWriter::WriteFile(written, "Tahoma_16.vfn", nullptr), 1);

    Font read;
    // The case differs from the name the file was written under, so the lookup has to ignore case.
    ASSERT_EQ(read.LoadMetrics("TAHOMA_16.VFN"), 1);
    EXPECT_EQ(std::string(read.Name().CStr()), "Tahoma \xA1");
    EXPECT_EQ(read.Reserved0(), 7);
    EXPECT_EQ(read.Reserved1(), -8);
    EXPECT_EQ(read.Reserved2(), 9);
    EXPECT_EQ(read.MarkShiftX(), SHIFT_X);
    EXPECT_EQ(read.MarkShiftY(), SHIFT_Y);
    for (int code = 0; code < 256; ++code)
    {
        ASSERT_EQ(read.GlyphX(code), written.GlyphX(code)) << code;
        ASSERT_EQ(read.GlyphY(code), written.GlyphY(code)) << code;
        ASSERT_EQ(read.GlyphWidth(code), written.GlyphWidth(code)) << code;
        ASSERT_EQ(read.GlyphHeight(code), written.GlyphHeight(code)) << code;
    }
    EXPECT_EQ(read.LineHeight(), LINE);
    EXPECT_EQ(read.GetPicture().Width(), 0);
    // A missing file fails without an error text, while a corrupt one leaves a message with its
    // path.
    EXPECT_EQ(read.LoadMetrics("missing.vfn"), 0);
    EXPECT_EQ(read.LastError().Length(), 0);
}

// Odd width, a picture that starts white (an empty first run) and a run longer than a byte holds.
TEST(Font, AnEmbeddedPictureRoundTrips)
{
    TempGameFolder folder;
    Surface picture;
    ASSERT_EQ(picture.Create(301, 3), 1);
    ASSERT_EQ(picture.CreateGC(), 1);
    picture.GetGC()->Clear(COLOR_BLACK);
    // Black comes first in the run data, so three white pixels at the start need a black run of
    // length 0 before them. The black that follows goes from index 3 to index 600, 598 pixels when
    // counted across rows, which needs the four-byte length.
    for (int x = 0; x < 3; ++x)
        picture.GetGC()->SetPixel(x, 0, COLOR_WHITE);
    picture.GetGC()->SetPixel(300, 1, COLOR_WHITE);
    // Index 602, right after the white pixel at 601, so red has to count as glyph and not end the
    // run there.
    picture.GetGC()->SetPixel(0, 2, Color(255, 0, 0));
    for (int x = 10; x < 290; ++x)
        picture.GetGC()->SetPixel(x, 2, COLOR_WHITE);
    Font written;
    ASSERT_EQ(FontWriter::WriteFile(written, "Credits.vfn", &picture), 1);

    Font read;
    ASSERT_EQ(read.LoadMetrics("Credits.vfn"), 1);
    ASSERT_EQ(read.GetPicture().Width(), 301);
    ASSERT_EQ(read.GetPicture().Height(), 3);
    std::vector<bool> expected = WhitePixels(picture);
    expected[2 * 301] = true; // any colour but black is glyph
    EXPECT_EQ(WhitePixels(read.GetPicture()), expected);
    EXPECT_EQ(read.GlyphColor(), COLOR_WHITE);
    EXPECT_EQ(read.DrawKey(), COLOR_BLACK);
}

TEST(Font, RunLengthsAreCutAtThePictureAndShortDataLeavesBlack)
{
    // Three black pixels, then a white run of 1000 of which only the five remaining pixels are
    // used. The run goes on from the first row into the second, and the final 9 has no pixel left
    // to fill.
    MemoryReadStream past(FontWithPicture(4, 2).Byte(3).Byte(0).Int(1000).Byte(9).bytes);
    Font font;
    ASSERT_EQ(font.ReadFromStream(past), 1);
    EXPECT_EQ(WhitePixels(font.GetPicture()),
              (std::vector<bool>{false, false, false, true, true, true, true, true}));

    // A four-byte length of zero is an empty run, not an end mark: no black, two white, one black.
    // The same font is read into again, so each read must replace the earlier picture.
    MemoryReadStream zeroRun(FontWithPicture(3, 1).Byte(0).Int(0).Byte(2).Byte(1).bytes);
    ASSERT_EQ(font.ReadFromStream(zeroRun), 1);
    EXPECT_EQ(WhitePixels(font.GetPicture()), (std::vector<bool>{true, true, false}));

    // One black and two white pixels fill the first row, then the data ends. That is no error: the
    // read still succeeds and the second row stays black.
    MemoryReadStream shortData(FontWithPicture(3, 2).Byte(1).Byte(2).bytes);
    ASSERT_EQ(font.ReadFromStream(shortData), 1);
    EXPECT_EQ(WhitePixels(font.GetPicture()), (std::vector<bool>{false, true, true, false, false, false}));
    EXPECT_EQ(font.LineHeight(), 12);
}

TEST(Font, CorruptFilesAreRefusedWithTheirPath)
{
    TempGameFolder folder;
    struct Case
    {
        const char* name;
        std::string bytes;
    };
    // A complete record with no picture and one bad value, the width of glyph 65 in the third
    // table, so only that width can cause the refusal.
    AssetBytes wideGlyph;
    wideGlyph.Str("X").Int(0).Int(0).Int(0).Int(0).Int(0);
    for (int i = 0; i < 4 * 256; ++i)
        wideGlyph.Int(i == 2 * 256 + 65 ? 0x7FFFFFFF : 0);
    wideGlyph.Int(0).Int(0);
    AssetBytes shift;
    shift.Str("X").Int(0).Int(0).Int(0).Int(INT_MIN).Int(0);
    const Case cases[] = {
        {"negative run", FontWithPicture(4, 2).Byte(0).Int(-1).bytes},
        {"negative width", FontWithPicture(-4, 2).Byte(8).bytes},
        {"negative height", FontWithPicture(4, -2).Byte(8).bytes},
        {"huge picture", FontWithPicture(60000, 60000).Byte(0).Int(INT_MAX).bytes},
        {"glyph width", wideGlyph.bytes},
        {"mark shift", shift.bytes},
        {"name length", AssetBytes().Int(1 << 30).Str("X").bytes},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        folder.WriteFile("bad.vfn", c.bytes);
        Font font;
        // The font starts with good metrics to show that a failed load clears them: the width of
        // 'a' goes from 5 to 0.
        SetThaiMetrics(font);
        AllocationProbe probe;
        EXPECT_EQ(font.LoadMetrics("bad.vfn"), 0);
        // Lengths and sizes have to be checked before memory is taken for them. The name alone
        // claims 1 << 30 bytes, and 60000 x 60000 pixels do not fit in 32 signed bits.
        EXPECT_LT(probe.Largest(), 1u << 20);
        EXPECT_EQ(std::string(font.LastError().CStr()),
                  "Error : Invalid font file in Font::LoadMetrics:bad.vfn");
        EXPECT_EQ(font.GlyphWidth('a'), 0);
        EXPECT_EQ(font.GetPicture().Width(), 0);
    }
}

TEST(Font, TextIsMeasuredLineByLine)
{
    Font font;
    SetThaiMetrics(font);
    struct Case
    {
        const char* text;
        int width;
        int height;
    };
    // The width is that of the widest line, and marks add nothing. Empty text is still one line
    // high, and a line feed at the end opens another line, so "abc\nab\n" is three lines or 48
    // high. Code 211 counts with the width of 210: 8 + 6 = 14.
    const Case cases[] = {
        {"", 0, LINE},
        {"ab\nabc", 5 + 6 + 7, 2 * LINE},
        {"abc\nab\n", 18, 3 * LINE},
        {"a b", 5 + 4 + 6, LINE},
        {"\xBB\xE8\xD4", TALL_WIDTH, LINE},
        {"\xA1\xD3", KO_KAI_WIDTH + SARA_AA_WIDTH, LINE},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(font.TextWidth(c.text), c.width);
        EXPECT_EQ(font.TextHeight(c.text), c.height);
    }
}

TEST(Font, TextIsCutAfterTheLastGlyphThatFits)
{
    RecordingFont font;
    SetThaiMetrics(font);
    // The length is in bytes, and a glyph that ends exactly at the limit still fits: "abc" in 17
    // keeps 5 + 6 = 11 and drops 'c', which would make 18. Literals are split before "a" because
    // 'a' is a hex digit and would be read as part of the escape.
    struct Case
    {
        const char* text;
        int32_t width;
        int32_t length;
    } const cases[] = {
        {"abc", 18, 3},
        {"abc", 17, 2},
        {"abc", 11, 2},
        {"abc", 4, 0},
        {"", 10, 0},
        {"\xBB\xE8\xD4"
         "a",
         TALL_WIDTH, 3}, // the marks go with their letter
        {"\xBB\xE8\xD4"
         "a",
         TALL_WIDTH - 1, 0},
        {"a\xA1\xD3", 5 + KO_KAI_WIDTH, 2}, // SARA AM takes the width of SARA AA
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.text) + " in " + std::to_string(c.width));
        EXPECT_EQ(font.FittingLength(c.text, c.width), c.length);
    }
    Gf2D display;
    // A limit of 11 holds 'a' and 'b' exactly, so two glyphs are recorded.
    font.DrawTextWithin(display, 0, 0, 11, "abc", Color(255, 255, 255));
    EXPECT_EQ(font.draws.size(), 2u);
}

TEST(Font, ThaiMarksArePlacedOverThePreviousLetter)
{
    struct Case
    {
        const char* name;
        const char* text;
        std::vector<Draw> draws;
    };
    // Marks are placed from the pen after their letter, then moved back by the width of letter
    // 161. After the tall letter a lower vowel lands at 9 - 8 = 1, and an upper mark at 9 - 3 - 8
    // = -2.
    const int pulled = -KO_KAI_WIDTH;
    // Marks never move the pen. Code 211 is drawn as its own glyph over the letter and then 210 at
    // the pen. A tone before 211 is already raised, so the layout has to look at the code that
    // follows. A line feed is still handed to DrawGlyph, at the end of its line.
    const Case cases[] = {
        {"tone after a tall letter",
         "\xBB\xE8"
         "a",
         {{187, 0, 0}, {232, TALL_WIDTH - SHIFT_X + pulled, 0}, {'a', TALL_WIDTH, 0}}},
        {"sara am",
         "\xA1\xD3"
         "a",
         {{161, 0, 0},
          {211, KO_KAI_WIDTH + pulled, 0},
          {210, KO_KAI_WIDTH, 0},
          {'a', KO_KAI_WIDTH + SARA_AA_WIDTH, 0}}},
        {"tone over an upper vowel", "\xA1\xD4\xE8", {{161, 0, 0}, {212, 0, 0}, {232, 0, -SHIFT_Y}}},
        {"tall letter, upper vowel, tone",
         "\xBB\xD4\xE8",
         {{187, 0, 0},
          {212, TALL_WIDTH - SHIFT_X + pulled, 0},
          {232, TALL_WIDTH - SHIFT_X + pulled, -SHIFT_Y}}},
        {"tall letter, lower vowel, tone",
         "\xBB\xD8\xE8",
         {{187, 0, 0}, {216, TALL_WIDTH + pulled, 0}, {232, TALL_WIDTH - SHIFT_X + pulled, 0}}},
        {"tone before sara am",
         "\xA1\xE8\xD3",
         {{161, 0, 0}, {232, 0, -SHIFT_Y}, {211, 0, 0}, {210, KO_KAI_WIDTH, 0}}},
        {"space draws nothing", "a b", {{'a', 0, 0}, {'b', 9, 0}}},
        {"line feed", "ab\nc", {{'a', 0, 0}, {'b', 5, 0}, {'\n', 11, 0}, {'c', 0, LINE}}},
    };
    Gf2D display;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        RecordingFont font;
        SetThaiMetrics(font);
        font.DrawText(display, 0, 0, c.text, COLOR_WHITE, 0, 1.0f);
        EXPECT_EQ(font.draws, c.draws);
    }
}

// Glyph pixels take the new colour; the background becomes the key, grey for black text so black glyphs keep
// their shape, and the next colour change still finds the glyphs. The stripe is wider than a row's pixels
// taken eight at a time, with some left over.
TEST(Font, SetColorRecoloursGlyphsAndKeepsThemApartFromTheKey)
{
    TempGameFolder folder;
    // Two groups of eight and three left over.
    constexpr int WIDTH = 19;
    Surface stripe;
    stripe.Create(WIDTH, 1);
    stripe.CreateGC();
    stripe.GetGC()->Clear(COLOR_BLACK);
    for (int x = 0; x < WIDTH; x += 2)
        stripe.GetGC()->SetPixel(x, 0, COLOR_WHITE);
    Font written;
    ASSERT_EQ(FontWriter::WriteFile(written, "f.vfn", &stripe), 1);
    Font font;
    ASSERT_EQ(font.LoadMetrics("f.vfn"), 1);

    const Color grey(128, 128, 128);
    struct Step
    {
        Color color;
        Color key;
    };
    // Each step starts from the picture the last one left, so the order matters. Black comes twice
    // to check recolouring when glyphs are already black on grey, and red then has to find those
    // black glyphs and bring the black key back.
    for (const Step step : {Step{COLOR_BLUE, COLOR_BLACK}, Step{COLOR_BLACK, grey}, Step{COLOR_BLACK, grey},
                            Step{COLOR_RED, COLOR_BLACK}, Step{COLOR_WHITE, COLOR_BLACK}})
    {
        SCOPED_TRACE(step.color.value);
        font.SetColor(step.color);
        EXPECT_EQ(font.DrawKey(), step.key);
        EXPECT_EQ(font.GlyphColor(), step.color);
        const Surface& picture = font.GetPicture();
        for (int x = 0; x < WIDTH; ++x)
            EXPECT_EQ(picture.GetPixel(x, 0).ToRGB565(), (x % 2 == 0 ? step.color : step.key).ToRGB565())
                << x;
    }
}

// The rim of outlined text is the text at the eight places around the pen. Laid out once and copied, it must
// come out pixel for pixel as eight draws make it: Thai marks laid over their letters, glyphs in several
// colours drawn over each other, text cut at every side of the target, and a masked picture, whose blends
// build on each other.
TEST(Font, TextAroundIsWhatEightDrawsMake)
{
    TempGameFolder folder;
    constexpr int W = 110;
    constexpr int H = LINE;
    // Glyph pixels in three colours with the black key between them; the same again, top row first, with an
    // alpha channel.
    std::vector<uint32_t> colours;
    std::string bgra;
    for (int i = 0; i < W * H; ++i)
    {
        const uint32_t c[] = {0x000000, 0xFFFFFF, 0xFF2000, 0x10C0F0, 0x000000};
        // The width is a multiple of 5, so i * 7 alone would give each row the same colours.
        // Adding i / W moves the pattern on by one per row: row 0 starts with entry 0, row 1 with
        // entry 1.
        colours.push_back(c[(i * 7 + i / W) % 5]);
        bgra += {static_cast<char>(colours.back() & 0xFF), static_cast<char>(colours.back() >> 8 & 0xFF),
                 static_cast<char>(colours.back() >> 16), static_cast<char>(i % 3 == 0 ? 128 : 255)};
    }
    folder.WriteFile("glyphs.bmp", PictureFiles::Bmp(W, H, 24, colours));
    folder.WriteFile("masked.tga", PictureFiles::Targa(0, 2, W, H, 32, 8 | 0x20, bgra));

    const String texts[] = {"abc a",
                            "a\xBB\xD4\xE8"
                            "b\xA1\xD3\xE8\xD8"
                            "c",
                            "ab\nc\xBB\xD8\xE8", ""};
    struct Place
    {
        // With a 60 x 40 target these cover text inside, cut at the top left, cut at the bottom
        // right, and beyond the right and bottom edges. At -40 the second text, 41 wide, still
        // reaches column 0, while the others end outside.
        int x, y;
    } places[] = {{20, 12}, {-6, -9}, {-1, -1}, {50, 30}, {70, 15}, {0, 60}, {-40, 0}};
    for (const char* name : {"glyphs.bmp", "masked.tga"})
    {
        Font font;
        SetThaiMetrics(font);
        ASSERT_EQ(font.LoadPicture(name), 1);
        ASSERT_EQ(font.GetPicture().Width(), W);
        ASSERT_EQ(font.GetPicture().GetDDSurface().HasMask(), std::string(name) == "masked.tga");
        // Reused from case to case, from too small to large enough.
        Surface scratch;
        // It also carries the pixels of earlier cases, so anything left over that gets copied
        // shows up as a difference.
        ASSERT_EQ(scratch.Create(1, 1), 1);
        for (const String& text : texts)
            for (const Place place : places)
            {
                SCOPED_TRACE(std::string(name) + " \"" + text.CStr() + "\" at " + std::to_string(place.x) +
                             "," + std::to_string(place.y));
                Surface expected;
                Surface actual;
                for (Surface* target : {&expected, &actual})
                {
                    ASSERT_EQ(target->Create(60, 40), 1);
                    ASSERT_EQ(target->CreateGC(), 1);
                    target->GetGC()->Clear(Color(0, 255, 0));
                    // The block gives the masked glyphs a second colour to blend with, and some
                    // texts cross its edge.
                    target->GetGC()->FillRect(10, 5, 30, 25, Color(90, 52, 20));
                }
                // Where the copies overlap the later one wins or blends over the earlier, so the
                // order is part of the expected result: top row first, left to right. The middle
                // place is left out because the rim does not include the text itself.
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx)
                        if (dx || dy)
                            font.DrawText(*expected.GetGC(), place.x + dx, place.y + dy, text, COLOR_WHITE, 0,
                                          1.0f);
                font.DrawTextAround(*actual.GetGC(), place.x, place.y, text, scratch);
                // Counted first, so that a mismatch gives one failure instead of up to 2400.
                int differ = 0;
                for (int y = 0; y < 40; ++y)
                    for (int x = 0; x < 60; ++x)
                        differ += expected.GetPixel(x, y).ToRGB565() != actual.GetPixel(x, y).ToRGB565();
                EXPECT_EQ(differ, 0);
            }
    }
}

// Black text after SetColor keeps its shape: the background is the grey key and is not drawn.
TEST(Font, BlackGlyphsDrawOnlyTheirPixels)
{
    TempGameFolder folder;
    Surface stripe;
    stripe.Create(4, 2);
    stripe.CreateGC();
    stripe.GetGC()->Clear(COLOR_BLACK);
    stripe.GetGC()->SetPixel(1, 0, COLOR_WHITE);
    stripe.GetGC()->SetPixel(2, 1, COLOR_WHITE);
    Font written;
    written.SetGlyph('a', 0, 0, 4, 2);
    ASSERT_EQ(FontWriter::WriteFile(written, "f.vfn", &stripe), 1);
    Font font;
    ASSERT_EQ(font.LoadMetrics("f.vfn"), 1);
    // Turns the white pixels black and the black background grey. With both black, the key could
    // not tell them apart and nothing of the glyph's shape would remain.
    font.SetColor(COLOR_BLACK);

    Gf2D display;
    ASSERT_EQ(display.Create(640, 480, 0), 1);
    // White shows up both a black and a grey background drawn by mistake.
    display.GetBackBuffer().GetGC()->Clear(COLOR_WHITE);
    font.DrawText(display, 10, 10, "a", COLOR_BLACK, 0, 1.0f);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x)
        {
            const bool glyph = (x == 1 && y == 0) || (x == 2 && y == 1);
            EXPECT_EQ(display.GetBackBuffer().GetPixel(10 + x, 10 + y).ToRGB565(),
                      (glyph ? COLOR_BLACK : COLOR_WHITE).ToRGB565())
                << x << "," << y;
        }
}

TEST(GlyphStripFont, TextIsDrawnAsKeyedCopiesOfTheStrip)
{
    TempGameFolder folder;
    // '!' spans columns 4..8 of the strip; only its middle column is not the key.
    std::vector<uint32_t> strip(798 * 21, 0);
    // Column 6 is two columns into '!', which starts at 4.
    for (int y = 0; y < 21; ++y)
        strip[y * 798 + 6] = 0xFF0000;
    folder.WriteFile("FONT.BMP", PictureFiles::Bmp(798, 21, 24, strip));
    GlyphStripFont font;
    ASSERT_EQ(font.Load("font.bmp", COLOR_BLACK), 1);
    Gf2D display;
    ASSERT_EQ(display.Create(640, 480, 0), 1);
    display.GetBackBuffer().GetGC()->Clear(COLOR_WHITE);
    // The first '!' starts at 10 and puts its red column at 10 + 6 - 4 = 12. The pen moves on by 8
    // - 4 = 4, one less than the five columns copied, so the second is red at 16. Code 0x80 has no
    // glyph and draws nothing.
    font.DrawText(display, 10, 0, "!!\x80");
    const Surface& back = display.GetBackBuffer();
    // Row 20 is the last row of the strip, so a copy one row short would fail here.
    for (int x = 8; x < 22; ++x)
        EXPECT_EQ(back.GetPixel(x, 20).ToRGB565(), (x == 12 || x == 16 ? COLOR_RED : COLOR_WHITE).ToRGB565())
            << x;
}

TEST(GlyphStripFont, TableCoversSpaceToTilde)
{
    GlyphStripFont font;
    struct Case
    {
        int code;
        bool present;
        Rect rect;
    };
    // Right and bottom edges are part of the rectangle, and neighbours share a column: the space
    // ends at 4, where '!' begins. Codes just outside 32 to 126 give null.
    const Case cases[] = {
        {' ', true, Rect(0, 0, 4, 20)},
        {'!', true, Rect(4, 0, 8, 20)},
        {'A', true, Rect(251, 0, 262, 20)},
        {'a', true, Rect(567, 0, 575, 20)},
        {'~', true, Rect(789, 0, 798, 20)},
        {31, false, {}},
        {127, false, {}},
        {200, false, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.code);
        const Rect* glyph = font.Glyph(c.code);
        ASSERT_EQ(glyph != nullptr, c.present);
        if (glyph != nullptr)
        {
            EXPECT_EQ(*glyph, c.rect);
            EXPECT_EQ(glyph->Height(), 21);
        }
    }
    // Reset leaves the glyph table as it was, for codes with and without a glyph.
    font.Reset();
    EXPECT_EQ(*font.Glyph('~'), Rect(789, 0, 798, 20));
    EXPECT_EQ(font.Glyph(127), nullptr);
}
