// One frame of play as the frame loop runs it (the game's update, then its render and present) on the real
// data, with a busy board: items on most cells, the train running through coins in fever, effects, the
// character and its talk box, the cell highlight and the HUD. The game runs headless from the game folder,
// the working directory scripts/bench gives the benchmarks, and writes only into a temporary user folder.
#include "app/Game.h"
#include "app/Program.h"
#include "app/SharedData.h"
#include "game/TandovalGame.h"
#include "platform/GameFiles.h"
#include "platform/HeadlessPlatform.h"
#include "play/PlayScene.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace
{
constexpr float FRAME = 1.0f / 60.0f;

// The headless game, brought to the play scene.
class PlayingGame
{
public:
    PlayingGame() : previousRoot(GameFiles::Root()), previousUser(GameFiles::UserFolder()), program(platform)
    {
        char folder[] = "/tmp/tandoval-bench-XXXXXX";
        if (mkdtemp(folder))
            userFolder = folder;
    }
    ~PlayingGame()
    {
        if (started)
            program.Shutdown();
        GameFiles::SetRoot(previousRoot, previousUser);
        if (!userFolder.empty())
        {
            std::error_code ignored;
            std::filesystem::remove_all(userFolder, ignored);
        }
    }
    PlayingGame(const PlayingGame&) = delete;
    PlayingGame& operator=(const PlayingGame&) = delete;

    // Empty when the play scene runs, else why not.
    std::string Start()
    {
        if (userFolder.empty())
            return "no temporary user folder";
        GameFiles::SetRoot(".", userFolder);
        if (!GameFiles::Exists("Data\\puzzle.gan"))
            return "no Data\\puzzle.gan in the working directory: run the benchmarks in the game folder, as "
                   "scripts/bench does";
        program.DisableSound();
        if (program.Start([] { return std::make_unique<TandovalGame>(); }) != 1)
            return "the game did not start";
        started = true;
        RunToIdle();
        if (!RunUntil([this] { return SceneIs("SCENE_TITLE"); }, 20.0))
            return "the title scene did not come";
        Shared().Current()->nextKey = "STD_GAMEPLAY";
        if (!RunUntil([this] { return Play() && Play()->GetPuzzle().State() == StatePlaying; }, 20.0))
            return "the play scene did not start playing";
        return std::string();
    }

    Game& GetGame() { return *program.GetGame(); }
    PlayScene& Scene() { return *Play(); }

private:
    SharedData& Shared() { return *program.GetGame()->GetSharedData(); }
    PlayScene* Play() { return dynamic_cast<PlayScene*>(Shared().Current()); }
    bool SceneIs(const char* key) { return Shared().Current() && Shared().Current()->key == key; }

    void RunToIdle()
    {
        for (int pass = 0; pass < 1000 && program.RunPass() == Program::Dispatched; ++pass)
        {
        }
    }

    bool RunUntil(const std::function<bool()>& done, double seconds)
    {
        for (double t = 0.0; t < seconds && !done(); t += 0.02)
        {
            platform.AdvanceClock(20);
            RunToIdle();
        }
        return done();
    }

    std::string previousRoot;
    std::string previousUser;
    std::string userFolder;
    HeadlessPlatform platform;
    Program program;
    bool started = false;
};

// Lays a run across the entry row through coins and starts it at the next update, with items on most other
// cells, a chain in fever (its look drawn too), a few effects and the pointer over a block that turns; time
// and goals are filled up so that the level goes on.
void Arm(PlayScene& scene)
{
    static const int32_t items[] = {ItemCoin100, ItemCoin200, ItemTimeBonus, ItemNone,   ItemObstacle,
                                    ItemCoin100, ItemBomb,    ItemNone,      ItemCoin200};
    const int32_t entryRow = static_cast<int32_t>(scene.GetPuzzle().Entry().y);
    scene.GetPuzzle().SetUp(
        [entryRow](PuzzleSnapshot& s)
        {
            int32_t next = 0;
            for (int32_t column = 0; column < BOARD_COLUMNS; ++column)
                for (int32_t row = 0; row < BOARD_ROWS; ++row)
                {
                    Cell& cell = s.board.At(column, row);
                    if (row == entryRow)
                    {
                        cell.Clear();
                        cell.kind = FOURWAY;
                        cell.settled = 1;
                        Puzzle::ApplyOpenings(cell, 0);
                        cell.item = column % 2 ? ItemCoin100 : ItemCoin200;
                    }
                    else if (cell.item == ItemNone)
                        cell.item = items[next++ % (sizeof items / sizeof items[0])];
                }
            for (int32_t row = 0; row < BOARD_ROWS; ++row)
                s.exitBlockedLeft[row] = s.exitBlockedRight[row] = 0;
            s.startTimer = RUN_START_DELAY;
            s.fever = 1;
            s.combo = 2;
            s.timeLeft = FULL_TIME;
            s.goalsLeft = 99;
        });
    for (int32_t i = 0; i < 6; ++i)
        scene.GetPuzzle().AddEffectAtCell(i + 1, (entryRow + 2 + i) % BOARD_ROWS,
                                          i % 2 ? EffectCoin100 : EffectTimeBonus);
    const Vector2 hovered = scene.GetPuzzle().BoardOrigin() +
                            Vector2(CELL_SIZE * 3.5f, CELL_SIZE * ((entryRow + 3) % BOARD_ROWS + 0.5f));
    scene.SetPointer(Point(static_cast<int32_t>(hovered.x), static_cast<int32_t>(hovered.y)));
}

// One pass of the frame loop without its messages: the update, then the render with its present.
void OneFrame(Game& game)
{
    game.Update(FRAME, 0, 0);
    game.Render(0);
}

void BM_PlayFrame(benchmark::State& state)
{
    PlayingGame game;
    const std::string why = game.Start();
    if (!why.empty())
    {
        state.SkipWithError(why.c_str());
        return;
    }
    PlayScene& scene = game.Scene();
    Arm(scene);
    // Armed until the run starts (the blocks settle first); once it is over and its cells are refilled, the
    // next one is laid, off the clock.
    bool armed = true;
    int64_t running = 0, frames = 0;
    for (auto _ : state)
    {
        OneFrame(game.GetGame());
        ++frames;
        running += scene.GetPuzzle().State() == StateRunning ? 1 : 0;
        if (scene.GetPuzzle().State() == StateRunning)
            armed = false;
        else if (!armed && scene.GetPuzzle().State() != StateClearing)
        {
            state.PauseTiming();
            Arm(scene);
            armed = true;
            state.ResumeTiming();
        }
    }
    // The share of the frames in which the train ran.
    state.counters["running"] = frames ? static_cast<double>(running) / static_cast<double>(frames) : 0.0;
}
BENCHMARK(BM_PlayFrame)->Unit(benchmark::kMicrosecond);
} // namespace
