#pragma once

#include "FuzzPictures.h"

#include "assets/Sprite.h"
#include "assets/SpriteItem.h"
#include "graphics/GC.h"
#include "graphics/Gf2D.h"
#include "graphics/Surface.h"
#include "support/TempGameFolder.h"

#include <algorithm>

// What the sprite and font targets share: a game folder holding two small pictures for the seeds to name
// (DATA\A.TGA with alpha, DATA\B.BMP), and a 640 x 480 display to draw on.
class FuzzStage
{
public:
    FuzzStage()
    {
        PreparePictures();
        // 2 x 2 pixels, 32 bits with 8 alpha bits; then 2 x 2 pixels of 24 bits, rows padded to 8 bytes.
        const uint8_t tga[] = {0, 0,  2,  0,  0,   0, 0, 0, 0, 0,  0,  0,  2,   0,   2,   0,   32,
                               8, 10, 20, 30, 255, 1, 2, 3, 0, 40, 50, 60, 128, 255, 255, 255, 64};
        const uint8_t bmp[] = {'B', 'M', 70, 0, 0,   0, 0, 0, 0, 0, 54,  0,   0,   0,   40, 0, 0,  0,
                               2,   0,   0,  0, 2,   0, 0, 0, 1, 0, 24,  0,   0,   0,   0,  0, 16, 0,
                               0,   0,   0,  0, 0,   0, 0, 0, 0, 0, 0,   0,   0,   0,   0,  0, 0,  0,
                               255, 0,   0,  0, 255, 0, 0, 0, 0, 0, 255, 255, 255, 255, 0,  0};
        game.WriteFile("Data/A.TGA", FuzzBytes(tga, sizeof tga));
        game.WriteFile("Data/B.BMP", FuzzBytes(bmp, sizeof bmp));
        for (const char* name : {"DATA\\A.TGA", "DATA\\B.BMP"})
        {
            Surface picture;
            picture.LoadFromFile(name);
            FUZZ_CHECK(picture.Width() == 2 && picture.Height() == 2);
        }
        FUZZ_CHECK(display.Create(640, 480, 0));
    }

    TempGameFolder game;
    Gf2D display;
};

// Draws an item at the times that matter (before, at and after its keys, far out, negative), plainly and
// mirrored, and asks for its bounds and hits there.
inline void ExerciseItem(const SpriteItem& item, Gf2D& display)
{
    const float duration = item.Duration();
    const float times[] = {0.0f, 0.25f, 1.0f, duration, duration * 0.5f, duration + 1.0f, -3.5f, 1.0e30f};
    GC* gc = display.GetBackBuffer().GetGC();
    for (const float time : times)
    {
        for (const int mirrored : {0, 1})
        {
            gc->mirrored = mirrored;
            item.Draw(display, Vector2(320.0f, 240.0f), time);
        }
        gc->mirrored = 0;
        Rect bounds;
        if (item.GetBounds(bounds, time))
            FUZZ_CHECK(bounds.left <= bounds.right + 1 && bounds.top <= bounds.bottom + 1);
        for (int mode = 0; mode < 3; ++mode)
        {
            const int32_t hit = item.HitTest(Point(320, 240), Vector2(318.0f, 239.0f), time, mode);
            FUZZ_CHECK(hit >= -1 && hit < item.Count());
        }
    }
}

// Every item of a sprite is found under its name and exercised.
inline void ExerciseSprite(const Sprite& sprite, Gf2D& display)
{
    for (int32_t i = 0; i < sprite.Count(); ++i)
    {
        const SpriteItem* item = sprite.GetItem(i);
        FUZZ_CHECK(item != nullptr);
        FUZZ_CHECK(sprite.Find(sprite.ItemName(i)) == item);
        ExerciseItem(*item, display);
    }
}
