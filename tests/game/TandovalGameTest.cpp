/*
 * Starts the game in a temporary folder, headless and silent, and checks what start-up loads and
 * what the end writes back. Some tests only create the shared data through TandovalGame; others go
 * through the whole start of Program, which also registers the scenes and can refuse to run. The
 * drawing device and the message recorder are process-wide, so the fixture releases the one and
 * clears the other after each test.
 */
#include "game/TandovalGame.h"
#include "app/GameSharedData.h"
#include "app/Program.h"
#include "app/Scene.h"
#include "assets/FontWriter.h"
#include "graphics/DrawDevice.h"
#include "platform/GameFiles.h"
#include "platform/HeadlessPlatform.h"
#include "platform/MessageBox.h"
#include "ui/Toolkit.h"

#include "support/TempGameFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace
{
std::string ReadLog(const TempGameFolder& folder)
{
    std::string text;
    // The iterator throws when Log does not exist, so the test that calls this creates the folder
    // first. Joining every file keeps the test independent of the log's name.
    for (const auto& entry : std::filesystem::directory_iterator(folder / "Log"))
    {
        std::ifstream in(entry.path());
        std::stringstream bytes;
        bytes << in.rdbuf();
        text += bytes.str();
    }
    return text;
}

struct TandovalGameTest : ::testing::Test
{
    void TearDown() override
    {
        // The recorder set by StartGame captures this fixture, so it has to go before the fixture
        // is destroyed.
        MessageBox::SetRecorder(nullptr);
        DrawDevice::Release();
    }

    // The whole game started headless and silent, its message boxes kept in `boxes`; Start's result.
    int StartGame()
    {
        // Set before the start, so that messages from start-up itself are caught.
        MessageBox::SetRecorder([this](const std::string& text, const std::string&)
                                { boxes.push_back(text); });
        program.DisableSound();
        return program.Start([] { return std::make_unique<TandovalGame>(); });
    }

    // Declared first and therefore destroyed last: the program is gone before its folder is.
    TempGameFolder folder;
    std::vector<std::string> boxes;
    // Has to stand before `program`, which is constructed from it and destroyed ahead of it.
    HeadlessPlatform platform;
    Program program{platform};
};
} // namespace

TEST_F(TandovalGameTest, SharedDataLoadsTheGameFontFromFont2)
{
    Font font;
    font.SetName("Game");
    // The third number is the width, and 7 is what the loaded font must report.
    font.SetGlyph('A', 1, 2, 7, 11);
    ASSERT_EQ(FontWriter::WriteFile(font, "FONT2.VFN", nullptr), 1) << "its case does not matter";

    TandovalGame game;
    ASSERT_EQ(game.CreateSharedData(), 1);
    ASSERT_NE(DrawDevice::Get(), nullptr) << "the drawing device comes first";
    const Font& loaded = game.GetGameSharedData()->gameFont;
    EXPECT_EQ(loaded.Name(), "Game");
    EXPECT_EQ(loaded.GlyphWidth('A'), 7);
}

TEST_F(TandovalGameTest, WithoutFont2TheGameLogsNotReadyAndGoesOn)
{
    std::filesystem::create_directory(folder / "Log");
    TandovalGame game;
    // A missing font is not fatal: creation still returns 1, and the log is where it shows.
    EXPECT_EQ(game.CreateSharedData(), 1);
    EXPECT_NE(ReadLog(folder).find("NotReady"), std::string::npos);
}

TEST_F(TandovalGameTest, TheCurrentPlayerIsReadAtStartAndWrittenBackAtTheEnd)
{
    // "Ann" in the stream form: the length, then the bytes.
    folder.WriteFile("profile/nplay.dat", std::string("\x03\x00\x00\x00"
                                                      "Ann",
                                                      7));
    {
        // The name is written back when the game is destroyed, so the file is checked only after
        // this scope.
        TandovalGame game;
        ASSERT_EQ(game.CreateSharedData(), 1);
        GameSharedData* data = game.GetGameSharedData();
        EXPECT_EQ(data->playerName, "Ann");
        // Shorter than the old name, so leftover bytes would show: the file must shrink from 7
        // bytes to 6.
        data->playerName = "Bo";
    }
    EXPECT_EQ(folder.ReadFile("profile/nplay.dat"), std::string("\x02\x00\x00\x00"
                                                                "Bo",
                                                                6));
}

// The scenes are registered under their keys, and the loading scene is the current one; the built game folder
// has every file, so no message box shows.
TEST_F(TandovalGameTest, TheScenesAreRegisteredAndTheLoadingSceneComesFirst)
{
    // The second argument is the user folder, here the temporary one, while the data comes from
    // the built game.
    GameFiles::SetRoot(TANDOVAL_GAME_DIR, folder.Path());
    ASSERT_EQ(StartGame(), 1);
    const SharedData* shared = program.GetGame()->GetSharedData();
    // The table keeps its keys sorted.
    const char* const order[] = {
        "SCENE_CREDIT",    "SCENE_GALLERY", "SCENE_HIGH_SCORE",     "SCENE_HOWTOPLAY", "SCENE_LOAD",
        "SCENE_MAIN_MENU", "SCENE_OPTION",  "SCENE_SELECT_PROFILE", "SCENE_TITLE",     "STD_GAMEPLAY"};
    const int32_t count = static_cast<int32_t>(std::size(order));
    // Asserted before the loop, so that no index runs past the table.
    ASSERT_EQ(shared->SceneCount(), count);
    for (int32_t i = 0; i < count; ++i)
        EXPECT_EQ(shared->SceneKeyAt(i), order[i]) << i;
    ASSERT_NE(shared->Current(), nullptr);
    EXPECT_EQ(shared->Current()->key, "SCENE_LOAD");
    EXPECT_EQ(shared->Current()->owner, shared);
    EXPECT_EQ(program.Shutdown(), 0);
    EXPECT_EQ(platform.IsCursorVisible(), 1);
    // The text after << is evaluated only when the check fails, and then boxes[0] exists.
    EXPECT_TRUE(boxes.empty()) << boxes[0];
}

// A folder without the game's data ends the start-up before the window with one message that names the files
// and the folder, and a failing exit code; no scene ever runs.
TEST_F(TandovalGameTest, WithoutItsDataTheGameEndsWithOneMessage)
{
    EXPECT_EQ(StartGame(), 0);
    // The result of Start and the exit code are separate: Start gives 0 here for failure, while
    // the exit code is 1.
    EXPECT_EQ(program.StartExitCode(), 1);
    EXPECT_EQ(program.GetGame(), nullptr);
    EXPECT_EQ(platform.FramesPresented(), 0);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("Data\\puzzle.gan"), std::string::npos) << boxes[0];
    // The message holds the canonical path, so the folder is resolved too before the search; a
    // temporary path may contain symbolic links.
    EXPECT_NE(boxes[0].find(std::filesystem::canonical(folder.Path()).string()), std::string::npos)
        << boxes[0];
}

TEST_F(TandovalGameTest, SharedDataLoadsTheToolkitsFontsAndFrames)
{
    Font metrics;
    metrics.SetGlyph('A', 0, 0, 9, 16);
    std::filesystem::create_directories(folder / "UIK/Data");
    // One metrics file is enough: each of the toolkit's fonts is then expected to give 'A' its
    // width of 9.
    ASSERT_EQ(FontWriter::WriteFile(metrics, "UIK\\Data\\Tahoma_16.vfn", nullptr), 1);
    // The folder holds no other toolkit file, so any message box from loading is dropped here.
    MessageBox::SetRecorder([](const std::string&, const std::string&) {});
    {
        TandovalGame game;
        ASSERT_EQ(game.CreateSharedData(), 1);
        ASSERT_NE(Toolkit::Current(), nullptr);
        for (int i = 0; i < Toolkit::FONT_COUNT; ++i)
            EXPECT_EQ(Toolkit::Current()->GetFont(i)->GlyphWidth('A'), 9) << i;
    }
    EXPECT_EQ(Toolkit::Current(), nullptr) << "the toolkit goes with the game";
    MessageBox::SetRecorder(nullptr);
}
