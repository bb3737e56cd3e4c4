// The whole load of a picture as the game does it: TGA, BMP, JPEG or GIF whatever the name says, with an
// alpha companion (name_A, in the picture's format or the other) for JPEG and GIF. The input holds both
// files: one byte choosing the names, the picture's length (32 bits, little-endian), the picture, then the
// companion.
#include "FuzzPictures.h"

#include "graphics/Surface.h"
#include "support/TempGameFolder.h"

#include <filesystem>

namespace
{
const char* const PICTURE_NAMES[] = {"Pic.tga", "Pic.jpg", "Pic.gif", "Pic"};
const char* const COMPANION_NAMES[] = {"Pic_A.JPG", "Pic_A.GIF", "Pic_A", nullptr};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static TempGameFolder game;
    PreparePictures();
    if (size < 5)
        return 0;
    const char* pictureName = PICTURE_NAMES[data[0] & 3];
    const char* companionName = COMPANION_NAMES[(data[0] >> 2) & 3];
    const size_t stated = static_cast<size_t>(data[1]) | static_cast<size_t>(data[2]) << 8 |
                          static_cast<size_t>(data[3]) << 16 | static_cast<size_t>(data[4]) << 24;
    const std::string files = FuzzBytes(data + 5, size - 5);
    const size_t pictureSize = std::min(stated, files.size());

    // What the last input left must not be found by this one.
    std::error_code ignored;
    std::filesystem::remove_all(game / "Data", ignored);
    game.WriteFile(std::string("Data/") + pictureName, files.substr(0, pictureSize));
    if (companionName)
        game.WriteFile(std::string("Data/") + companionName, files.substr(pictureSize));

    Surface picture;
    FUZZ_CHECK(picture.LoadFromFile(String("DATA\\") + pictureName) == 1);
    FUZZ_CHECK(picture.Width() == picture.GetDDSurface().Width() &&
               picture.Height() == picture.GetDDSurface().Height());
    CheckSurface(picture.GetDDSurface());
    return 0;
}
