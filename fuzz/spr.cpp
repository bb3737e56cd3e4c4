// Sprite files (.spr, "VORTANE_SPRITE"): items of keyframed anims naming picture files. Whatever the file
// holds, it is read whole or refused, and what is read can be drawn, bounded and hit at any time.
#include "FuzzSprites.h"

#include "assets/PictureCache.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static FuzzStage stage;
    stage.game.WriteFile("Data/fuzz.spr", FuzzBytes(data, size));

    PictureCache cache;
    Sprite sprite;
    sprite.SetCache(&cache);
    if (!sprite.LoadFromFile("DATA\\FUZZ.SPR"))
    {
        FUZZ_CHECK(!sprite.LastError().IsEmpty());
        FUZZ_CHECK(sprite.Count() == 0);
        return 0;
    }
    ExerciseSprite(sprite, stage.display);
    return 0;
}
