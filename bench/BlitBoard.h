// The board the blit benchmarks draw: 48 sprites of 64 x 64 laid out as the 8 x 6 board on a 640 x 480 back
// buffer, random pixels, and a mask holding every level in every row.
#pragma once

#include "graphics/DDSurface.h"
#include "graphics/DrawDevice.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <random>
#include <vector>

namespace BlitBoard
{
constexpr int SCREEN_W = DrawDevice::SCREEN_WIDTH;
constexpr int SCREEN_H = DrawDevice::SCREEN_HEIGHT;
constexpr int SPRITE = 64;
constexpr int SPRITES = 48;
constexpr int BOARD_COLUMNS = 8;
constexpr int BOARD_LEFT = 64;
constexpr int BOARD_TOP = 48;
constexpr int SCALED = 96; // the scaled draw grows each sprite by half

inline int SpriteX(int i)
{
    return BOARD_LEFT + SPRITE * (i % BOARD_COLUMNS);
}

inline int SpriteY(int i)
{
    return BOARD_TOP + SPRITE * (i / BOARD_COLUMNS);
}

inline std::vector<uint16_t> RandomPixels(int count, uint32_t seed)
{
    std::mt19937 random(seed);
    std::vector<uint16_t> pixels(static_cast<size_t>(count));
    for (uint16_t& p : pixels)
        p = static_cast<uint16_t>(random());
    return pixels;
}

// Every level 0..63 in every row, in a different order on each row.
inline std::vector<uint8_t> AllLevels()
{
    std::vector<uint8_t> levels(SPRITE * SPRITE);
    for (int y = 0; y < SPRITE; ++y)
        for (int x = 0; x < SPRITE; ++x)
            levels[static_cast<size_t>(y) * SPRITE + x] = static_cast<uint8_t>((x * 37 + y * 11) & 63);
    return levels;
}

inline void Fill(DDSurface& surface, const std::vector<uint16_t>& pixels)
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

inline void CountPixels(benchmark::State& state, int64_t perIteration)
{
    state.SetItemsProcessed(state.iterations() * perIteration);
    state.SetBytesProcessed(state.iterations() * perIteration * static_cast<int64_t>(sizeof(uint16_t)));
}
} // namespace BlitBoard
