// The pixel layer: a full-screen copy against memcpy, and the board's sprites in every drawing mode.
#include "BlitBoard.h"

#include <cstring>
#include <vector>

namespace
{
using namespace BlitBoard;

// The yardstick for BM_BlitCopy640x480: each iteration copies 640 x 480 x 2 = 614,400 bytes
// between two plain vectors. GoalReport finds this benchmark by its registered name, so a rename
// needs the same change there.
void BM_Memcpy640x480(benchmark::State& state)
{
    const std::vector<uint16_t> from = RandomPixels(SCREEN_W * SCREEN_H, 3);
    std::vector<uint16_t> to(from.size());
    for (auto _ : state)
    {
        std::memcpy(to.data(), from.data(), from.size() * sizeof(uint16_t));
        // Nothing reads the copy, so the compiler could drop it: this call lets the pointer
        // escape, and the clobber below makes the written pixels count as observed.
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    CountPixels(state, SCREEN_W * SCREEN_H);
}
BENCHMARK(BM_Memcpy640x480)->Unit(benchmark::kMicrosecond);

void BM_BlitCopy640x480(benchmark::State& state)
{
    Scene scene;
    DDSurface frame;
    // The Scene comes first because its constructor creates the drawing device that the frame is
    // then made on. Fill locks the buffer unchecked, so it must wait until this test has passed.
    if (!scene.Ready() || !frame.Create(DrawDevice::Get(), SCREEN_W, SCREEN_H))
    {
        state.SkipWithError("no surfaces on the drawing device");
        return;
    }
    Fill(frame, RandomPixels(SCREEN_W * SCREEN_H, 4));
    for (auto _ : state)
    {
        scene.screen.Blit(frame, 0, 0, SCREEN_W, SCREEN_H, 0, 0, 0, Color(), 0, 1.0f);
        benchmark::ClobberMemory();
    }
    CountPixels(state, SCREEN_W * SCREEN_H);
}
BENCHMARK(BM_BlitCopy640x480)->Unit(benchmark::kMicrosecond);

// A board's worth of one drawing mode of the masked sprite; draw(screen, sprite, x, y) draws one.
template <typename Draw> void Board(benchmark::State& state, int drawnSide, Draw draw)
{
    // Built once, outside the timed loop. The screen is not refilled between iterations, so each
    // pass draws over the result of the last.
    Scene scene;
    if (!scene.Ready())
    {
        state.SkipWithError("no surfaces on the drawing device");
        return;
    }
    for (auto _ : state)
    {
        // Sprite 9, for example, lands at x = 64 + 64 * 1 = 128, y = 48 + 64 * 1 = 112.
        for (int i = 0; i < SPRITES; ++i)
            draw(scene.screen, scene.sprite, SpriteX(i), SpriteY(i));
        benchmark::ClobberMemory();
    }
    // Counts destination pixels, hence the drawn side and not the source's: 48 * 64 * 64 = 196,608
    // at normal size. The cast makes the product 64-bit from the start.
    CountPixels(state, static_cast<int64_t>(SPRITES) * drawnSide * drawnSide);
}

void BM_BlitMasked64(benchmark::State& state)
{
    Board(state, SPRITE,
          [](DDSurface& screen, const DDSurface& sprite, int x, int y)
          { screen.Blit(sprite, 0, 0, SPRITE, SPRITE, x, y, 0, Color(), 1, 1.0f); });
}
// The BM_Blit prefix puts a benchmark into GoalReport's table of drawing modes; this full name is
// also looked up there for the goal against pixman.
BENCHMARK(BM_BlitMasked64)->Unit(benchmark::kMicrosecond);

void BM_BlitAdditive64(benchmark::State& state)
{
    Board(state, SPRITE,
          [](DDSurface& screen, const DDSurface& sprite, int x, int y)
          { screen.BlitAdditive(sprite, 0, 0, SPRITE, SPRITE, x, y, 0, Color(), 1, 1.0f); });
}
BENCHMARK(BM_BlitAdditive64)->Unit(benchmark::kMicrosecond);

void BM_BlitTinted64(benchmark::State& state)
{
    Board(state, SPRITE,
          [](DDSurface& screen, const DDSurface& sprite, int x, int y)
          { screen.BlitTinted(sprite, 0, 0, SPRITE, SPRITE, x, y, 0, Color(), Color(255, 128, 0)); });
}
BENCHMARK(BM_BlitTinted64)->Unit(benchmark::kMicrosecond);

void BM_BlitMirrored64(benchmark::State& state)
{
    Board(state, SPRITE,
          [](DDSurface& screen, const DDSurface& sprite, int x, int y)
          { screen.BlitMirrored(sprite, 0, 0, SPRITE, SPRITE, x, y, 0, Color(), 1, 1.0f, 0); });
}
BENCHMARK(BM_BlitMirrored64)->Unit(benchmark::kMicrosecond);

void BM_BlitScaled64(benchmark::State& state)
{
    // At 96 pixels on a 64-pixel grid neighbours overlap by 32, yet the last sprite, at 512, 368,
    // ends at 608, 464 and stays on the screen. Overlapped pixels count each time: 48 * 96 * 96 =
    // 442,368.
    Board(state, SCALED,
          [](DDSurface& screen, const DDSurface& sprite, int x, int y)
          { screen.BlitScaled(sprite, 0, 0, SPRITE, SPRITE, x, y, SCALED, SCALED, 0, Color(), 1, 1.0f); });
}
BENCHMARK(BM_BlitScaled64)->Unit(benchmark::kMicrosecond);

// Half way through a block's quarter turn.
void BM_BlitRotated64(benchmark::State& state)
{
    Board(state, SPRITE,
          [](DDSurface& screen, const DDSurface& sprite, int x, int y)
          {
              // The angle is a field of the target surface, not an argument of the call, so it is
              // set before the draw.
              screen.rotationDegrees = 45;
              screen.BlitRotated(sprite, 0, 0, SPRITE, SPRITE, x, y, 0, Color(255, 255, 255), 0, 1.0f);
          });
}
BENCHMARK(BM_BlitRotated64)->Unit(benchmark::kMicrosecond);

} // namespace
