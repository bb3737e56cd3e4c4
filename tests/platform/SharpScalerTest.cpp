#include "platform/SharpScaler.h"

#include "platform/Letterbox.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace
{
struct Screen
{
    int width;
    int height;
};
const Screen SCREENS[] = {{1920, 1080}, {1366, 768}, {1280, 960}, {1280, 1024}, {800, 600}};
} // namespace

// At a whole factor the picture is exactly nearest: each game pixel a square of whole screen pixels.
TEST(SharpScalerTest, AWholeFactorIsPlainNearest)
{
    for (const int factor : {1, 2, 3})
    {
        const std::vector<SharpScaler::Tap> taps = SharpScaler::Taps(640, 640 * factor);
        for (int i = 0; i < 640 * factor; ++i)
        {
            EXPECT_EQ(taps[i].first, i / factor) << factor << " at " << i;
            EXPECT_EQ(taps[i].weight, 0u) << factor << " at " << i;
        }
    }
}

// From twice the size on, every game pixel is shown whole and unblended at its own width, give or take the
// one blended screen pixel of each seam: never the 2-and-3 of nearest, never the wide blur of plain
// smoothing. (Below twice, as at 1366 x 768, a game pixel is narrower than two screen pixels and some show
// only blended.)
TEST(SharpScalerTest, OnlyTheSeamsBetweenGamePixelsBlend)
{
    for (const Screen& screen :
         {Screen{1920, 1080}, Screen{2560, 1440}, Screen{1280, 1024}, Screen{3840, 2160}})
    {
        const Letterbox box = Letterbox::Fit(screen.width, screen.height, 640, 480);
        for (const auto& [source, target] : {std::pair{640, box.width}, std::pair{480, box.height}})
        {
            const std::vector<SharpScaler::Tap> taps = SharpScaler::Taps(source, target);
            std::vector<int> pure(static_cast<size_t>(source), 0);
            int run = 0; // blended screen pixels in a row
            for (int i = 0; i < target; ++i)
            {
                const SharpScaler::Tap& tap = taps[i];
                ASSERT_TRUE(tap.second == tap.first || tap.second == tap.first + 1) << target << " at " << i;
                ASSERT_TRUE(i == 0 || tap.first >= taps[i - 1].first) << target << " at " << i;
                if (tap.weight == 0)
                {
                    ++pure[tap.first];
                    run = 0;
                }
                else
                {
                    EXPECT_LE(++run, 1) << target << " at " << i;
                }
            }
            EXPECT_EQ(taps[0].weight, 0u);
            EXPECT_EQ(taps[0].first, 0);
            EXPECT_EQ(taps[target - 1].first, source - 1);
            const int least = target / source - 1;
            for (int s = 0; s < source; ++s)
            {
                EXPECT_GE(pure[s], least > 0 ? least : 1) << target << " game pixel " << s;
                EXPECT_LE(pure[s], target / source + 1) << target << " game pixel " << s;
            }
        }
    }
}

// A click lands on the game pixel the player sees under the pointer: every unblended screen pixel maps back
// to the game pixel it shows.
TEST(SharpScalerTest, ThePointerMapsToTheGamePixelItShows)
{
    for (const Screen& screen : SCREENS)
    {
        const Letterbox box = Letterbox::Fit(screen.width, screen.height, 640, 480);
        const std::vector<SharpScaler::Tap> columns = SharpScaler::Taps(640, box.width);
        const std::vector<SharpScaler::Tap> rows = SharpScaler::Taps(480, box.height);
        for (int x = 0; x < box.width; ++x)
        {
            if (columns[x].weight)
                continue;
            int cx = -1, cy = -1;
            box.ToClient(box.x + x, box.y, 640, 480, cx, cy);
            EXPECT_EQ(cx, columns[x].first) << screen.width << "x" << screen.height << " column " << x;
        }
        for (int y = 0; y < box.height; ++y)
        {
            if (rows[y].weight)
                continue;
            int cx = -1, cy = -1;
            box.ToClient(box.x, box.y + y, 640, 480, cx, cy);
            EXPECT_EQ(cy, rows[y].first) << screen.width << "x" << screen.height << " row " << y;
        }
    }
}

TEST(SharpScalerTest, ScalesColoursAndBlendsTheSeams)
{
    // One row: white, then pure red; 2 pixels to 3: the middle one is half of each.
    const uint16_t frame[2] = {0xFFFF, 0xF800};
    SharpScaler scaler;
    scaler.Configure(2, 1, 3, 1);
    uint32_t out[3] = {};
    scaler.Scale(frame, sizeof frame, out, sizeof out);
    EXPECT_EQ(out[0], 0xFFFFFFu);
    EXPECT_EQ(out[2], 0xFF0000u);
    EXPECT_EQ(out[1] >> 16, 0xFFu);
    EXPECT_NEAR(static_cast<int>(out[1] & 0xFF), 128, 2);
    EXPECT_NEAR(static_cast<int>((out[1] >> 8) & 0xFF), 128, 2);

    // Two rows at twice the size: each pixel a 2 x 2 square, the rows of the target at their own pitch.
    const uint16_t square[4] = {0x001F, 0x07E0, 0x0000, 0xFFFF};
    scaler.Configure(2, 2, 4, 4);
    uint32_t big[4][5] = {};
    scaler.Scale(square, 2 * sizeof(uint16_t), &big[0][0], sizeof big[0]);
    const uint32_t expected[4][4] = {{0x0000FF, 0x0000FF, 0x00FF00, 0x00FF00},
                                     {0x0000FF, 0x0000FF, 0x00FF00, 0x00FF00},
                                     {0x000000, 0x000000, 0xFFFFFF, 0xFFFFFF},
                                     {0x000000, 0x000000, 0xFFFFFF, 0xFFFFFF}};
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(big[y][x], expected[y][x]) << x << "," << y;
    EXPECT_EQ(big[0][4], 0u) << "wrote past the row";
}
