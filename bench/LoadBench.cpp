// Loading the play scene's sprite collection with every picture it names, as the loading scene does, and the
// start-up check of all the game's data: from the game folder, the working directory that scripts/bench gives
// the benchmarks.
#include "assets/PictureCache.h"
#include "assets/SpriteCollection.h"
#include "game/GameDataCheck.h"
#include "graphics/DrawDevice.h"
#include "graphics/Surface.h"
#include "platform/MessageBox.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace
{
const char* const PUZZLE = "Data\\puzzle.gan";

// The pictures of the collection that did not load (an empty surface), out of all it has; an animation frame
// without a picture shows nothing and is none.
int MissingPictures(const SpriteCollection& collection, int& pictures)
{
    int missing = 0;
    pictures = 0;
    for (int32_t s = 0; s < collection.Count(); ++s)
    {
        const Sprite* sprite = collection.GetSprite(s);
        for (int32_t i = 0; sprite && i < sprite->Count(); ++i)
        {
            const SpriteItem* item = sprite->GetItem(i);
            for (int32_t a = 0; item && a < item->Count(); ++a)
            {
                const SpriteAnim* anim = item->GetAnim(a);
                for (int32_t p = 0; anim && p < anim->PictureCount(); ++p)
                {
                    const SpritePicture* picture = anim->GetPicture(p);
                    if (!picture)
                        continue;
                    const Surface* surface = picture->GetSurface();
                    ++pictures;
                    missing += !surface || surface->Width() == 0 ? 1 : 0;
                }
            }
        }
    }
    return missing;
}

void BM_LoadPuzzle(benchmark::State& state)
{
    DrawDevice::Create();
    // A missing picture file would stop the run with a message box; it is counted below instead.
    MessageBox::SetRecorder([](const std::string&, const std::string&) {});
    for (auto _ : state)
    {
        PictureCache cache;
        SpriteCollection puzzle;
        puzzle.SetCache(&cache);
        if (!puzzle.LoadFromFile(PUZZLE))
        {
            state.SkipWithError(
                "no Data\\puzzle.gan in the working directory: run the benchmarks in the game "
                "folder, as scripts/bench does");
            break;
        }
        state.PauseTiming();
        int pictures = 0;
        const int missing = MissingPictures(puzzle, pictures);
        state.counters["pictures"] = pictures;
        state.counters["files"] = cache.Count();
        if (missing > 0 || pictures == 0)
        {
            const std::string why = std::to_string(missing) + " of " + std::to_string(pictures) +
                                    " pictures of Data\\puzzle.gan did not load";
            state.SkipWithError(why.c_str());
            break;
        }
        state.ResumeTiming();
    }
    MessageBox::SetRecorder(nullptr);
}
BENCHMARK(BM_LoadPuzzle)->Unit(benchmark::kMillisecond);

// The start-up check of the whole game's data, which the player waits for before the window opens.
void BM_CheckGameData(benchmark::State& state)
{
    for (auto _ : state)
    {
        const std::vector<std::string> broken = GameDataCheck::Run();
        if (!broken.empty())
        {
            state.SkipWithError(("the game data is broken (run in the game folder): " + broken[0]).c_str());
            break;
        }
    }
}
BENCHMARK(BM_CheckGameData)->Unit(benchmark::kMillisecond);
} // namespace
