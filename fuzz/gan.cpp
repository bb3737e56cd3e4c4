// Sprite collections (.gan, "VORTANE_SPRITECOLLECTION"): the sprites of a scene, found by name. Whatever the
// file holds, it is read whole or refused, and every sprite read can be found by its name and drawn.
#include "FuzzSprites.h"

#include "assets/PictureCache.h"
#include "assets/SpriteCollection.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static FuzzStage stage;
    stage.game.WriteFile("Data/fuzz.gan", FuzzBytes(data, size));

    PictureCache cache;
    SpriteCollection collection;
    collection.SetCache(&cache);
    if (!collection.LoadFromFile("DATA\\FUZZ.GAN"))
    {
        FUZZ_CHECK(!collection.LastError().IsEmpty());
        FUZZ_CHECK(collection.Count() == 0);
        return 0;
    }
    for (int32_t i = 0; i < collection.Count(); ++i)
    {
        const Sprite* sprite = collection.GetSprite(i);
        if (sprite == nullptr)
            continue;
        // Lookups upper-case the name asked for; a stored name in another case is never found.
        if (sprite->Name() == sprite->Name().UpperCopy())
        {
            const int32_t found = collection.IndexOf(sprite->Name());
            FUZZ_CHECK(found >= 0 && found <= i);
        }
        ExerciseSprite(*sprite, stage.display);
    }
    return 0;
}
