#include "game/TandovalGame.h"
#include "app/GameSharedData.h"
#include "app/Program.h"
#include "assets/FontWriter.h"
#include "graphics/DrawDevice.h"
#include "platform/HeadlessPlatform.h"

#include "support/TempGameFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

namespace
{
std::string ReadLog(const TempGameFolder& folder)
{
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

struct TandovalGameTest : ::testing::Test
{
    void TearDown() override { DrawDevice::Release(); }
    TempGameFolder folder;
};
} // namespace

TEST_F(TandovalGameTest, SharedDataLoadsTheGameFontFromFont2)
{
    Font font;
    font.SetName("Game");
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
        TandovalGame game;
        ASSERT_EQ(game.CreateSharedData(), 1);
        GameSharedData* data = game.GetGameSharedData();
        EXPECT_EQ(data->playerName, "Ann");
        data->playerName = "Bo";
    }
    EXPECT_EQ(folder.ReadFile("profile/nplay.dat"), std::string("\x02\x00\x00\x00"
                                                                "Bo",
                                                                6));
}

// No scene is registered yet: the first frame's update ends the program, and the shutdown still runs.
TEST_F(TandovalGameTest, WithNoSceneTheFirstUpdateEndsTheProgramInOrder)
{
    std::filesystem::create_directory(folder / "profile");
    HeadlessPlatform platform;
    Program program(platform);
    program.DisableSound();
    ASSERT_EQ(program.Start([] { return std::make_unique<TandovalGame>(); }), 1);
    EXPECT_EQ(program.GetGame()->GetSharedData()->SceneCount(), 0);
    Program::Pass pass = Program::Dispatched;
    for (int i = 0; i < 10 && pass == Program::Dispatched; ++i)
        pass = program.RunPass();
    EXPECT_EQ(pass, Program::Ended);
    EXPECT_EQ(program.Shutdown(), 0);
    EXPECT_EQ(folder.ReadFile("profile/nplay.dat"), std::string(4, '\0'))
        << "the game was deleted, saving the player";
    EXPECT_EQ(platform.IsCursorVisible(), 1);
}
