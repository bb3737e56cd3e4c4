// The built data of the loading, title and menu scenes against what those scenes look up: every collection
// and sprite file they load, with every sprite, item and anim index their code asks for.
#include "contract/DataContract.h"

#include "assets/Font.h"
#include "assets/GlyphStripFont.h"
#include "assets/PictureCache.h"
#include "assets/SpriteAnim.h"
#include "assets/SpriteItem.h"
#include "core/FileReadStream.h"
#include "core/Rect.h"
#include "graphics/Surface.h"

#include <deque>
#include <string>
#include <vector>

namespace
{
// The looks of buttons whose sprites are named by each prefix with each ending.
std::vector<const char*> ButtonLooks(const std::vector<const char*>& prefixes, std::deque<std::string>& names,
                                     std::initializer_list<const char*> endings)
{
    // The names come out prefix by prefix: BUTTON_YES and BUTTON_NO with _NORMAL, _OVER and _CLICK
    // give six, the three looks of BUTTON_YES first. The two parts are joined as they stand, so an
    // underscore must be in one of them.
    std::vector<const char*> sprites;
    for (const char* prefix : prefixes)
        for (const char* ending : endings)
        {
            // Growing a deque at its end leaves the strings already in it where they are, so
            // pointers handed out earlier stay good. A vector would move its strings when it
            // grows, and short ones keep their characters inside themselves.
            names.push_back(std::string(prefix) + ending);
            sprites.push_back(names.back().c_str());
        }
    return sprites;
}

// One collection file and the lookups to try in it. The path and the sprite names are borrowed
// pointers: they must outlive the check, either as literals or in the fixture's names.
struct CollectionLookups
{
    const char* path;
    std::vector<SpriteLookups> groups;
};

// Loads the built files through one picture cache and hands their sprites to the base class's
// checks. gtest makes a new fixture for each test, so the cache and the name store start empty. A
// test builds its button names first, then passes its table to ExpectCollections, and the names
// stay alive until the test ends.
class FrontDataContractTest : public DataContractTest
{
protected:
    void ExpectCollections(const std::vector<CollectionLookups>& collections)
    {
        for (const CollectionLookups& collection : collections)
        {
            SpriteCollection sprites;
            sprites.SetCache(&cache);
            // An ASSERT in a helper leaves only the helper. A collection that does not load
            // therefore ends this check at once, without trying the collections after it.
            ASSERT_EQ(sprites.LoadFromFile(collection.path), 1) << collection.path;
            ExpectSprites(sprites, collection.groups, collection.path);
        }
        // Looked at once after the loop, so a missing picture in any of the collections fails
        // here, and the message names the first.
        EXPECT_TRUE(boxes.empty()) << "a picture is missing: " << FirstBox();
    }

    // The sprites and collections are locals of the tests and helpers, so they are destroyed
    // before this cache, whose address they hold.
    PictureCache cache;
    // Keeps the built sprite names in place while the tables point at them.
    std::deque<std::string> names;
};

TEST_F(FrontDataContractTest, MainMenuAndContinueHaveEveryLookupOfTheirScene)
{
    // Twelve buttons with three looks each make 36 names.
    const std::vector<const char*> menuButtons =
        ButtonLooks({"BUTTON_HIGH_SCORE", "BUTTON_OPTION", "BUTTON_CHANGE", "BUTTON_EXIT", "BUTTON_CREDIT",
                     "BUTTON_PLAY_MODE1", "BUTTON_PLAY_MODE2", "BUTTON_GALLERY", "BUTTON_NEXT", "BUTTON_BACK",
                     "BUTTON_YES", "BUTTON_NO"},
                    names, {"_NORMAL", "_OVER", "_CLICK"});
    // On this screen the look comes before the button, so the looks are passed as prefixes:
    // NORMAL_CONTINUE, NORMAL_NEWGAME, NORMAL_EXIT, then the same for the other two looks.
    const std::vector<const char*> continueButtons =
        ButtonLooks({"NORMAL_", "HILIGHT_", "PRESS_"}, names, {"CONTINUE", "NEWGAME", "EXIT"});
    ExpectCollections({
        {"data\\mainmenu.gan",
         {{{"FADE_IN", "FADE_OUT", "BG1", "DIALOG_SMALL"}, {DRAWN}},
          {{"MENU"}, {{"POS", 0, 9, Need::Position}}},
          {menuButtons, {DRAWN}},
          {{"DIALOG_EMPTY"}, {}},
          {{"DIALOG_SMALL_POS"}, {{"DLG_POS", 0, 0, Need::Position}, {"POS", 0, 1, Need::Position}}}}},
        {"data\\Continue.gan",
         {{{"DIALOG", "DIALOG2"}, {DRAWN}},
          {{"POSITION"},
           {{"DIALOG", 0, 0, Need::Position},
            {"CONTINUE", 0, 0, Need::Position},
            {"NEWGAME", 0, 0, Need::Position},
            {"EXIT", 0, 0, Need::Position}}},
          {continueButtons, {DRAWN}}}},
    });
}

TEST_F(FrontDataContractTest, ProfileScreenHasEveryLookupOfItsScene)
{
    // The two files name their looks differently: the dialog's buttons end in whole words, the
    // list panel's in single letters, so each needs a ButtonLooks call of its own.
    const std::vector<const char*> dialogButtons =
        ButtonLooks({"BUTTON_YES", "BUTTON_NO"}, names, {"_NORMAL", "_OVER", "_CLICK"});
    const std::vector<const char*> panelButtons = ButtonLooks(
        {"BTN_ADD", "BTN_EDIT", "BTN_DELETE", "BTN_ACCEPT", "BTN_CANCEL"}, names, {"_N", "_H", "_P"});
    ExpectCollections({
        {"data\\SelectProfile.gan",
         {{{"BG1", "DIALOG_SMALL", "BUTTON_OK_NORMAL", "BUTTON_OK_CLICK", "EDIT", "EDIT_DIS",
            "DIALOG_SMALL_PLEASE_SEL", "DIALOG_SMALL_ARE_U_DEL", "DIALOG_SMALL_PL_ENTER_NAME",
            "DIALOG_SMALL_DUPLICATE_PLAY", "DIALOG_SMALL_NOT_MADE", "DIALOG_SMALL_NOT_RENAMED",
            "DIALOG_SMALL_NOT_REMOVED", "DIALOG_SMALL_NOT_SAVED"},
           {DRAWN}},
          {dialogButtons, {DRAWN}},
          {{"EDIT_POS"}, {{"POS", 0, 5, Need::Position}}},
          {{"CONFIRM_POS"}, {{"POS", 0, 2, Need::Position}}}}},
        {"data\\SelectProfileList.gan",
         {{{"DLG"}, {DRAWN}}, {panelButtons, {DRAWN}}, {{"POSITION"}, {{"POS", 0, 7, Need::Position}}}}},
    });
}

TEST_F(FrontDataContractTest, NoticesHaveTheirPicturesAndTheirOkButton)
{
    ExpectCollections({
        {"data\\Notice.gan",
         {{{"NOTICE_SCORES_NOT_SAVED", "NOTICE_GAME_NOT_SAVED", "NOTICE_RECORDS_NOT_SAVED",
            "BUTTON_OK_NORMAL", "BUTTON_OK_OVER", "BUTTON_OK_CLICK"},
           {DRAWN}},
          {{"NOTICE_POS"}, {{"POS", 0, 0, Need::Position}}}}},
    });
}

// The list box takes its skin from the list collection by place, not by name: the list with its layout of
// five boxes, the track, the thumb's, up and down buttons' three looks each, and the disabled list at 12.
TEST_F(FrontDataContractTest, ProfileListSkinIsInItsPlaces)
{
    SpriteCollection list;
    list.SetCache(&cache);
    ASSERT_EQ(list.LoadFromFile("data\\SelectProfileList.gan"), 1);
    // Counted out, 0 is the list, 1 the track, 2 to 4 the thumb, 5 to 7 the up button and 8 to 10
    // the down button. Place 11 is not looked up. Inserting a sprite in the file would shift those
    // behind it and break the skin without a name being wrong.
    for (int index : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12})
        ExpectSprite(list.GetSprite(index), {DRAWN}, "skin sprite " + std::to_string(index));
    // A null sprite 0 becomes a null layout here, so the test stops at the assertion below and
    // does not crash in GetItem.
    const SpriteItem* layout = list.GetSprite(0) ? list.GetSprite(0)->GetItem(0) : nullptr;
    ASSERT_NE(layout, nullptr);
    for (int box = 0; box < 5; ++box)
    {
        Rect bounds;
        const SpriteAnim* anim = layout->GetAnim(box);
        // The order matters: the animation must exist before it is asked, and bounds means
        // something only once GetBounds has filled it. A box without width would give the list box
        // nothing to lay out.
        EXPECT_TRUE(anim && anim->GetBounds(bounds, 0.0f) && bounds.Width() > 0) << "layout box " << box;
    }
    EXPECT_TRUE(boxes.empty()) << FirstBox();
}

TEST_F(FrontDataContractTest, CursorsHaveTheirPictures)
{
    // The main menu and the profiles show the arrow (0) or the pointing hand (1).
    Sprite cursor;
    // This file holds a lone sprite whose pictures are its items, so they are taken from it by
    // item index. The other cursor file is a collection and is asked for a sprite first.
    cursor.SetCache(&cache);
    ASSERT_EQ(cursor.LoadFromFile("data\\CURSOR.spr"), 1);
    for (int picture = 0; picture < 2; ++picture)
        ExpectItem(cursor.GetItem(picture), DRAWN, "CURSOR.spr item " + std::to_string(picture));
    // The other menus draw the first item of the first sprite.
    SpriteCollection mouse;
    mouse.SetCache(&cache);
    ASSERT_EQ(mouse.LoadFromFile("data\\MouseCursor.gan"), 1);
    ExpectSprite(mouse.GetSprite(0), {DRAWN}, "MouseCursor.gan sprite 0");
    EXPECT_TRUE(boxes.empty()) << FirstBox();
}

TEST_F(FrontDataContractTest, OptionsCreditsAndGalleryHaveEveryLookupOfTheirScenes)
{
    ExpectCollections({
        {"data\\Option.gan",
         {{{"BG", "FADE_IN", "FADE_OUT", "NORMAL_ON", "HILIGHT_ON", "PRESS_ON", "NORMAL_OFF", "HILIGHT_OFF",
            "PRESS_OFF", "NORMAL_BACK", "HILIGHT_BACK", "PRESS_BACK"},
           {DRAWN}},
          {{"POSITION"},
           {{"ON", 0, 0, Need::Picture}, {"OFF", 0, 0, Need::Picture}, {"BACK", 0, 0, Need::Picture}}}}},
        {"data\\Credit.gan", {{{"CREDIT"}, {{"BG", 0, 0, Need::Picture}, {"RECT", 0, 0, Need::Picture}}}}},
        {"data\\gallery.gan",
         {{{"BG1"}, {{"BG", 0, 0, Need::Picture}}},
          {{"BUTTON_POS"}, {{"POS", 0, 2, Need::Picture}}},
          {{"PROFILEPOS", "PROFILE2POS"}, {{"POS", 0, 7, Need::Picture}}},
          {{"NUMBERFONT"},
           {{"0", 0, 0, Need::Picture},
            {"9", 0, 0, Need::Picture},
            {"SIZENUMBER", 0, 0, Need::Picture},
            {"DASH", 0, 0, Need::Picture}}},
          {{"LEVELSTAR"}, {{"STAR", 0, 0, Need::Picture}, {"SIZE", 0, 0, Need::Picture}}},
          {{"BUTTON_BACK_NORMAL", "BUTTON_BACK_OVER", "BUTTON_BACK_CLICK"}, {DRAWN}}}},
    });
    // The credits' font carries its own glyph picture.
    Font credits;
    // No LoadPicture call follows: the picture's width below has to come from this one file.
    ASSERT_EQ(credits.LoadMetrics("Data\\Credits.vfn"), 1);
    EXPECT_GT(credits.LineHeight(), 0);
    EXPECT_GT(credits.GetPicture().Width(), 0);
    FileReadStream text("Data\\Credits.txt", FileReadStream::DEFAULT_BUFFER_SIZE);
    char first = 0;
    // Read returns the number of bytes it got, so 1 also shows that the text exists and is not
    // empty. The '>' marks a heading, so the credits must open with one.
    ASSERT_EQ(text.Read(&first, 1), 1);
    EXPECT_EQ(first, '>');
}

TEST_F(FrontDataContractTest, TitleAndLoadingScreenFilesAreThere)
{
    Sprite title;
    title.SetCache(&cache);
    ASSERT_EQ(title.LoadFromFile("data\\Title.spr"), 1);
    // With no items the loop below would check nothing and the test would pass, so an empty title
    // has to fail here.
    ASSERT_GE(title.Count(), 1);
    for (int i = 0; i < title.Count(); ++i)
    {
        // The title scene moves on once an item's duration has passed, so a picture needs a
        // duration above zero to stay on screen.
        EXPECT_GT(title.GetItem(i)->Duration(), 0.0f) << title.ItemName(i).CStr();
        EXPECT_TRUE(title.GetItem(i)->GetAnim(0) != nullptr);
    }
    Surface loading, line;
    loading.LoadFromFile("DATA\\MainMenu\\TITLE.bmp");
    line.LoadFromFile("DATA\\MainMenu\\loading_line.bmp");
    // The loading screen fills 640 x 480 and draws its line over columns 219 to 418 and rows 433
    // to 462, which is 200 x 30. A picture of another size would not fit that layout.
    EXPECT_EQ(loading.Width(), 640);
    EXPECT_EQ(loading.Height(), 480);
    EXPECT_EQ(line.Width(), 200);
    EXPECT_EQ(line.Height(), 30);
    EXPECT_TRUE(boxes.empty()) << FirstBox();
}

// A font's glyph for `code` is there and inside its picture.
void ExpectGlyph(const Font& font, int code, const char* path)
{
    // A width of 0 counts as no glyph. Position plus size is one past the glyph's last pixel and
    // may equal the picture's size: a glyph 8 wide at 56 just fits a picture 64 wide.
    EXPECT_GT(font.GlyphWidth(code), 0) << path << " '" << static_cast<char>(code) << "'";
    EXPECT_LE(font.GlyphX(code) + font.GlyphWidth(code), font.GetPicture().Width()) << path;
    EXPECT_LE(font.GlyphY(code) + font.GlyphHeight(code), font.GetPicture().Height()) << path;
}

TEST_F(FrontDataContractTest, FontsAndTheMusicSwitchAreThere)
{
    // std::pair turns both literals into const char pointers, so the entries have one type
    // although the file names differ in length, as the braced list requires. The strips have
    // opposite key colours, black for the first and white for the second.
    for (auto [path, key] : {std::pair{"DATA\\FONT.BMP", Color(0, 0, 0)},
                             std::pair{"DATA\\FONTBLACK.BMP", Color(255, 255, 255)}})
    {
        GlyphStripFont strip;
        strip.Load(path, key);
        // '~' is the last printable ASCII character, so it stands for the end of the strip. The
        // comparisons are strict: the column and row numbered right and bottom must themselves lie
        // inside the picture.
        const Rect* last = strip.Glyph('~');
        ASSERT_NE(last, nullptr);
        EXPECT_GT(strip.GetPicture().Width(), last->right) << path;
        EXPECT_GT(strip.GetPicture().Height(), last->bottom) << path;
    }
    Font font;
    ASSERT_EQ(font.LoadMetrics("Font2.vfn"), 1);
    EXPECT_GT(font.LineHeight(), 0);
    EXPECT_GT(font.GetPicture().Width(), 0);

    // The high-score table writes names and scores in this font and its separate picture.
    Font combo;
    // Unlike the credits' font, this one takes two calls, one for the metrics and one for the
    // picture.
    ASSERT_EQ(combo.LoadMetrics("data\\Font\\FontCombo.vfn"), 1);
    ASSERT_EQ(combo.LoadPicture("data\\Font\\FontCombo.gif"), 1);
    // The first and last of the digits, capitals and small letters stand for their ranges.
    for (int code : {'0', '9', 'A', 'Z', 'a', 'z'})
        ExpectGlyph(combo, code, "FontCombo");

    FileReadStream sound("Data\\Sound.dat", FileReadStream::DEFAULT_BUFFER_SIZE);
    int32_t music = 0;
    // The switch is the raw four-byte integer at the start of the file, and a shorter file fails
    // here before the value is compared.
    ASSERT_EQ(sound.Read(&music, 4), 4);
    EXPECT_EQ(music, 1);
    EXPECT_TRUE(boxes.empty()) << FirstBox();
}
} // namespace
