// The start-up check on a copy of the built game folder, damaged one file at a time.
#include "game/GameDataCheck.h"

#include "graphics/DrawDevice.h"
#include "platform/GameFiles.h"
#include "platform/MessageBox.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace
{
namespace fs = std::filesystem;

enum class Damage
{
    Removed,
    Emptied,
    Halved,     // the second half cut off
    Overwritten // the first bytes garbled
};

std::string Lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

class GameDataCheckTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        game = std::make_unique<TempDir>();
        fs::copy(TANDOVAL_GAME_DIR, game->Path(), fs::copy_options::recursive);
    }
    static void TearDownTestSuite() { game.reset(); }

    void SetUp() override
    {
        previousRoot = GameFiles::Root();
        GameFiles::SetRoot(game->Path());
        MessageBox::SetRecorder([this](const std::string& text, const std::string&)
                                { boxes.push_back(text); });
    }
    void TearDown() override
    {
        MessageBox::SetRecorder(nullptr);
        GameFiles::SetRoot(previousRoot);
        DrawDevice::Release();
    }

    // Damages the file (a game path) for the length of `check`, then puts it back as it was.
    template <typename Check> void WithDamaged(const char* gamePath, Damage damage, Check check)
    {
        std::string host;
        ASSERT_TRUE(GameFiles::Resolve(gamePath, host) && fs::is_regular_file(host)) << gamePath;
        const std::string kept = host + ".kept";
        fs::copy_file(host, kept);
        const auto size = fs::file_size(host);
        if (damage == Damage::Removed)
            fs::remove(host);
        else if (damage == Damage::Emptied || damage == Damage::Halved)
            fs::resize_file(host, damage == Damage::Emptied ? 0 : size / 2);
        else
            std::ofstream(host, std::ios::in | std::ios::out | std::ios::binary)
                .write("\x7f\x7f\x7f\x7f\x7f\x7f", 6);
        check();
        fs::rename(kept, host);
    }

    static std::unique_ptr<TempDir> game;
    std::vector<std::string> boxes;
    std::string previousRoot;
};

std::unique_ptr<TempDir> GameDataCheckTest::game;
} // namespace

TEST_F(GameDataCheckTest, TheBuiltDataIsWhole)
{
    const std::vector<std::string> broken = GameDataCheck::Run();
    EXPECT_TRUE(broken.empty()) << broken[0];
    EXPECT_TRUE(boxes.empty()) << boxes[0];
}

// Each damaged file is named, by the path the game knows it by (a picture by the name its sprites give it),
// and the loaders' own message boxes are kept back.
TEST_F(GameDataCheckTest, ADamagedFileIsNamed)
{
    const struct
    {
        const char* file;
        Damage damage;
        const char* named; // how the list names it, in any case
    } cases[] = {
        {"Data\\puzzle.gan", Damage::Emptied, "data\\puzzle.gan"},
        {"Data\\puzzle.gan", Damage::Halved, "data\\puzzle.gan"},
        {"Data\\puzzle.gan", Damage::Removed, "data\\puzzle.gan"},
        {"data\\mainmenu.gan", Damage::Overwritten, "data\\mainmenu.gan"},
        {"DATA\\MainMenu\\Background.jpg", Damage::Removed, "background.jpg"},
        {"DATA\\MainMenu\\TITLE.bmp", Damage::Halved, "data\\mainmenu\\title.bmp"},
        {"UIK\\Data\\Tahoma_16B.gif", Damage::Emptied, "uik\\data\\tahoma_16b.gif"},
        {"Font2.vfn", Damage::Emptied, "font2.vfn"},
        {"data\\Title.spr", Damage::Overwritten, "data\\title.spr"},
    };
    for (const auto& c : cases)
    {
        WithDamaged(c.file, c.damage,
                    [&]
                    {
                        const std::vector<std::string> broken = GameDataCheck::Run();
                        const bool named =
                            std::any_of(broken.begin(), broken.end(),
                                        [&](const std::string& name)
                                        { return Lower(name).find(c.named) != std::string::npos; });
                        EXPECT_TRUE(named) << c.file << " damaged " << static_cast<int>(c.damage) << ": "
                                           << (broken.empty() ? "nothing named" : broken[0]);
                    });
    }
    EXPECT_TRUE(boxes.empty()) << boxes[0];
}

// A collection that loads but lacks what play draws or waits for would freeze play; it is refused here.
TEST_F(GameDataCheckTest, PuzzleSpritesWithoutThePlayLooksAreRefused)
{
    WithDamaged("Data\\puzzle.gan", Damage::Removed,
                [&]
                {
                    std::string menu;
                    ASSERT_TRUE(GameFiles::Resolve("data\\mainmenu.gan", menu));
                    std::string puzzle;
                    ASSERT_TRUE(GameFiles::Resolve("Data\\puzzle.gan", puzzle));
                    // Another game's sprites in its place: the main menu, without a single play look.
                    fs::copy_file(menu, puzzle);
                    EXPECT_EQ(GameDataCheck::Run(), std::vector<std::string>{"Data\\puzzle.gan"});
                    fs::remove(puzzle);
                });
}

TEST(GameDataCheckMessage, NamesTheFilesAndWhereTheGameLooked)
{
    TempDir game;
    TempDir user;
    std::vector<std::string> broken;
    for (int i = 0; i < 14; ++i)
        broken.push_back("DATA\\F" + std::to_string(i) + ".BMP");
    const std::string text = GameDataCheck::Message(broken, game.Path(), user.Path());
    EXPECT_NE(text.find("    DATA\\F0.BMP\n"), std::string::npos) << text;
    EXPECT_NE(text.find("    DATA\\F11.BMP\n    and 2 more\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("F12"), std::string::npos) << text;
    const std::string where =
        fs::canonical(user.Path()).string() + " and then in " + fs::canonical(game.Path()).string();
    EXPECT_NE(text.find(where), std::string::npos) << text;
    // Without a user folder, the game folder alone.
    const std::string alone = GameDataCheck::Message({"Font2.vfn"}, game.Path(), "");
    EXPECT_EQ(alone.find(" and then in "), std::string::npos) << alone;
    EXPECT_NE(alone.find(fs::canonical(game.Path()).string()), std::string::npos) << alone;
}
