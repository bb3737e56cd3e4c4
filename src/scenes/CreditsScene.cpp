/*
 * Shows the credits as one tall picture that slides up through a window taken from the layout.
 * Enter reads the text, draws its lines once into that picture and sets the start position; Update
 * turns the scroll time into textTop, and Render copies the visible rows, faded at both edges.
 * Without a window in the layout no text picture is made and the background appears alone.
 */
#include "scenes/CreditsScene.h"

#include "app/GameSharedData.h"
#include "app/StateFields.h"
#include "assets/Sprite.h"
#include "core/FileReadStream.h"
#include "core/Log.h"
#include "graphics/GC.h"

namespace
{
const char* const TEXT_PATH = "Data\\Credits.txt";
const char* const FONT_PATH = "Data\\Credits.vfn";
// Marks the see-through pixels of the text picture: RenderCredits clears to it and DrawRows passes
// it on as the colour to skip. A fill or rim of this colour would vanish on the screen.
const Color KEY(0, 255, 0);
// The menus' own colours: brown words on their paper, headings in the red of their ribbons.
const Color OUTLINE(255, 248, 230);
const Color FILL(90, 52, 20);
const Color HEADING(200, 56, 30);
} // namespace

Array<String> ReadCreditLines(const char* path)
{
    Array<String> lines;
    FileReadStream file(path, FileReadStream::DEFAULT_BUFFER_SIZE);
    if (!file.IsOpen())
        return lines;
    String line;
    uint8_t byte = 0;
    while (file.Read(&byte, 1) == 1)
    {
        // Tested before the byte is used, so a file of exactly MAX_CREDIT_LINES lines ends without
        // the log entry. One byte more stops the reading, and the lines so far are kept.
        if (lines.Count() == MAX_CREDIT_LINES)
        {
            WriteLog(String("Error : Too many lines in the credits:") + path);
            break;
        }
        if (byte == 0x0A)
        {
            lines.Append(line);
            line = "";
        }
        else if (byte != 0x0D)
        {
            line += static_cast<char>(byte);
        }
    }
    return lines;
}

GameSharedData& CreditsScene::Shared() const
{
    return Owner<GameSharedData>();
}

int CreditsScene::Enter()
{
    elapsed = 0.0f;
    scrollTime = 0.0f;
    GameSharedData& shared = Shared();
    credits.SetCache(&shared.pictureCache);
    credits.LoadFromFile("data\\Credit.gan");
    const Sprite* first = credits.GetSprite(0);
    background = first ? first->GetItem(0) : nullptr;
    const SpriteItem* place = first ? first->Find("RECT") : nullptr;
    window = Rect();
    hasWindow = place && place->GetBounds(window, 0.0f);
    if (!hasWindow)
        window = Rect();
    // Render adds window.top again, so the first text row on show starts at -(height + 50). With a
    // height of 300 that is -350: the last window row shows text row -51, and about 1.3 seconds
    // pass at 40 pixels a second before the text comes in.
    startTop = -WindowHeight() - FADE_ROWS - window.top;
    textTop = startTop;
    text.Release();
    if (hasWindow)
        RenderCredits(text, window.Width());
    shared.music.Stop();
    return 1;
}

void CreditsScene::CreditFonts::Load()
{
    outline.LoadMetrics(FONT_PATH);
    fill.LoadMetrics(FONT_PATH);
    heading.LoadMetrics(FONT_PATH);
    outline.SetColor(OUTLINE);
    fill.SetColor(FILL);
    heading.SetColor(HEADING);
}

int CreditsScene::RenderCredits(Surface& text, int32_t width)
{
    CreditFonts fonts;
    fonts.Load();
    return RenderCredits(text, width, fonts, ReadCreditLines(TEXT_PATH));
}

int CreditsScene::RenderCredits(Surface& text, int32_t width, const CreditFonts& fonts,
                                const Array<String>& lines)
{
    const int32_t height = (lines.Count() + 1) * fonts.fill.LineHeight();
    text.Release();
    if (width <= 0 || !text.Create(width, height) || !text.CreateGC())
    {
        text.Release();
        return 0;
    }
    GC& gc = *text.GetGC();
    gc.Clear(KEY);

    // The rim of each line is laid out once, in this picture, and copied around the line.
    Surface rim;
    int32_t y = 0;
    for (int32_t i = 0; i < lines.Count(); ++i)
    {
        // A leading ">" marks a heading and is not drawn: ">Music" shows as "Music" in the heading
        // colour. The length is tested first because an empty line has no first character.
        const int heading = lines[i].Length() > 0 && lines[i][0] == '>';
        const String shown = heading ? lines[i].Middle(1, lines[i].Length() - 1) : lines[i];
        const int32_t x = (text.Width() - fonts.outline.TextWidth(shown)) / 2;
        // Rim and fill share x and y; the fill is drawn second so that it lies on top.
        fonts.outline.DrawTextAround(gc, x, y, shown, rim);
        const Font& fill = heading ? fonts.heading : fonts.fill;
        fill.DrawText(gc, x, y, shown, heading ? HEADING : FILL, 0, 1.0f);
        y += fill.TextHeight(shown);
    }
    text.ReleaseGC();
    return 1;
}

int CreditsScene::Leave()
{
    // The input state is shared between scenes. Without this the key or click that ended the
    // credits could act in the next scene too.
    InputState& input = Shared().input;
    for (int32_t i = 0; i < KeyCode::Count; ++i)
    {
        input.held[i] = 0;
        input.releaseLatch[i] = 0;
    }
    input.leftDown.happened = 0;
    input.leftUp.happened = 0;
    input.mouseMoved.happened = 0;
    text.Release();
    // background points into credits, so it is dropped before the collection is cleared.
    background = nullptr;
    credits.Clear();
    return 1;
}

int CreditsScene::Update(float step, int)
{
    elapsed += step;
    scrollTime += step;
    GameSharedData& shared = Shared();
    InputState& input = shared.input;
    const int clicked = input.leftDown.happened;
    input.leftDown.happened = 0;
    if (input.held[KeyCode::PhoneReturn] || clicked)
        nextKey = shared.lastScore > 0 ? "SCENE_HIGH_SCORE" : "SCENE_MAIN_MENU";
    // Worked out from the whole scroll time, not added up per frame: at 60 frames a second one
    // step is 0.67 pixels, which would be cut to 0 each time.
    textTop = startTop + static_cast<int32_t>(scrollTime * PIXELS_PER_SECOND);
    if (textTop > text.Height())
    {
        // elapsed runs on, so the background's animation does not jump when the text starts over.
        textTop = startTop;
        scrollTime = 0.0f;
    }
    return 1;
}

// Clips against the text's rows; the callers keep row inside the window. Source -10, count 50, row
// 20 becomes source 0, count 40, row 30, so the rows that remain keep their place.
void CreditsScene::DrawRows(int32_t source, int32_t count, int32_t row, int useAlpha, float alpha)
{
    if (source < 0)
    {
        count += source;
        row -= source;
        source = 0;
    }
    if (source + count > text.Height())
        count = text.Height() - source;
    if (count <= 0)
        return;
    Shared().display.DrawSurfacePart(&text, 0, source, window.Width(), count, window.left, window.top + row,
                                     1, KEY, useAlpha, alpha);
}

int CreditsScene::Render()
{
    Gf2D& display = Shared().display;
    display.Clear(Color(0, 0, 0));
    if (background)
        background->Draw(display, Vector2(), elapsed);
    const int32_t h = WindowHeight();
    if (text.Height() == 0 || h <= 0)
        return 1;
    // Window row r shows text row first + r.
    const int32_t first = window.top + textTop;
    // Alpha rises from 0 in row 0 to 0.98 in row 49. Each row needs its own call because a call
    // takes one alpha.
    for (int32_t i = 0; i < FADE_ROWS && i < h; ++i)
        DrawRows(first + i, 1, i, 1, static_cast<float>(i) * 0.02f);
    if (h > 2 * FADE_ROWS)
    {
        // At a height of 300 this draws rows 50 to 249 in one opaque call.
        const int32_t middle = first + FADE_ROWS;
        int32_t count = text.Height() - middle;
        if (count > h - 2 * FADE_ROWS)
            count = h - 2 * FADE_ROWS;
        DrawRows(middle, count, FADE_ROWS, 0, 1.0f);
    }
    for (int32_t j = 0; j < FADE_ROWS && h - FADE_ROWS + j >= 0; ++j)
        DrawRows(first + h - FADE_ROWS + j, 1, h - FADE_ROWS + j, 1, 1.0f - static_cast<float>(j) * 0.02f);
    return 1;
}

void CreditsScene::DescribeState(StateFields& fields) const
{
    fields.Add("textTop", textTop);
    fields.Add("startTop", startTop);
    fields.Add("textHeight", text.Height());
}
