// "Data\Sound.dat", the music switch the game starts with: its first four bytes, or music on when the file
// is too short.
#include "FuzzCheck.h"

#include "sound/MusicSwitch.h"
#include "support/TempGameFolder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static TempGameFolder game;
    game.WriteFile("Data/Sound.dat", FuzzBytes(data, size));

    const int32_t expected =
        size < 4 ? 1
                 : static_cast<int32_t>(static_cast<uint32_t>(data[0]) | static_cast<uint32_t>(data[1]) << 8 |
                                        static_cast<uint32_t>(data[2]) << 16 |
                                        static_cast<uint32_t>(data[3]) << 24);
    FUZZ_CHECK(ReadMusicSwitch() == expected);
    return 0;
}
