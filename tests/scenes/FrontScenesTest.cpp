/*
 * Runs the loading and title scenes inside the shared game data on a headless window, and checks
 * the pixels drawn, the frames presented and the scene asked for next. The fixture writes the
 * pictures into a temporary game folder, creates the display and adds both scenes, keeping
 * pointers to look into them. A test writes any further files first, enters a scene with SwitchTo
 * and an Update of zero seconds, then steps time by hand. A scene asks for its successor through
 * nextKey, and the change happens in a later Update.
 */
#include "app/GameSharedData.h"
#include "assets/Sprite.h"
#include "assets/SpriteAnim.h"
#include "assets/SpriteCollection.h"
#include "assets/SpriteCollectionWriter.h"
#include "assets/SpriteItem.h"
#include "assets/SpritePicture.h"
#include "assets/SpriteWriter.h"
#include "graphics/PictureFiles.h"
#include "platform/GameFiles.h"
#include "platform/HeadlessPlatform.h"
#include "scenes/LoadingScene.h"
#include "scenes/TitleScene.h"
#include "support/TempGameFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace
{
// Each channel here is a multiple of 8, so nothing is lost when the colours are cut to 16-bit
// pixels, and the two stay easy to tell apart.
constexpr Color TITLE_COLOR(0, 0, 128);
constexpr Color LINE_COLOR(248, 200, 0);
constexpr float STEP = 0.0625f; // exact in binary: times add up without rounding

std::string Solid(int w, int h, const Color& color)
{
    return PictureFiles::Bmp(w, h, 24, std::vector<uint32_t>(static_cast<size_t>(w * h), color.value));
}

// A picture that only names its file, as the writers store it.
std::unique_ptr<SpriteAnim> AnimOf(const std::string& file, float length)
{
    auto picture = std::make_unique<SpritePicture>();
    picture->Open(file.c_str());
    auto anim = std::make_unique<SpriteAnim>();
    anim->AddPicture(std::move(picture));
    anim->AddPictureTime(0.0f);
    anim->AddPosition(Vector2());
    anim->AddPositionTime(0.0f);
    // The second position equals the first, so nothing moves; its time is what makes the animation
    // last the given length. With a length of 0 both keys fall on the same moment.
    anim->AddPosition(Vector2());
    anim->AddPositionTime(length);
    return anim;
}

// The loading and the title scene in the game's shared data, on a headless window, in a game folder of
// their own holding the pictures the loading screen shows.
struct FrontScenes : testing::Test
{
    FrontScenes()
    {
        // Log() walks this folder, and directory_iterator throws if it does not exist.
        std::filesystem::create_directory(folder / "Log");
        folder.WriteFile("DATA/MainMenu/TITLE.bmp", Solid(640, 480, TITLE_COLOR));
        folder.WriteFile("DATA/MainMenu/loading_line.bmp", Solid(200, 30, LINE_COLOR));
        // gtest's ASSERT macros cannot be used in a constructor, so a failure here is reported but
        // does not stop the test.
        EXPECT_EQ(shared.display.Create(640, 480, 0), 1);
        shared.SetWindow(&window, 0);
        auto loadingScene = std::make_unique<LoadingScene>();
        // This key is the name SwitchTo is given, so it is set before the scene is added.
        loadingScene->key = "SCENE_LOAD";
        // The pointer is kept before release() hands the scene over. The fixture only looks
        // through it and must not delete it.
        loading = loadingScene.get();
        shared.AddScene(loadingScene.release());
        auto titleScene = std::make_unique<TitleScene>();
        titleScene->key = "SCENE_TITLE";
        title = titleScene.get();
        shared.AddScene(titleScene.release());
    }

    // A title sprite of pictures each lasting the given seconds.
    void WriteTitle(const std::vector<float>& lengths)
    {
        Sprite sprite;
        for (size_t i = 0; i < lengths.size(); ++i)
        {
            const std::string name = "picture" + std::to_string(i) + ".bmp";
            // The reds are 40, 80, 120 and so on. Six pictures reach 240; a seventh would come to
            // 280 and wrap in the uint8_t to 24.
            folder.WriteFile("DATA/Title/" + name,
                             Solid(8, 8, Color(static_cast<uint8_t>(40 * (i + 1)), 0, 0)));
            auto item = std::make_unique<SpriteItem>();
            item->AddAnim(AnimOf("DATA\\Title\\" + name, lengths[i]));
            sprite.Add(String("PICTURE") + String(static_cast<int32_t>(i), 10), std::move(item));
        }
        ASSERT_EQ(SpriteWriter::WriteFile(sprite, "data\\Title.spr"), 1);
    }

    // Enters the title as the game does, straight after the loading screen.
    void EnterTitle()
    {
        shared.SwitchTo("SCENE_TITLE");
        // An update of zero seconds lets the switch happen without using up any of the title's
        // time, so the tests can count from 0.
        shared.Update(0.0f, 0);
    }

    // Pixels are compared as RGB565 values, so the expected colours go through the same
    // conversion.
    uint16_t At(int x, int y) { return shared.display.GetBackBuffer().GetPixel(x, y).ToRGB565(); }

    std::string Log() const
    {
        // The files are joined in whatever order the directory gives them, so search this text for
        // a message and do not rely on its order.
        std::string text;
        for (const auto& entry : std::filesystem::directory_iterator(folder / "Log"))
        {
            std::ifstream in(entry.path());
            std::stringstream bytes;
            bytes << in.rdbuf();
            text += bytes.str();
        }
        return text;
    }

    // Members are destroyed in reverse order, so shared goes first, while the window it points to
    // and the game folder still exist.
    TempGameFolder folder;
    HeadlessPlatform window;
    GameSharedData shared;
    LoadingScene* loading = nullptr;
    TitleScene* title = nullptr;
};
} // namespace

TEST_F(FrontScenes, AProgressReportDrawsThatMuchOfTheLoadingLine)
{
    shared.SwitchTo("SCENE_LOAD");
    shared.Update(0.0f, 0);
    // Marks the load as finished by hand, so a progress report draws into the back buffer but
    // presents no frame.
    loading->loaded = 1;
    loading->Render();
    loading->LoadingProgress(0.5f);
    EXPECT_EQ(At(0, 0), TITLE_COLOR.ToRGB565());
    // Half of 200 pixels is 100 columns, 219 to 318, so 319 still shows the title. The line's 30
    // rows are 433 to 462, so 463 does too.
    EXPECT_EQ(At(219, 433), LINE_COLOR.ToRGB565());
    EXPECT_EQ(At(318, 462), LINE_COLOR.ToRGB565());
    EXPECT_EQ(At(319, 440), TITLE_COLOR.ToRGB565());
    EXPECT_EQ(At(250, 463), TITLE_COLOR.ToRGB565());
    EXPECT_EQ(window.FramesPresented(), 0) << "after the load the frame loop shows the frames";

    // More pictures than the bar counts on fill it, and no more.
    loading->LoadingProgress(1.4f);
    // Unlimited, 1.4 would draw 280 columns, up to 498. The full line ends at 418.
    EXPECT_EQ(At(418, 440), LINE_COLOR.ToRGB565());
    EXPECT_EQ(At(419, 440), TITLE_COLOR.ToRGB565());
}

TEST_F(FrontScenes, ThePuzzleSpritesLoadAfterAMomentWithEachPictureShownOnTheBar)
{
    SpriteCollection collection;
    auto sprite = std::make_unique<Sprite>();
    sprite->SetName("P_TEST");
    // Each piece has a file of its own, so each adds a new picture to the cache and moves the bar
    // once.
    for (int i = 0; i < 3; ++i)
    {
        const std::string name = "piece" + std::to_string(i) + ".bmp";
        folder.WriteFile("DATA/Puzzle/" + name, Solid(4, 4, COLOR_WHITE));
        auto item = std::make_unique<SpriteItem>();
        item->AddAnim(AnimOf("DATA\\Puzzle\\" + name, 0.0f));
        sprite->Add(String("PIECE") + String(i, 10), std::move(item));
    }
    collection.Add(std::move(sprite));
    ASSERT_EQ(SpriteCollectionWriter::WriteFile(collection, "Data\\puzzle.gan"), 1);

    shared.SwitchTo("SCENE_LOAD");
    shared.Update(0.0f, 0);
    EXPECT_EQ(shared.puzzleCollectionName, "Data\\puzzle.gan");
    // Twelve steps come to exactly 0.75 s, which is not yet past the wait; the thirteenth, at
    // 0.8125 s, starts the load.
    for (int frame = 0; frame < 12; ++frame) // 0.75 s: not yet
    {
        shared.Update(STEP, 0);
        shared.Render();
        EXPECT_EQ(loading->loaded, 0);
    }
    const int before = window.FramesPresented();
    shared.Update(STEP, 0);
    EXPECT_EQ(loading->loaded, 1);
    ASSERT_NE(shared.puzzleSprites.FindSprite("P_TEST"), nullptr);
    // The title picture and three pieces are in the cache: the bar shows 4 x 0.008 of its 200 pixels.
    EXPECT_EQ(window.FramesPresented() - before, 3) << "one shown frame per new picture";
    EXPECT_FLOAT_EQ(loading->progress, 4 * 0.008f);
    const uint16_t* shown = window.LastFrame();
    // 4 x 0.008 x 200 is 6.4 pixels, drawn as six columns: offsets 0 to 5 have the line's colour
    // and offset 6 the title's. The frame is stored row by row, 640 pixels each.
    EXPECT_EQ(shown[440 * 640 + 219 + 5], LINE_COLOR.ToRGB565());
    EXPECT_EQ(shown[440 * 640 + 219 + 6], TITLE_COLOR.ToRGB565());
}

// Without a collection to load: loaded just after 0.75 s, the bar fills at 0.2 a second, stays full for two
// seconds, and the music switch comes from Sound.dat as the title opens.
TEST_F(FrontScenes, WithNothingToLoadTheBarFillsInFiveSecondsAndHoldsTwo)
{
    // Four zero bytes are a switch of 0. It starts as 1 below, so the 0 at the end can only come
    // from a change made during the run.
    folder.WriteFile("Data/Sound.dat", std::string(4, '\0'));
    shared.musicSwitch = 1;
    shared.SwitchTo("SCENE_LOAD");
    shared.Update(0.0f, 0);
    // Entering the scene sets this name, so clearing it any earlier would have no effect.
    shared.puzzleCollectionName.Clear();

    float t = 0.0f;
    float loadedAt = -1.0f;
    float fullAt = -1.0f;
    // The limit of 20 s keeps a scene that never asks for the title from hanging the test.
    while (t < 20.0f && loading->nextKey.IsEmpty())
    {
        shared.Update(STEP, 0);
        t += STEP;
        if (loadedAt < 0.0f && loading->loaded)
            loadedAt = t;
        if (fullAt < 0.0f && loading->progress >= 1.0f)
            fullAt = t;
    }
    EXPECT_EQ(loadedAt, 0.75f + STEP);
    // At 0.2 a second the bar needs 5 s. One step adds 0.0125, which binary cannot hold exactly,
    // so the sum may reach 1 a step early or late, hence the tolerance.
    EXPECT_NEAR(fullAt, loadedAt + 5.0f, 2 * STEP);
    EXPECT_NEAR(t, fullAt + 2.0f + STEP, 2 * STEP);
    EXPECT_STREQ(loading->nextKey.CStr(), "SCENE_TITLE");
    EXPECT_EQ(shared.musicSwitch, 0);
    EXPECT_EQ(shared.musicSwitchCopy, 0);
    shared.Update(STEP, 0);
    EXPECT_EQ(shared.Current(), title);
}

TEST_F(FrontScenes, TheTitleShowsItsPicturesInTurnThenAsksForAProfile)
{
    WriteTitle({0.5f, 0.3f});
    EnterTitle();
    float t = 0.0f;
    // Eight steps come to exactly 0.5 s, and a picture whose time is just reached still shows; the
    // ninth step moves on.
    while (t < 0.5f)
    {
        shared.Update(STEP, 0);
        t += STEP;
        EXPECT_EQ(title->pictureIndex, 0) << t;
    }
    shared.Update(STEP, 0);
    EXPECT_EQ(title->pictureIndex, 1);
    // The new picture starts from 0; the part of the step beyond 0.5 s is not carried over.
    EXPECT_EQ(title->elapsed, 0.0f);
    for (int i = 0; i < 4; ++i) // 0.25 s of the second picture's 0.3
        shared.Update(STEP, 0);
    EXPECT_TRUE(title->nextKey.IsEmpty());
    // The fifth step brings the second picture to 0.3125 s, past its 0.3, and no picture follows.
    shared.Update(STEP, 0);
    EXPECT_EQ(title->done, 1);
    EXPECT_STREQ(title->nextKey.CStr(), "SCENE_SELECT_PROFILE");
    EXPECT_NE(Log().find("Can't Find Save Data Directory"), std::string::npos);
}

TEST_F(FrontScenes, ReleasingReturnSkipsTheTitleButHoldingItDoesNot)
{
    WriteTitle({5.0f});
    EnterTitle();
    shared.input.KeyDown(13);
    shared.Update(STEP, 0);
    shared.Update(STEP, 0);
    EXPECT_TRUE(title->nextKey.IsEmpty());
    shared.input.KeyUp(13);
    shared.Update(STEP, 0);
    EXPECT_STREQ(title->nextKey.CStr(), "SCENE_SELECT_PROFILE");
    // The title clears the latch when it uses the release, so the same key press cannot act a
    // second time.
    EXPECT_EQ(shared.input.releaseLatch[KeyCode::PhoneReturn], 0) << "taken";

    // A Return released before the title (on the loading screen) skips it at its first update.
    shared.input.KeyDown(13);
    shared.input.KeyUp(13);
    // The first skip left its key here, and the check below would pass on that old value.
    title->nextKey.Clear();
    EnterTitle();
    EXPECT_STREQ(title->nextKey.CStr(), "SCENE_SELECT_PROFILE");
}

TEST_F(FrontScenes, OnlyAPlainFolderBelowProfileCountsAsAProfile)
{
    struct Case
    {
        const char* name;
        void (*make)(TempGameFolder&);
        const char* next;
    };
    const Case cases[] = {
        {"files only", [](TempGameFolder& f) { f.WriteFile("profile/nplay.dat", "x"); },
         "SCENE_SELECT_PROFILE"},
        {"a read-only folder",
         [](TempGameFolder& f)
         {
             std::filesystem::create_directories(f / "profile/ann");
             GameFiles::SetReadOnly("profile\\ann", true);
         },
         "SCENE_SELECT_PROFILE"},
        {"folders at the current player's file and its temporary",
         [](TempGameFolder& f)
         {
             // The capitals show that the name is matched without regard to case.
             std::filesystem::create_directories(f / "profile/NPLAY.DAT");
             std::filesystem::create_directories(f / "profile/nplay.dat.tmp");
         },
         "SCENE_SELECT_PROFILE"},
        {"a folder", [](TempGameFolder& f) { std::filesystem::create_directories(f / "profile/ann"); },
         "SCENE_MAIN_MENU"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(folder / "profile");
        // The folders must be in place before the title runs, since it chooses the next scene from
        // what it finds there.
        c.make(folder);
        WriteTitle({0.1f});
        title->nextKey.Clear();
        EnterTitle();
        shared.Update(STEP, 0);
        EXPECT_TRUE(title->nextKey.IsEmpty());
        shared.Update(STEP, 0); // past the single picture's 0.1 s
        EXPECT_STREQ(title->nextKey.CStr(), c.next);
        // Takes the read-only mark off again so that it cannot hinder the remove_all of the next
        // round or the folder's final clean-up.
        GameFiles::SetReadOnly("profile\\ann", false);
    }
}
