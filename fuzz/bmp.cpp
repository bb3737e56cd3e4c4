// Windows bitmaps, plain or packed, read by the surface itself: a file that is taken gives a surface of its
// size, and one that the surface refuses is never loaded half.
#include "FuzzPictures.h"

#include "graphics/Image.h"
#include "support/TempGameFolder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static TempGameFolder game;
    PreparePictures();
    game.WriteFile("Data/fuzz.bmp", FuzzBytes(data, size));

    Image::IsBmp("DATA\\FUZZ.BMP");
    DDSurface picture;
    const int loaded = picture.LoadFromBmp(DrawDevice::Get(), "DATA\\FUZZ.BMP");
    FUZZ_CHECK(loaded || (picture.Width() == 0 && picture.Height() == 0));
    FUZZ_CHECK(!picture.HasMask());
    CheckSurface(picture);
    return 0;
}
