#include "sound/MusicSwitch.h"

#include "core/FileReadStream.h"
#include "core/Log.h"

int32_t ReadMusicSwitch()
{
    FileReadStream stream("Data\\Sound.dat", FileReadStream::DEFAULT_BUFFER_SIZE);
    if (!stream.IsOpen())
        return 1;
    unsigned char bytes[4] = {};
    // A partial read would mix the default with stray bytes; a short file is refused whole.
    if (stream.Read(bytes, 4) != 4)
    {
        WriteLog("Invalid file in ReadMusicSwitch:Data\\Sound.dat");
        return 1;
    }
    return static_cast<int32_t>(static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
                                static_cast<uint32_t>(bytes[2]) << 16 |
                                static_cast<uint32_t>(bytes[3]) << 24);
}
