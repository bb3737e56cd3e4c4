/*
 * Runs the dump tool as a separate process on files saved by the engine's writers and compares its
 * output with expected JSON or exact error text. TitleSprite and LogoAnim build the objects, while
 * TITLE_ITEMS and LOGO_ANIM describe the same objects as JSON, so a change on one side needs the
 * matching change on the other. Successful runs go through DumpJson; refused ones use Dump
 * directly, to look at the status and both streams.
 */
#include "assets/Font.h"
#include "assets/FontWriter.h"
#include "assets/Sprite.h"
#include "assets/SpriteCollection.h"
#include "assets/SpriteCollectionWriter.h"
#include "assets/SpriteWriter.h"
#include "core/Constants.h"
#include "graphics/DrawDevice.h"
#include "graphics/GC.h"
#include "support/TempGameFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <string>
#include <sys/wait.h>

namespace
{

using nlohmann::json;

struct ToolRun
{
    // The tool's exit code, or -1 when the command did not exit normally.
    int status;
    std::string out, err;
};

// The fixtures are written with the engine's writers into a game folder; the tool reads them from there.
class DumpSpritesTest : public ::testing::Test
{
protected:
    ToolRun Dump(const std::string& name)
    {
        const std::string command = std::string(TANDOVAL_DUMP) + " " + (folder / name) + " >" +
                                    (folder / "out.txt") + " 2>" + (folder / "err.txt");
        const int raw = std::system(command.c_str());
        return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, folder.ReadFile("out.txt"),
                folder.ReadFile("err.txt")};
    }

    // The one JSON document of a successful run.
    json DumpJson(const std::string& name)
    {
        const ToolRun run = Dump(name);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err, "");
        // The first newline must also be the last character, so the document is neither split over
        // lines nor followed by more text.
        EXPECT_EQ(run.out.find('\n'), run.out.size() - 1) << "one line";
        // With exceptions off, invalid text gives a discarded value, which equals no expected
        // document: the comparison fails instead of the parse throwing.
        return json::parse(run.out, nullptr, false);
    }

    TempGameFolder folder;
};

// The lists have null entries and lengths that differ from their times, such as two positions with
// one time; the dump must show them as they are, without padding or trimming.
std::unique_ptr<SpriteAnim> LogoAnim()
{
    auto anim = std::make_unique<SpriteAnim>();
    // A single byte above ASCII, expected in the JSON as the character U+00E8.
    anim->SetName("glow\xE8");
    auto picture = std::make_unique<SpritePicture>();
    picture->Open("data\\Missing.tga");
    picture->SetKey(Color(0x12, 0xAB, 0x0F), 1);
    const Rect part(1, 2, 30, 40);
    picture->SetRect(&part);
    anim->AddPicture(std::move(picture));
    anim->AddPicture(nullptr);
    anim->AddPictureTime(0.0f);
    // As a float this is not exactly 0.1, yet LOGO_ANIM expects the double 0.1, so the tool has to
    // print the short form and not the widened digits.
    anim->AddPictureTime(0.1f);
    anim->AddPosition(Vector2(1.5f, -2.0f));
    anim->AddPosition(std::nullopt);
    anim->AddPositionTime(0.0f);
    anim->AddAlpha(std::nullopt);
    anim->AddAlpha(0.25f);
    anim->AddAlphaTime(2.0f);
    // Only two of the five flags are set, so a flag printed under the wrong name is likely to
    // show.
    anim->SetLoopPictures(1);
    anim->SetInterpolateAlphas(1);
    return anim;
}

std::unique_ptr<Sprite> TitleSprite()
{
    auto item = std::make_unique<SpriteItem>();
    item->AddAnim(LogoAnim());
    item->AddAnim(nullptr);
    auto sprite = std::make_unique<Sprite>();
    // A quote, a backslash and a control character, which JSON must escape, then a byte above
    // ASCII.
    sprite->SetName("Title \"\\\x01\xA1");
    // Added in lower case but expected as BUTTON_POS in TITLE_ITEMS.
    sprite->Add("button_pos", std::move(item));
    sprite->Add("empty", std::make_unique<SpriteItem>());
    return sprite;
}

// nlohmann turns a braced list into an object only if every element is a pair starting with a
// string; {1.5, -2.0} therefore stays an array.
const json LOGO_ANIM = {
    {"name", "glow\u00e8"},
    {"pictures",
     {{{"path", "data\\Missing.tga"}, {"key", "12AB0F"}, {"useKey", 1}, {"rect", {1, 2, 30, 40}}}, nullptr}},
    {"pictureTimes", {0.0, 0.1}},
    {"positions", {{1.5, -2.0}, nullptr}},
    {"positionTimes", {0.0}},
    {"alphas", {nullptr, 0.25}},
    {"alphaTimes", {2.0}},
    {"loopPictures", 1},
    {"loopPositions", 0},
    {"interpolatePositions", 0},
    {"loopAlphas", 0},
    {"interpolateAlphas", 1},
};

// Copies LOGO_ANIM, so it must be defined after it in this file. json::array() is spelled out
// because bare braces would not give an empty list.
const json TITLE_ITEMS = {
    {{"name", "BUTTON_POS"}, {"anims", {LOGO_ANIM, nullptr}}},
    {{"name", "EMPTY"}, {"anims", json::array()}},
};

} // namespace

// The picture the sprite names does not exist: the dump does not load pictures, so it neither fails nor
// shows a message box.
TEST_F(DumpSpritesTest, ASpriteFileIsPrintedAsItsStructure)
{
    ASSERT_EQ(SpriteWriter::WriteFile(*TitleSprite(), "title.spr"), 1);
    const json expected = {{"type", "sprite"}, {"name", "Title \"\\\u0001\u00a1"}, {"items", TITLE_ITEMS}};
    EXPECT_EQ(DumpJson("title.spr"), expected);
}

TEST_F(DumpSpritesTest, ACollectionKeepsItsEmptyEntries)
{
    SpriteCollection collection;
    // The empty entry must come out as null rather than vanish, which keeps the title sprite at
    // index 1 and Menu at index 2.
    collection.Add(nullptr);
    collection.Add(TitleSprite());
    auto menu = std::make_unique<Sprite>();
    menu->SetName("Menu");
    collection.Add(std::move(menu));
    // The tool has to recognise the extension in upper case too.
    ASSERT_EQ(SpriteCollectionWriter::WriteFile(collection, "MainMenu.GAN"), 1);
    const json expected = {
        {"type", "collection"},
        {"sprites",
         {nullptr,
          {{"name", "Title \"\\\u0001\u00a1"}, {"items", TITLE_ITEMS}},
          {{"name", "Menu"}, {"items", json::array()}}}},
    };
    EXPECT_EQ(DumpJson("MainMenu.GAN"), expected);
}

TEST_F(DumpSpritesTest, AFontListsItsGlyphsAndItsEmbeddedPicture)
{
    Font font;
    font.SetName("Credits");
    font.SetMarkShift(2, -3);
    font.SetGlyph(0, 0, 0, 0, 14);
    font.SetGlyph('A', 10, 20, 7, 14);
    font.SetGlyph(161, 30, 0, 9, 14);
    // Glyphs of zero width are left out of the dump: neither 'B' nor code 0 is expected below,
    // while 'A' appears as "65" with 10, 20, 7, 14.
    font.SetGlyph('B', 40, 0, 0, 14);
    ASSERT_EQ(FontWriter::WriteFile(font, "metrics.vfn", nullptr), 1);
    json expected = {
        {"type", "font"},
        {"name", "Credits"},
        {"markShiftX", 2},
        {"markShiftY", -3},
        {"lineHeight", 14},
        {"picture", nullptr},
        {"glyphs", {{"65", {10, 20, 7, 14}}, {"161", {30, 0, 9, 14}}}},
    };
    EXPECT_EQ(DumpJson("metrics.vfn"), expected);

    // The same font again, now with a picture: only the "picture" entry changes, from null to the
    // size 5 by 3, and no pixels are printed.
    ASSERT_EQ(DrawDevice::Create(), 1);
    Surface picture;
    ASSERT_EQ(picture.Create(5, 3), 1);
    ASSERT_EQ(picture.CreateGC(), 1);
    picture.GetGC()->SetPixel(2, 1, COLOR_WHITE);
    ASSERT_EQ(FontWriter::WriteFile(font, "credits.vfn", &picture), 1);
    expected["picture"] = {5, 3};
    EXPECT_EQ(DumpJson("credits.vfn"), expected);
}

TEST_F(DumpSpritesTest, ARefusedFileExitsWithTheLoadersMessage)
{
    // The value's four bytes in the machine's own order; on a little-endian machine Int(23) gives
    // 17 00 00 00 in hex.
    auto Int = [](int32_t value) { return std::string(reinterpret_cast<const char*>(&value), 4); };
    // The length agrees with the 23 characters after it, so it is the header text that is refused.
    folder.WriteFile("bad.gan", Int(23) + "VORTANE_SPRITECOLLECTIO" + Int(1));
    // The header is accepted here, but the file ends right after the number 2147483647, with no
    // data behind it.
    folder.WriteFile("lie.spr", Int(14) + "VORTANE_SPRITE" + Int(1) + Int(1) + "S" + Int(0x7FFFFFFF));
    // Announces 1073741824 and then holds a single byte.
    folder.WriteFile("bad.vfn", Int(1 << 30) + "X");
    struct Case
    {
        const char* file;
        const char* message;
    };
    // The messages end in the bare file name although Dump passes the full path. "none.spr" is
    // never written, so it tests the failure to open.
    const Case cases[] = {
        {"bad.gan", "Error : Invalid file header in SpriteObj::LoadFromFile:bad.gan\n"},
        {"lie.spr", "Error : Invalid data in Sprite::LoadFromFile:lie.spr\n"},
        {"none.spr", "Can't open file in Sprite::LoadFromFile:none.spr\n"},
        {"bad.vfn", "Error : Invalid font file in Font::LoadMetrics:bad.vfn\n"},
    };
    for (const Case& c : cases)
    {
        const ToolRun run = Dump(c.file);
        EXPECT_EQ(run.status, 1) << c.file;
        // A refused file must leave standard output empty, with no half-printed JSON.
        EXPECT_EQ(run.out, "") << c.file;
        EXPECT_EQ(run.err, c.message);
    }
}
