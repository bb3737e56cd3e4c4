#include "platform/Letterbox.h"

#include <gtest/gtest.h>

TEST(Letterbox, FitsTheFrameCentred)
{
    struct Case
    {
        int outputWidth, outputHeight;
        int x, y, width, height;
    };
    const Case cases[] = {
        {640, 480, 0, 0, 640, 480},       // exact
        {1280, 960, 0, 0, 1280, 960},     // double size
        {1920, 1080, 240, 0, 1440, 1080}, // wide screen: bars left and right
        {1024, 1024, 0, 128, 1024, 768},  // tall: bars above and below
        {801, 480, 80, 0, 640, 480},      // odd leftover: the extra pixel goes right
        {0, 0, 0, 0, 0, 0},               // minimised window
    };
    for (const Case& c : cases)
    {
        const Letterbox box = Letterbox::Fit(c.outputWidth, c.outputHeight, 640, 480);
        EXPECT_EQ(box.x, c.x) << c.outputWidth << "x" << c.outputHeight;
        EXPECT_EQ(box.y, c.y) << c.outputWidth << "x" << c.outputHeight;
        EXPECT_EQ(box.width, c.width) << c.outputWidth << "x" << c.outputHeight;
        EXPECT_EQ(box.height, c.height) << c.outputWidth << "x" << c.outputHeight;
    }
}

TEST(Letterbox, MapsWindowPixelsIntoTheClientAreaClamped)
{
    struct Case
    {
        int outputWidth, outputHeight, clientWidth, clientHeight;
        int px, py, cx, cy;
    };
    const Case cases[] = {
        // The window is the client area: pixels pass unchanged, also the far edge.
        {640, 480, 640, 480, 0, 0, 0, 0},
        {640, 480, 640, 480, 639, 479, 639, 479},
        {1280, 960, 1280, 960, 641, 301, 641, 301},
        // Outside the window (a held button drags the pointer out): clamped to the edge.
        {640, 480, 640, 480, -7, 900, 0, 479},
        {1280, 960, 1280, 960, 5000, -1, 1279, 0},
        // Fullscreen 1920 x 1080 with a 640 x 480 client: 1440 x 1080 picture from x = 240.
        {1920, 1080, 640, 480, 240, 0, 0, 0},
        {1920, 1080, 640, 480, 1679, 1079, 639, 479},
        {1920, 1080, 640, 480, 960, 540, 320, 240},
        {1920, 1080, 640, 480, 100, 540, 0, 240},    // left bar
        {1920, 1080, 640, 480, 1800, 540, 639, 240}, // right bar
        // The same screen with the double-size client: twice the resolution over the same picture.
        {1920, 1080, 1280, 960, 960, 540, 640, 480},
        {1920, 1080, 1280, 960, 1679, 1079, 1279, 959},
    };
    for (const Case& c : cases)
    {
        const Letterbox box = Letterbox::Fit(c.outputWidth, c.outputHeight, 640, 480);
        int cx = -1;
        int cy = -1;
        box.ToClient(c.px, c.py, c.clientWidth, c.clientHeight, cx, cy);
        EXPECT_EQ(cx, c.cx) << c.outputWidth << "x" << c.outputHeight << " at " << c.px << "," << c.py;
        EXPECT_EQ(cy, c.cy) << c.outputWidth << "x" << c.outputHeight << " at " << c.px << "," << c.py;
    }
}
