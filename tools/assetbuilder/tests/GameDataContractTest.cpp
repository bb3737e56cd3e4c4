// The built game data against what the game looks up in it: every collection and sprite file the game
// names loads, with every sprite, item and animation index its code asks for, a picture where one is drawn
// and a layout point where one is read. The table follows the lookups of the loading, title and play scenes;
// when the play scene's drawing names its lookups in one place, this table belongs beside them.
#include "assets/Font.h"
#include "assets/GlyphStripFont.h"
#include "assets/LoadingListener.h"
#include "assets/PictureCache.h"
#include "assets/PictureEntry.h"
#include "assets/Sprite.h"
#include "assets/SpriteCollection.h"
#include "core/FileReadStream.h"
#include "graphics/DrawDevice.h"
#include "graphics/Surface.h"
#include "platform/GameFiles.h"
#include "platform/MessageBox.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// How strictly ExpectLookup checks a row. Exists is content with a non-null anim, Position adds a
// layout point, Picture adds a picture with a surface and a width as well as a point, and Item
// ignores the indices and looks over the whole item.
enum class Need
{
    Exists,   // the anim is there (it may draw nothing)
    Picture,  // the anim shows a picture from time 0
    Position, // the anim gives a layout point from time 0
    Item,     // the whole item is drawn: some anim shows a picture at time 0
};

// One row of a table: an item name and an inclusive range of its anims that share a need. With
// Need::Item the range is not looked at and stands as 0, 0.
struct Lookup
{
    const char* item;
    int first; // anim indices first..last
    int last;
    Need need;
};

// The lookups apply to each of the named sprites, so the five block sprites need one list. An
// empty list still demands that the sprites exist.
struct SpriteLookups
{
    std::vector<const char*> sprites;
    std::vector<Lookup> lookups;
};

// Sixteen directions 22.5 degrees apart, named by the whole part of the angle: step 3 is 67.5 and
// becomes 67, step 15 is 337.5 and becomes 337.
const char* const kTrainAngles[] = {"0",   "22",  "45",  "67",  "90",  "112", "135", "157",
                                    "180", "202", "225", "247", "270", "292", "315", "337"};

// "Data\puzzle.gan", as the play scene uses it.
std::vector<SpriteLookups> PuzzleLookups()
{
    // The sixteen angle items have the same need, so a loop fills the list, which then serves both
    // train sprites at the end of the table.
    std::vector<Lookup> train;
    for (const char* angle : kTrainAngles)
        train.push_back({angle, 0, 0, Need::Picture});
    // Gaps in the ranges count: PAUSEMENUPOS asks for 0, 1 and 3 and leaves 2 unchecked, and ITEM
    // 0 has to exist but may be without a picture, unlike 1 to 5.
    return {
        {{"P_BLOCK", "P_BLOCK2", "P_BLOCK3", "P_BLOCK4", "P_BLOCK5"},
         {{"BACKGROUND", 0, 0, Need::Item},
          {"FRONTGROUND", 0, 0, Need::Item},
          {"TWOWAY", 0, 11, Need::Picture},
          {"THREEWAY", 0, 11, Need::Picture},
          {"FOURWAY", 0, 11, Need::Picture},
          {"CURVEWAY", 0, 11, Need::Picture},
          {"BLOCK", 0, 0, Need::Picture},
          {"BLOCKALPHA", 0, 0, Need::Picture}}},
        {{"P_ROCKET"}, {{"BACKGROUNDPOS", 0, 4, Need::Position}, {"EFFECTGROUND", 0, 1, Need::Picture},
                        {"BLACKGROUND", 0, 0, Need::Item},       {"ITEM", 0, 0, Need::Exists},
                        {"ITEM", 1, 5, Need::Picture},           {"TIMEARROW", 0, 0, Need::Picture},
                        {"TIMEGATE", 0, 0, Need::Picture},       {"CURSOR", 0, 1, Need::Picture},
                        {"BUTTONMENU", 0, 2, Need::Picture},     {"POINTER64", 0, 0, Need::Picture},
                        {"CHARACTER", 0, 0, Need::Exists},       {"CHARACTER", 1, 6, Need::Picture},
                        {"TALKBOX", 0, 0, Need::Item},           {"TALKBOXPOS", 0, 0, Need::Position},
                        {"TALKBOXPOS", 2, 3, Need::Position},    {"EFFECT", 0, 12, Need::Picture},
                        {"EFFECT", 13, 13, Need::Position},      {"EFFECT", 14, 16, Need::Picture},
                        {"GAMEOVER", 0, 5, Need::Picture},       {"NUMBERSCORE", 0, 10, Need::Picture},
                        {"NUMBERRESULT", 0, 10, Need::Picture},  {"NUMBERCOMBO", 0, 10, Need::Picture}}},
        {{"P_MENUPAUSE"},
         {{"PAUSEMENU", 0, 0, Need::Item},
          {"PAUSEMENUPOS", 0, 1, Need::Position},
          {"PAUSEMENUPOS", 3, 3, Need::Position},
          {"CONFIRMMENU", 0, 0, Need::Item},
          {"CONFIRMMENUPOS", 0, 1, Need::Position},
          {"CONFIRMMENUPOS", 3, 3, Need::Position},
          {"BACKTOMAINMENU", 0, 2, Need::Picture},
          {"BACKTOGAME", 0, 2, Need::Picture}}},
        {{"P_MENUSAVE"},
         {{"SAVEGAMEMENU", 0, 0, Need::Item},
          {"SAVEGAMEMENUPOS", 0, 1, Need::Position},
          {"SAVEGAMEMENUPOS", 3, 3, Need::Position}}},
        {{"P_BUTTON"},
         {{"YESBUTTON", 0, 2, Need::Picture},
          {"NOBUTTON", 0, 2, Need::Picture},
          {"OKBUTTON", 0, 2, Need::Picture}}},
        {{"P_MENURESULT"}, {{"MENU", 0, 0, Need::Item}, {"POS", 0, 8, Need::Position}}},
        {{"P_TRAINRAD", "P_BOGYRAD"}, train},
    };
}

// One-shot animations whose end the game waits for: they must end.
struct Ending
{
    const char* sprite;
    const char* item;
    // -1 in first and last asks for the length of the whole item instead of single anims.
    int first;
    int last;
};
const Ending kEndings[] = {
    {"P_BLOCK", "BLOCK", 0, 0},       {"P_BLOCK", "BLOCKALPHA", 0, 0}, {"P_ROCKET", "EFFECT", 0, 16},
    {"P_ROCKET", "CHARACTER", 1, 6},  {"P_ROCKET", "GAMEOVER", 1, 1},  {"P_MENUPAUSE", "PAUSEMENU", -1, -1},
    {"P_MENURESULT", "MENU", -1, -1},
};

// Keeps just the newest fraction, so a test sees where the bar stopped but not the steps on the
// way.
class Progress : public LoadingListener
{
public:
    void LoadingProgress(float fraction) override { last = fraction; }
    float last = 0;
};

// Points the file access at the built game data and gathers message boxes, so that a problem
// reported in a box can fail a test. The tests read the real output, so the game data must be
// built first.
class GameDataContractTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        GameFiles::SetRoot(TANDOVAL_GAME_DIR);
        DrawDevice::Create();
        // The recorder captures this fixture, and gtest makes a new one for each test, so TearDown
        // has to remove it before the object goes away.
        MessageBox::SetRecorder([this](const std::string& text, const std::string&)
                                { boxes.push_back(text); });
    }
    void TearDown() override { MessageBox::SetRecorder(nullptr); }

    std::vector<std::string> boxes;
};

std::string Where(const char* sprite, const char* item, int anim)
{
    return std::string(sprite) + "/" + item + "/" + std::to_string(anim);
}

// The item of the lookup, and each of its anims as the game reads it.
void ExpectLookup(const Sprite& sprite, const char* spriteName, const Lookup& lookup)
{
    // The ASSERT macros leave just this function, so after a failure here the caller goes on with
    // the next lookup and one run can report several gaps.
    const SpriteItem* item = sprite.Find(lookup.item);
    ASSERT_NE(item, nullptr) << spriteName << "/" << lookup.item;
    if (lookup.need == Need::Item)
    {
        // One anim with a picture is enough; empty slots and anims that show nothing at time 0 are
        // passed over.
        bool drawn = false;
        for (int i = 0; i < item->Count(); ++i)
            if (item->GetAnim(i) && item->GetAnim(i)->PictureAt(0.0f))
                drawn = true;
        EXPECT_TRUE(drawn) << spriteName << "/" << lookup.item << " draws nothing";
        return;
    }
    for (int index = lookup.first; index <= lookup.last; ++index)
    {
        const SpriteAnim* anim = item->GetAnim(index);
        // A missing anim ends this lookup, so later indices of the range are not reported until it
        // is there.
        ASSERT_NE(anim, nullptr) << Where(spriteName, lookup.item, index);
        Vector2 at;
        if (lookup.need == Need::Position)
        {
            EXPECT_EQ(anim->PositionAt(0.0f, at), 1) << Where(spriteName, lookup.item, index);
        }
        if (lookup.need == Need::Picture)
        {
            // A picture entry alone is not enough: there must be a surface behind it and a width
            // above 0, and the anim needs a position to be drawn at.
            const SpritePicture* picture = anim->PictureAt(0.0f);
            ASSERT_NE(picture, nullptr) << Where(spriteName, lookup.item, index);
            ASSERT_NE(picture->GetSurface(), nullptr) << Where(spriteName, lookup.item, index);
            EXPECT_GT(picture->Width(), 0) << Where(spriteName, lookup.item, index);
            EXPECT_EQ(anim->PositionAt(0.0f, at), 1) << Where(spriteName, lookup.item, index);
        }
    }
}

TEST_F(GameDataContractTest, PuzzleCollectionHasEveryLookupOfPlay)
{
    // The cache is declared before the collection that is given its address, so it is destroyed
    // after it.
    PictureCache cache;
    Progress progress;
    // The loading scene has the title picture in the cache before the collection loads.
    cache.Acquire("DATA\\MainMenu\\TITLE.bmp");
    // Set after the title picture is taken in, so that load does not move the bar.
    cache.SetListener(&progress);
    SpriteCollection puzzle;
    puzzle.SetCache(&cache);
    ASSERT_EQ(puzzle.LoadFromFile("Data\\puzzle.gan"), 1);
    EXPECT_TRUE(boxes.empty()) << "a picture is missing: " << (boxes.empty() ? "" : boxes[0]);
    // The loading bar: one step per picture file, full at 125, never beyond.
    EXPECT_LE(progress.last, 1.0f);
    // With 125 steps to a full bar, 0.8 stands for 100 files, so the number of picture files has
    // to stay between 100 and 125; adding or merging files can break this check.
    EXPECT_GE(progress.last, 0.8f);

    for (const SpriteLookups& group : PuzzleLookups())
        for (const char* spriteName : group.sprites)
        {
            const Sprite* sprite = puzzle.FindSprite(spriteName);
            ASSERT_NE(sprite, nullptr) << spriteName;
            for (const Lookup& lookup : group.lookups)
                ExpectLookup(*sprite, spriteName, lookup);
        }

    for (const Ending& ending : kEndings)
    {
        const Sprite* sprite = puzzle.FindSprite(ending.sprite);
        ASSERT_NE(sprite, nullptr);
        const SpriteItem* item = sprite->Find(ending.item);
        ASSERT_NE(item, nullptr);
        if (ending.first < 0)
        {
            EXPECT_GT(item->Duration(), 0.0f) << ending.sprite << "/" << ending.item;
        }
        // Rows with -1 fail the condition at once and skip this loop, having been checked as a
        // whole item above.
        for (int index = ending.first; index >= 0 && index <= ending.last; ++index)
            EXPECT_GT(item->GetAnim(index)->Duration(), 0.0f) << Where(ending.sprite, ending.item, index);
    }
}

TEST_F(GameDataContractTest, LayoutKeepsTheBoardAndTheTopBarOnScreen)
{
    SpriteCollection puzzle;
    ASSERT_EQ(puzzle.LoadFromFile("Data\\puzzle.gan"), 1);
    const SpriteItem* points = puzzle.FindSprite("P_ROCKET")->Find("BACKGROUNDPOS");
    ASSERT_NE(points, nullptr);
    Vector2 origin;
    // Anim 3 is taken as the board's top left corner, and anim 4 below as the start of the time
    // bar.
    ASSERT_EQ(points->GetAnim(3)->PositionAt(0.0f, origin), 1);
    EXPECT_GE(origin.x, 0);
    EXPECT_GE(origin.y, 0);
    // The board is 8 by 6 cells of 64 pixels, or 512 by 384, so on a 640 by 480 screen its corner
    // may lie at most at 128, 96.
    EXPECT_LE(origin.x + 8 * 64, 640);
    EXPECT_LE(origin.y + 6 * 64, 480);
    // The time bar is 120 pixels long from its point.
    Vector2 bar;
    ASSERT_EQ(points->GetAnim(4)->PositionAt(0.0f, bar), 1);
    EXPECT_LE(bar.x + 120, 640);
}

TEST_F(GameDataContractTest, TitleAndLoadingScreenFilesAreThere)
{
    PictureCache cache;
    Sprite title;
    title.SetCache(&cache);
    ASSERT_EQ(title.LoadFromFile("data\\Title.spr"), 1);
    ASSERT_GE(title.Count(), 1);
    for (int i = 0; i < title.Count(); ++i)
    {
        EXPECT_GT(title.GetItem(i)->Duration(), 0.0f) << title.ItemName(i).CStr();
        EXPECT_TRUE(title.GetItem(i)->GetAnim(0) != nullptr);
    }
    Surface loading, line;
    // The results of the loads are not looked at; the exact sizes below show whether the pictures
    // came in.
    loading.LoadFromFile("DATA\\MainMenu\\TITLE.bmp");
    line.LoadFromFile("DATA\\MainMenu\\loading_line.bmp");
    EXPECT_EQ(loading.Width(), 640);
    EXPECT_EQ(loading.Height(), 480);
    EXPECT_EQ(line.Width(), 200);
    EXPECT_EQ(line.Height(), 30);
    // gtest evaluates the message just when the check fails, and then boxes has a first element.
    EXPECT_TRUE(boxes.empty()) << boxes[0];
}

TEST_F(GameDataContractTest, FontsAndTheMusicSwitchAreThere)
{
    for (auto [path, key] : {std::pair{"DATA\\FONT.BMP", Color(0, 0, 0)},
                             std::pair{"DATA\\FONTBLACK.BMP", Color(255, 255, 255)}})
    {
        GlyphStripFont strip;
        strip.Load(path, key);
        const Rect* last = strip.Glyph('~');
        ASSERT_NE(last, nullptr);
        // right and bottom are the last pixels of the glyph, so the picture must be strictly
        // larger: a right of 99 needs a width of at least 100.
        EXPECT_GT(strip.GetPicture().Width(), last->right) << path;
        EXPECT_GT(strip.GetPicture().Height(), last->bottom) << path;
    }
    Font font;
    ASSERT_EQ(font.LoadMetrics("Font2.vfn"), 1);
    EXPECT_GT(font.LineHeight(), 0);
    EXPECT_GT(font.GetPicture().Width(), 0);

    FileReadStream sound("Data\\Sound.dat", FileReadStream::DEFAULT_BUFFER_SIZE);
    int32_t music = 0;
    // The four bytes go straight into the integer, so the file has to hold them in the machine's
    // byte order.
    ASSERT_EQ(sound.Read(&music, 4), 4);
    EXPECT_EQ(music, 1);
    EXPECT_TRUE(boxes.empty()) << boxes[0];
}
// The options, the credits and the records: every sprite, item and anim their scenes look up.
TEST_F(GameDataContractTest, ExtrasCollectionsHaveEveryLookupOfTheirScenes)
{
    struct CollectionLookups
    {
        const char* path;
        std::vector<SpriteLookups> groups;
    };
    // Sprites with an empty list are checked for their presence and a first item, nothing more. Of
    // the digits just 0 and 9 are sampled, so a gap between them would not show.
    const CollectionLookups collections[] = {
        {"data\\Option.gan",
         {{{"BG", "FADE_IN", "FADE_OUT"}, {}},
          {{"POSITION"},
           {{"ON", 0, 0, Need::Picture}, {"OFF", 0, 0, Need::Picture}, {"BACK", 0, 0, Need::Picture}}},
          {{"NORMAL_ON", "HILIGHT_ON", "PRESS_ON", "NORMAL_OFF", "HILIGHT_OFF", "PRESS_OFF", "NORMAL_BACK",
            "HILIGHT_BACK", "PRESS_BACK"},
           {}}}},
        {"data\\Credit.gan", {{{"CREDIT"}, {{"BG", 0, 0, Need::Picture}, {"RECT", 0, 0, Need::Picture}}}}},
        {"data\\gallery.gan",
         {{{"BG1"}, {{"BG", 0, 0, Need::Picture}}},
          {{"BUTTON_POS"}, {{"POS", 0, 2, Need::Picture}}},
          {{"PROFILEPOS", "PROFILE2POS"}, {{"POS", 0, 7, Need::Picture}}},
          {{"NUMBERFONT"},
           {{"0", 0, 0, Need::Picture}, {"9", 0, 0, Need::Picture}, {"SIZENUMBER", 0, 0, Need::Picture}}},
          {{"LEVELSTAR"}, {{"STAR", 0, 0, Need::Picture}, {"SIZE", 0, 0, Need::Picture}}},
          {{"BUTTON_BACK_NORMAL", "BUTTON_BACK_OVER", "BUTTON_BACK_CLICK"}, {}}}},
    };
    // One cache serves the three collections and outlives them, as sprites is made anew in every
    // round.
    PictureCache cache;
    for (const CollectionLookups& collection : collections)
    {
        SpriteCollection sprites;
        sprites.SetCache(&cache);
        ASSERT_EQ(sprites.LoadFromFile(collection.path), 1) << collection.path;
        for (const SpriteLookups& group : collection.groups)
            for (const char* spriteName : group.sprites)
            {
                const Sprite* sprite = sprites.FindSprite(spriteName);
                // Unlike in ExpectLookup, a failure here ends the whole test, as the ASSERT leaves
                // the test body.
                ASSERT_NE(sprite, nullptr) << collection.path << ": " << spriteName;
                // The scenes draw item 0 of these sprites.
                EXPECT_GE(sprite->Count(), 1) << spriteName;
                for (const Lookup& lookup : group.lookups)
                    ExpectLookup(*sprite, spriteName, lookup);
            }
    }
    // The credits' font carries its own glyph picture.
    Font credits;
    ASSERT_EQ(credits.LoadMetrics("Data\\Credits.vfn"), 1);
    EXPECT_GT(credits.LineHeight(), 0);
    EXPECT_GT(credits.GetPicture().Width(), 0);
    FileReadStream text("Data\\Credits.txt", FileReadStream::DEFAULT_BUFFER_SIZE);
    // One byte is enough to tell that the file is there and opens with a '>' line.
    char first = 0;
    ASSERT_EQ(text.Read(&first, 1), 1);
    EXPECT_EQ(first, '>');
    EXPECT_TRUE(boxes.empty()) << boxes[0];
}
} // namespace
