// The masked sprites of the blit benchmarks' board drawn by pixman, the masked blit's reference.
#include "BlitBoard.h"

#include <pixman.h>

#include <vector>

namespace
{
using namespace BlitBoard;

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
