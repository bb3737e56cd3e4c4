// The two searches that run every frame while the player thinks: the solvability test and the route search,
// on boards the game generates and on boards built to make them work hard (names with "adversarial").
#include "core/Random.h"
#include "play/Puzzle.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

namespace
{
class SilentSprites : public PlaySprites
{
public:
    bool AnimationDuration(const char*, const char*, int32_t, float&) const override { return false; }
};

class SilentAudio : public PlayAudio
{
public:
    void PlaySound(int32_t) override {}
    bool IsSoundPlaying(int32_t) const override { return false; }
    void StopSound(int32_t) override {}
    void PlayTrack(int32_t) override {}
    bool IsTrackPlaying(int32_t) const override { return false; }
    void StopTracks() override {}
    void StopMenuMusic() override {}
};

class NoRecords : public PlayRecords
{
public:
    int UpdateProfileRecords(int32_t, const GameResults&, int32_t) override { return 1; }
    void PostScore(int32_t) override {}
};

SilentSprites sprites;
SilentAudio audio;
NoRecords records;

std::unique_ptr<Puzzle> NewScene()
{
    return std::make_unique<Puzzle>(sprites, audio, records);
}

void Put(Puzzle& scene, int32_t column, int32_t row, int32_t kind, int32_t rotation, int32_t item = ItemNone)
{
    scene.SetUp(
        [&](PuzzleSnapshot& s)
        {
            Cell& cell = s.board.At(column, row);
            cell.Clear();
            cell.kind = kind;
            cell.item = item;
            cell.settled = 1;
            Puzzle::ApplyOpenings(cell, rotation);
        });
}

void Fill(Puzzle& scene, int32_t kind, int32_t rotation, int32_t item = ItemNone)
{
    for (int32_t column = 0; column < BOARD_COLUMNS; ++column)
        for (int32_t row = 0; row < BOARD_ROWS; ++row)
            Put(scene, column, row, kind, rotation, item);
}

void EnterAt(Puzzle& scene, int32_t column, int32_t row)
{
    scene.SetUp([&](PuzzleSnapshot& s)
                { s.entry = Vector2(static_cast<float>(column), static_cast<float>(row)); });
    scene.InitTrain();
}

using Boards = std::vector<std::unique_ptr<Puzzle>>;

// Boards as the game deals them, in both modes, with the advanced item tables (they bring Obstacles), fever
// on and off, entering from either edge.
Boards GameBoards(int32_t count, uint32_t seed)
{
    Random::Seed(seed);
    Boards boards;
    for (int32_t i = 0; i < count; ++i)
    {
        std::unique_ptr<Puzzle> scene = NewScene();
        scene->SetUp(
            [i](PuzzleSnapshot& s)
            {
                s.mode = i % 2;
                s.level = 1 + i % 25;
                s.advancedItems = (i / 2) % 2;
                s.fever = (i / 4) % 2;
            });
        scene->GenerateBoard();
        scene->SetUp(
            [](PuzzleSnapshot& s)
            {
                for (Cell& cell : s.board.cells)
                    cell.settled = 1;
            });
        scene->AdvanceEntry();
        scene->InitTrain();
        boards.push_back(std::move(scene));
    }
    return boards;
}

template <typename Search> double Seconds(Puzzle& scene, Search search, int32_t calls)
{
    const auto start = std::chrono::steady_clock::now();
    for (int32_t i = 0; i < calls; ++i)
        search(scene);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The `keep` boards on which the search takes longest, out of many dealt ones: a rough timing of every board,
// then a finer one of the slowest few hundred.
template <typename Search> Boards SlowestGameBoards(int32_t keep, Search search)
{
    Boards boards = GameBoards(20000, 99);
    for (const int32_t calls : {3, 200})
    {
        std::vector<std::pair<double, int32_t>> times;
        for (int32_t i = 0; i < static_cast<int32_t>(boards.size()); ++i)
            times.push_back({Seconds(*boards[i], search, calls), i});
        std::sort(times.rbegin(), times.rend());
        Boards slowest;
        const int32_t kept = calls == 3 ? 256 : keep;
        for (int32_t i = 0; i < kept; ++i)
            slowest.push_back(std::move(boards[times[i].second]));
        boards = std::move(slowest);
    }
    return boards;
}

void Solve(Puzzle& scene)
{
    benchmark::DoNotOptimize(scene.IsSolvable());
}

void Route(Puzzle& scene)
{
    benchmark::DoNotOptimize(scene.SearchRoute(scene.Train(2).column, scene.Train(2).row));
}

// Each iteration searches one board, going round the set.
template <typename Search> void RunOver(benchmark::State& state, const Boards& boards, Search search)
{
    size_t next = 0;
    for (auto _ : state)
    {
        search(*boards[next]);
        next = next + 1 == boards.size() ? 0 : next + 1;
    }
}

// Crossings everywhere, the far column all Obstacles, fever off: no path at all.
std::unique_ptr<Puzzle> WalledField(int32_t kind, int32_t wallColumn)
{
    std::unique_ptr<Puzzle> scene = NewScene();
    Fill(*scene, kind, 0);
    for (int32_t row = 0; row < BOARD_ROWS; ++row)
        Put(*scene, wallColumn, row, kind, 0, ItemObstacle);
    EnterAt(*scene, 0, 2);
    return scene;
}

// Crossings everywhere; the far edge may be left only from the bottom row, and the train enters at the top.
std::unique_ptr<Puzzle> FieldWithOneExit()
{
    std::unique_ptr<Puzzle> scene = NewScene();
    Fill(*scene, FOURWAY, 0);
    EnterAt(*scene, 0, 0);
    scene->SetUp(
        [](PuzzleSnapshot& s)
        {
            for (int32_t row = 0; row < BOARD_ROWS - 1; ++row)
                s.exitBlockedRight[row] = 1;
        });
    return scene;
}

// A field of crossings whose only way on would need one straight block twice, across and then along, with a
// back door from the trap into the field: a search that lets cells be reused keeps finding a way.
std::unique_ptr<Puzzle> CrossingTrap()
{
    std::unique_ptr<Puzzle> scene = NewScene();
    Fill(*scene, TWOWAY, 0, ItemObstacle);
    for (int32_t column = 0; column < 4; ++column)
        for (int32_t row = 0; row < BOARD_ROWS; ++row)
            Put(*scene, column, row, FOURWAY, 0);
    Put(*scene, 4, 1, FOURWAY, 0);
    Put(*scene, 4, 0, FOURWAY, 0);
    Put(*scene, 5, 1, TWOWAY, 0);
    Put(*scene, 6, 1, CURVEWAY, 0);
    Put(*scene, 6, 2, CURVEWAY, 0);
    Put(*scene, 5, 2, CURVEWAY, 0);
    Put(*scene, 5, 0, CURVEWAY, 0);
    Put(*scene, 6, 0, TWOWAY, 0);
    Put(*scene, 7, 0, TWOWAY, 0);
    EnterAt(*scene, 0, 5);
    return scene;
}

// A single track winding down and up through every column: the longest path the board can hold. (Its route,
// 52 points with the cells before the board, is longer than a route may be, so the route search finds none.)
std::unique_ptr<Puzzle> Serpentine()
{
    std::unique_ptr<Puzzle> scene = NewScene();
    for (int32_t column = 0; column < BOARD_COLUMNS; ++column)
    {
        const bool down = column % 2 == 0;
        for (int32_t row = 0; row < BOARD_ROWS; ++row)
            Put(*scene, column, row, TWOWAY, 2);
        // In from the left at one end of the column, out to the right at the other.
        Put(*scene, column, down ? 0 : BOARD_ROWS - 1, CURVEWAY, down ? 3 : 0);
        Put(*scene, column, down ? BOARD_ROWS - 1 : 0, CURVEWAY, down ? 2 : 1);
    }
    EnterAt(*scene, 0, 0);
    return scene;
}

Boards One(std::unique_ptr<Puzzle> scene)
{
    Boards boards;
    boards.push_back(std::move(scene));
    return boards;
}

// The boards are made when the case first runs, so that filtered-out cases cost nothing.
void Register(const char* name, Boards (*make)(), void (*search)(Puzzle&))
{
    auto boards = std::make_shared<Boards>();
    benchmark::RegisterBenchmark(name,
                                 [boards, make, search](benchmark::State& state)
                                 {
                                     if (boards->empty())
                                         *boards = make();
                                     RunOver(state, *boards, search);
                                 })
        ->Unit(benchmark::kMicrosecond);
}

const bool registered = []
{
    Register(
        "BM_IsSolvable/random", [] { return GameBoards(1024, 7); }, Solve);
    Register(
        "BM_IsSolvable/random_slowest", [] { return SlowestGameBoards(16, Solve); }, Solve);
    Register(
        "BM_IsSolvable/adversarial_fourway_wall", [] { return One(WalledField(FOURWAY, 7)); }, Solve);
    Register(
        "BM_IsSolvable/adversarial_threeway_wall", [] { return One(WalledField(THREEWAY, 7)); }, Solve);
    Register(
        "BM_IsSolvable/adversarial_fourway_wall_near", [] { return One(WalledField(FOURWAY, 1)); }, Solve);
    Register(
        "BM_IsSolvable/adversarial_crossing_trap", [] { return One(CrossingTrap()); }, Solve);
    Register(
        "BM_IsSolvable/adversarial_serpentine", [] { return One(Serpentine()); }, Solve);
    Register(
        "BM_SearchRoute/random", [] { return GameBoards(1024, 7); }, Route);
    Register(
        "BM_SearchRoute/random_slowest", [] { return SlowestGameBoards(16, Route); }, Route);
    Register(
        "BM_SearchRoute/adversarial_fourway_no_exit", [] { return One(WalledField(FOURWAY, 7)); }, Route);
    Register(
        "BM_SearchRoute/adversarial_fourway_one_exit_row", [] { return One(FieldWithOneExit()); }, Route);
    Register(
        "BM_SearchRoute/adversarial_serpentine", [] { return One(Serpentine()); }, Route);
    return true;
}();
} // namespace
