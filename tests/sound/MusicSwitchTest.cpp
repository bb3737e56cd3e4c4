#include "sound/MusicSwitch.h"

#include "support/TempGameFolder.h"

#include <gtest/gtest.h>

#include <string>

TEST(MusicSwitch, ReadsTheSwitchFromSoundDat)
{
    struct Case
    {
        const char* file; // null: no file
        std::string bytes;
        int32_t value;
    };
    const Case cases[] = {
        {nullptr, "", 1},                                  // missing: music on
        {"Data/Sound.dat", std::string("\0\0\0\0", 4), 0}, // music off
        {"Data/Sound.dat", std::string("\x05\0\0\0", 4), 5},
        {"data/SOUND.DAT", std::string("\0\0\0\0", 4), 0},             // found whatever its case
        {"Data/Sound.dat", std::string("\0\0", 2), 1},                 // too short: refused, music on
        {"Data/Sound.dat", "", 1},                                     // empty
        {"Data/Sound.dat", std::string("\0\0\0\x80zz", 6), INT32_MIN}, // only the first four bytes count
    };
    for (const Case& c : cases)
    {
        TempGameFolder folder;
        if (c.file)
            folder.WriteFile(c.file, c.bytes);
        EXPECT_EQ(ReadMusicSwitch(), c.value) << (c.file ? c.file : "(none)") << " " << c.bytes.size();
    }
}
