/*
 * Gives the UI tests a 640 x 480 display, fonts whose glyphs are solid cells, sprites built from
 * pixel lists, and pointer input set by hand. Move, Down and Up only write into the shared input;
 * Frame passes it to the form's Update and then ends the input's frame, so a pointer call must
 * come before the Frame that is to see it. RecordingForm stores the events that reach its OnEvent
 * in order of arrival, and its queries filter them by control id.
 */
#include "UiFixture.h"

#include "assets/FontWriter.h"
#include "assets/SpriteAnim.h"
#include "assets/SpriteItem.h"
#include "assets/SpritePicture.h"
#include "graphics/GC.h"
#include "graphics/PictureFiles.h"

#include <ostream>

void PrintTo(const HeardEvent& event, std::ostream* out)
{
    *out << "{id " << event.id << ", code " << event.code << ", at " << event.x << "," << event.y << "}";
}

int RecordingForm::OnEvent(int32_t controlId, int code, int px, int py)
{
    // Queries leave the record as it is, so a later check also counts earlier events: two
    // selecting clicks give two EVENT_SELECT codes.
    heard.push_back({controlId, code, px, py});
    return 1;
}

std::vector<HeardEvent> RecordingForm::Of(int32_t controlId) const
{
    std::vector<HeardEvent> picked;
    for (const HeardEvent& event : heard)
        if (event.id == controlId)
            picked.push_back(event);
    return picked;
}

std::vector<int> RecordingForm::CodesOf(int32_t controlId) const
{
    std::vector<int> codes;
    for (const HeardEvent& event : Of(controlId))
        codes.push_back(event.code);
    return codes;
}

void UiTest::SetUp()
{
    // A failed ASSERT leaves only this function; an overriding SetUp that called it runs on, here
    // with no toolkit yet.
    ASSERT_EQ(display.Create(640, 480, 0), 1);
    display.GetBackBuffer().GetGC()->Clear(Color(0, 0, 0));
    toolkit = std::make_unique<Toolkit>();

    // One white cell is every glyph; the caret bar is a narrow slice of it.
    Font metrics;
    for (int code = 0; code < 256; ++code)
        metrics.SetGlyph(code, 0, 0, GLYPH_WIDTH, GLYPH_HEIGHT);
    // Must follow the loop, which also sets this code and would restore the full glyph width.
    metrics.SetGlyph('|', 0, 0, CARET_WIDTH, GLYPH_HEIGHT);
    Surface cell;
    ASSERT_EQ(cell.Create(GLYPH_WIDTH, GLYPH_HEIGHT), 1);
    ASSERT_EQ(cell.CreateGC(), 1);
    cell.GetGC()->Clear(Color(255, 255, 255));
    ASSERT_EQ(FontWriter::WriteFile(metrics, "blocks.vfn", &cell), 1);
    for (int i = 0; i < Toolkit::FONT_COUNT; ++i)
    {
        Font* font = toolkit->GetFont(i);
        ASSERT_EQ(font->LoadMetrics("blocks.vfn"), 1);
        // The fonts share one metrics file and differ by this colour, so FONT_COLORS needs an
        // entry for each index below FONT_COUNT.
        font->SetColor(FONT_COLORS[i]);
    }
}

void UiTest::Frame(Form& root, float dt)
{
    int handled = 0;
    root.Update(dt, input, handled, Vector2(0.0f, 0.0f));
    input.EndOfFrame();
}

void UiTest::Move(int x, int y)
{
    // There is one slot per kind of event: a second Move before the Frame replaces the first,
    // while a Move and a Down reach the same Frame together.
    input.mouseMoved.happened = 1;
    input.mouseMoved.point = Point(x, y);
}

void UiTest::Down(int x, int y)
{
    input.leftDown.happened = 1;
    input.leftDown.point = Point(x, y);
}

void UiTest::Up(int x, int y)
{
    input.leftUp.happened = 1;
    input.leftUp.point = Point(x, y);
}

std::unique_ptr<SpriteAnim> UiTest::PixelsAnim(int w, int h, const std::vector<uint32_t>& rows, Vector2 at)
{
    // The counter keeps file names apart: after picture7.bmp comes picture8.bmp, so no earlier
    // picture's file is overwritten.
    const std::string name = "picture" + std::to_string(pictureCount++) + ".bmp";
    folder.WriteFile(name, PictureFiles::Bmp(w, h, 24, rows));
    auto picture = std::make_unique<SpritePicture>();
    picture->SetCache(&cache);
    picture->Open(name.c_str());
    picture->SetKey(Color(0, 0, 0), 1);
    auto anim = std::make_unique<SpriteAnim>();
    anim->AddPicture(std::move(picture));
    anim->AddPictureTime(0.0f);
    anim->AddPosition(at);
    anim->AddPositionTime(0.0f);
    return anim;
}

std::unique_ptr<SpriteItem> UiTest::Pixels(int w, int h, const std::vector<uint32_t>& rows, Vector2 at)
{
    auto item = std::make_unique<SpriteItem>();
    item->AddAnim(PixelsAnim(w, h, rows, at));
    return item;
}

std::unique_ptr<SpriteItem> UiTest::Block(int w, int h, Color color, Vector2 at)
{
    return Pixels(w, h, std::vector<uint32_t>(static_cast<size_t>(w * h), color.value), at);
}

std::unique_ptr<Sprite> UiTest::SpriteOf(std::vector<std::unique_ptr<SpriteItem>> items)
{
    auto sprite = std::make_unique<Sprite>();
    sprite->SetCache(&cache);
    // Items are named by their index in decimal, "0", "1" and so on, in the order given.
    for (size_t i = 0; i < items.size(); ++i)
        sprite->Add(String(static_cast<int32_t>(i), 10), std::move(items[i]));
    return sprite;
}

std::unique_ptr<Sprite> UiTest::BlockSprite(int w, int h, Color color, Vector2 at)
{
    std::vector<std::unique_ptr<SpriteItem>> items;
    items.push_back(Block(w, h, color, at));
    return SpriteOf(std::move(items));
}
