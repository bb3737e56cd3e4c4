// TGA pictures: plain and run-length, 8 to 32 bits, colour or grey. A file that is taken fills exactly the
// buffer its size calls for, and converts to a surface of that size.
#include "FuzzPictures.h"

#include "graphics/Image.h"
#include "support/TempGameFolder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static TempGameFolder game;
    PreparePictures();
    game.WriteFile("Data/fuzz.tga", FuzzBytes(data, size));

    Image image;
    if (!image.ReadTarga("DATA\\FUZZ.TGA"))
        return 0;
    FUZZ_CHECK(image.width >= 1 && image.width <= Image::MAX_SIDE && image.height >= 1 &&
               image.height <= Image::MAX_SIDE);
    FUZZ_CHECK(image.bitsPerPixel == 8 || image.bitsPerPixel == 16 || image.bitsPerPixel == 24 ||
               image.bitsPerPixel == 32);
    const size_t bytes = static_cast<size_t>(image.width) * image.height * (image.bitsPerPixel / 8);
    FuzzTouch(image.data.get(), bytes);

    DDSurface picture;
    FUZZ_CHECK(picture.LoadFromImage(DrawDevice::Get(), "DATA\\FUZZ.TGA"));
    FUZZ_CHECK(picture.Width() == image.width && picture.Height() == image.height);
    CheckSurface(picture);
    return 0;
}
