// JPEG pictures through the game's reader on libjpeg: its error exit, its refusal of cut or damaged data and
// of sizes the file cannot hold. A file that is taken gives exactly the pixels of its size.
#include "FuzzCheck.h"

#include "graphics/Image.h"
#include "support/TempGameFolder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static TempGameFolder game;
    game.WriteFile("Data/fuzz.jpg", FuzzBytes(data, size));

    std::unique_ptr<uint8_t[]> pixels;
    int w = 0;
    int h = 0;
    if (!Image::ReadJpeg("DATA\\FUZZ.JPG", pixels, w, h))
        return 0;
    FUZZ_CHECK(w >= 1 && w <= Image::MAX_SIDE && h >= 1 && h <= Image::MAX_SIDE);
    const size_t bytes = static_cast<size_t>(w) * h * 3;
    FuzzTouch(pixels.get(), bytes);
    return 0;
}
