// The pixel layer: a full-screen copy against memcpy, and a board's worth of 64 x 64 sprites (48 of them,
// laid out as the 8 x 6 board on a 640 x 480 back buffer) in every drawing mode, the masked one beside
// pixman.
#include "graphics/DDSurface.h"
#include "graphics/DrawDevice.h"

#include <benchmark/benchmark.h>
#include <pixman.h>

#include <cstring>
#include <memory>
#include <random>
#include <vector>

namespace
{
constexpr int SCREEN_W = DrawDevice::SCREEN_WIDTH;
constexpr int SCREEN_H = DrawDevice::SCREEN_HEIGHT;
constexpr int SPRITE = 64;
constexpr int SPRITES = 48;
constexpr int BOARD_COLUMNS = 8;
constexpr int BOARD_LEFT = 64;
constexpr int BOARD_TOP = 48;
constexpr int SCALED = 96; // the scaled draw grows each sprite by half

int SpriteX(int i)
{
    return BOARD_LEFT + SPRITE * (i % BOARD_COLUMNS);
}

int SpriteY(int i)
{
    return BOARD_TOP + SPRITE * (i / BOARD_COLUMNS);
}

std::vector<uint16_t> RandomPixels(int count, uint32_t seed)
{
    std::mt19937 random(seed);
    std::vector<uint16_t> pixels(static_cast<size_t>(count));
    for (uint16_t& p : pixels)
        p = static_cast<uint16_t>(random());
    return pixels;
}

// Every level 0..63 in every row, in a different order on each row.
std::vector<uint8_t> AllLevels()
{
    std::vector<uint8_t> levels(SPRITE * SPRITE);
    for (int y = 0; y < SPRITE; ++y)
        for (int x = 0; x < SPRITE; ++x)
            levels[static_cast<size_t>(y) * SPRITE + x] = static_cast<uint8_t>((x * 37 + y * 11) & 63);
    return levels;
}

void Fill(DDSurface& surface, const std::vector<uint16_t>& pixels)
{
    int pitch = 0;
    uint16_t* out = surface.Buffer()->Lock(pitch);
    for (int y = 0; y < surface.Height(); ++y)
        std::memcpy(out + static_cast<size_t>(y) * pitch,
                    pixels.data() + static_cast<size_t>(y) * surface.Width(),
                    sizeof(uint16_t) * surface.Width());
    surface.Buffer()->Unlock();
}

// The back buffer and one masked sprite on the drawing device; empty when the device cannot make them.
struct Scene
{
    DDSurface screen;
    DDSurface sprite;

    Scene()
    {
        DrawDevice::Create();
        if (!screen.Create(DrawDevice::Get(), SCREEN_W, SCREEN_H) ||
            !sprite.Create(DrawDevice::Get(), SPRITE, SPRITE))
            return;
        Fill(screen, RandomPixels(SCREEN_W * SCREEN_H, 1));
        Fill(sprite, RandomPixels(SPRITE * SPRITE, 2));
        const std::vector<uint8_t> levels = AllLevels();
        std::unique_ptr<uint8_t[]> mask(new uint8_t[levels.size()]);
        std::memcpy(mask.get(), levels.data(), levels.size());
        sprite.SetMask(std::move(mask));
    }

    bool Ready() const { return screen.Buffer() && sprite.Buffer(); }
};

void CountPixels(benchmark::State& state, int64_t perIteration)
{
    state.SetItemsProcessed(state.iterations() * perIteration);
    state.SetBytesProcessed(state.iterations() * perIteration * static_cast<int64_t>(sizeof(uint16_t)));
}

void BM_Memcpy640x480(benchmark::State& state)
{
    const std::vector<uint16_t> from = RandomPixels(SCREEN_W * SCREEN_H, 3);
    std::vector<uint16_t> to(from.size());
    for (auto _ : state)
    {
        std::memcpy(to.data(), from.data(), from.size() * sizeof(uint16_t));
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
    Scene scene;
    if (!scene.Ready())
    {
        state.SkipWithError("no surfaces on the drawing device");
        return;
    }
    for (auto _ : state)
    {
        for (int i = 0; i < SPRITES; ++i)
            draw(scene.screen, scene.sprite, SpriteX(i), SpriteY(i));
        benchmark::ClobberMemory();
    }
    CountPixels(state, static_cast<int64_t>(SPRITES) * drawnSide * drawnSide);
}

void BM_BlitMasked64(benchmark::State& state)
{
    Board(state, SPRITE,
          [](DDSurface& screen, const DDSurface& sprite, int x, int y)
          { screen.Blit(sprite, 0, 0, SPRITE, SPRITE, x, y, 0, Color(), 1, 1.0f); });
}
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
              screen.rotationDegrees = 45;
              screen.BlitRotated(sprite, 0, 0, SPRITE, SPRITE, x, y, 0, Color(255, 255, 255), 0, 1.0f);
          });
}
BENCHMARK(BM_BlitRotated64)->Unit(benchmark::kMicrosecond);

struct PixmanImage
{
    pixman_image_t* image = nullptr;
    PixmanImage(pixman_format_code_t format, int w, int h, void* bits, int stride)
        : image(pixman_image_create_bits(format, w, h, static_cast<uint32_t*>(bits), stride))
    {
    }
    ~PixmanImage()
    {
        if (image)
            pixman_image_unref(image);
    }
    PixmanImage(const PixmanImage&) = delete;
    PixmanImage& operator=(const PixmanImage&) = delete;
};

// The same board with pixman: OVER of the r5g6b5 sprite through its levels as an a8 mask onto r5g6b5.
void BM_PixmanMasked64(benchmark::State& state)
{
    std::vector<uint16_t> screen = RandomPixels(SCREEN_W * SCREEN_H, 1);
    std::vector<uint16_t> sprite = RandomPixels(SPRITE * SPRITE, 2);
    const std::vector<uint8_t> levels = AllLevels();
    std::vector<uint8_t> alpha(levels.size());
    for (size_t i = 0; i < levels.size(); ++i)
        alpha[i] = static_cast<uint8_t>((levels[i] << 2) | (levels[i] >> 4)); // 0..63 onto 0..255
    PixmanImage dest(PIXMAN_r5g6b5, SCREEN_W, SCREEN_H, screen.data(), SCREEN_W * 2);
    PixmanImage source(PIXMAN_r5g6b5, SPRITE, SPRITE, sprite.data(), SPRITE * 2);
    PixmanImage mask(PIXMAN_a8, SPRITE, SPRITE, alpha.data(), SPRITE);
    if (!dest.image || !source.image || !mask.image)
    {
        state.SkipWithError("pixman could not make its images");
        return;
    }
    for (auto _ : state)
    {
        for (int i = 0; i < SPRITES; ++i)
            pixman_image_composite32(PIXMAN_OP_OVER, source.image, mask.image, dest.image, 0, 0, 0, 0,
                                     SpriteX(i), SpriteY(i), SPRITE, SPRITE);
        benchmark::ClobberMemory();
    }
    CountPixels(state, static_cast<int64_t>(SPRITES) * SPRITE * SPRITE);
}
BENCHMARK(BM_PixmanMasked64)->Unit(benchmark::kMicrosecond);
} // namespace
