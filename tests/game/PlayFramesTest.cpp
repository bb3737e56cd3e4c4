#include "app/Program.h"
#include "app/SharedData.h"
#include "game/TandovalGame.h"
#include "platform/GameFiles.h"
#include "platform/HeadlessPlatform.h"
#include "play/PlayScene.h"
#include "scenes/MenuScene.h"
#include "support/TempDir.h"

#include <SDL2/SDL_scancode.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <set>
#include <string>

namespace
{
// The built game with its own data, installed-style: its folder is only read and what it writes lands in a
// temporary user folder.
class BuiltGame : public ::testing::Test
{
protected:
    BuiltGame() : previousRoot(GameFiles::Root()), previousUser(GameFiles::UserFolder()), program(platform)
    {
        GameFiles::SetRoot(TANDOVAL_GAME_DIR, user.Path());
        program.DisableSound();
    }
    ~BuiltGame() override
    {
        program.Shutdown();
        GameFiles::SetRoot(previousRoot, previousUser);
    }

    void Start()
    {
        ASSERT_EQ(program.Start([] { return std::make_unique<TandovalGame>(); }), 1);
        RunToIdle();
    }

    void RunToIdle()
    {
        for (int pass = 0; pass < 1000 && program.RunPass() == Program::Dispatched; ++pass)
        {
        }
    }

    // Frames of 20 ms until `done` holds or `seconds` have passed; whether it holds.
    bool RunUntil(const std::function<bool()>& done, double seconds)
    {
        for (double t = 0.0; t < seconds && !done(); t += 0.02)
        {
            platform.AdvanceClock(20);
            RunToIdle();
        }
        return done();
    }

    SharedData& Shared() { return *program.GetGame()->GetSharedData(); }
    const PlayScene* Play() { return dynamic_cast<const PlayScene*>(Shared().Current()); }
    bool SceneIs(const char* key) { return Shared().Current() && Shared().Current()->key == key; }

    uint16_t Pixel(int x, int y) { return Shared().display.GetBackBuffer().GetPixel(x, y).ToRGB565(); }

    TempDir user;
    std::string previousRoot;
    std::string previousUser;
    HeadlessPlatform platform;
    Program program;
};
} // namespace

// A coarse look at what a player sees: a board full of different pictures, and the pause menu over it.
TEST_F(BuiltGame, ThePlaySceneDrawsItsBoardAndThePauseMenuOverIt)
{
    Start();
    ASSERT_TRUE(RunUntil([&] { return SceneIs("SCENE_TITLE"); }, 10.0));
    Shared().Current()->nextKey = "STD_GAMEPLAY";
    ASSERT_TRUE(RunUntil([&] { return Play() && Play()->GetPuzzle().State() == StatePlaying; }, 10.0));
    RunUntil([] { return false; }, 0.5);

    const int left = static_cast<int>(Play()->GetPuzzle().BoardOrigin().x);
    const int top = static_cast<int>(Play()->GetPuzzle().BoardOrigin().y);
    std::set<uint16_t> colours;
    uint16_t board[BOARD_COLUMNS * CELL_SIZE / 4][BOARD_ROWS * CELL_SIZE / 4];
    for (int x = 0; x < BOARD_COLUMNS * CELL_SIZE / 4; ++x)
    {
        for (int y = 0; y < BOARD_ROWS * CELL_SIZE / 4; ++y)
        {
            board[x][y] = Pixel(left + 4 * x, top + 4 * y);
            colours.insert(board[x][y]);
        }
    }
    EXPECT_GT(colours.size(), 50u) << "blocks, tracks and items, not an empty board";

    platform.InjectKey(SDL_SCANCODE_MINUS, true);
    platform.InjectKey(SDL_SCANCODE_MINUS, false);
    ASSERT_TRUE(RunUntil([&] { return Play()->GetPuzzle().State() == StatePaused; }, 1.0));
    RunUntil([] { return false; }, 1.5);
    Array<ClickTarget> targets;
    Play()->ListClickTargets(targets);
    EXPECT_EQ(targets.Count(), 2) << "the menu's two buttons";

    // The whole board is darkened and the menu covers its middle.
    int changed = 0;
    int total = 0;
    for (int x = 0; x < BOARD_COLUMNS * CELL_SIZE / 4; ++x)
    {
        for (int y = 0; y < BOARD_ROWS * CELL_SIZE / 4; ++y)
        {
            changed += Pixel(left + 4 * x, top + 4 * y) != board[x][y];
            ++total;
        }
    }
    EXPECT_GT(changed, total * 9 / 10);
}

// Entering play, the drawn pointer (and with it the highlight and the talk box) starts under the player's
// pointer, which has not moved since before the scene began.
TEST_F(BuiltGame, ThePlaySceneStartsItsPointerWhereThePlayersPointerIs)
{
    Start();
    ASSERT_TRUE(RunUntil([&] { return SceneIs("SCENE_TITLE"); }, 10.0));
    platform.PlacePointer(421, 303);
    Shared().Current()->nextKey = "STD_GAMEPLAY";
    ASSERT_TRUE(RunUntil([&] { return Play() != nullptr; }, 1.0));
    EXPECT_EQ(Play()->Controls().mousePos, Point(421, 303));
}

// A new player's records: where no game has set a best time the gallery shows a dash, not the 9999 the
// records keep for none. The best time's row and the best combo's (0) have the same shading, so left of
// the units place both show only the board, and in it a dash that is not a 0.
TEST_F(BuiltGame, ANewPlayersGalleryShowsADashForTheBestTime)
{
    Start();
    ASSERT_TRUE(RunUntil([&] { return SceneIs("SCENE_TITLE"); }, 10.0));
    Shared().Current()->nextKey = "SCENE_GALLERY";
    ASSERT_TRUE(RunUntil([&] { return SceneIs("SCENE_GALLERY"); }, 2.0));
    RunUntil([] { return false; }, 0.1);

    SpriteCollection gallery;
    gallery.SetCache(&Shared().pictureCache);
    ASSERT_EQ(gallery.LoadFromFile("data\\gallery.gan"), 1);
    Rect combo;
    Rect time;
    Rect digit;
    ASSERT_TRUE(LayoutAnim(gallery, "PROFILEPOS", "POS", 0)->GetBounds(combo, 0.0f));
    ASSERT_TRUE(LayoutAnim(gallery, "PROFILEPOS", "POS", 2)->GetBounds(time, 0.0f));
    ASSERT_TRUE(LayoutAnim(gallery, "NUMBERFONT", "SIZENUMBER", 0)->GetBounds(digit, 0.0f));
    // The board's shading runs down its height, so two rows are only nearly alike.
    const auto near = [this, &combo, &time](int x, int y)
    {
        const int a = Pixel(time.left + x, time.top + y);
        const int b = Pixel(combo.left + x, combo.top + y);
        return std::abs((a >> 11) - (b >> 11)) <= 2 && std::abs(((a >> 5) & 63) - ((b >> 5) & 63)) <= 4 &&
               std::abs((a & 31) - (b & 31)) <= 2;
    };
    const int w = digit.Width();
    int unitsDiffer = 0;
    for (int y = 0; y < digit.Height(); ++y)
    {
        for (int x = -3 * w; x < 0; ++x)
            ASSERT_TRUE(near(x, y)) << x << "," << y;
        for (int x = 0; x < w; ++x)
            unitsDiffer += !near(x, y);
    }
    EXPECT_GT(unitsDiffer, 10);
}
