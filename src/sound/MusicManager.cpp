#include "sound/MusicManager.h"

#include "core/Log.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <cstdio>
#include <dlfcn.h>
#include <string>

namespace
{
constexpr int Frequency = 44100;
constexpr int OutputChannels = 2;
// About 23 ms at 44.1 kHz: clicks follow the click without a noticeable delay.
constexpr int ChunkSamples = 1024;
// Music and effects are each made to come near full scale; at half volume two of them at their peaks still
// add up to less than it, so the mix has headroom instead of clipping.
constexpr int ChannelVolume = MIX_MAX_VOLUME / 2;

// ALSA writes every failed look for a device to stderr itself, eight lines where there is none. While the
// device is opened its messages go nowhere; the game says in one line what became of the sound.
class QuietAlsa
{
public:
    QuietAlsa()
    {
        // ALSA is Linux's; elsewhere (the browser build, which has no shared libraries to open) there is
        // nothing to quiet.
#ifdef __linux__
        library = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
#endif
        if (library)
            setHandler = reinterpret_cast<SetHandler>(dlsym(library, "snd_lib_error_set_handler"));
        if (setHandler)
            setHandler(Silent);
    }
    ~QuietAlsa()
    {
        // Back to ALSA's own messages for whatever goes wrong later.
        if (setHandler)
            setHandler(nullptr);
        if (library)
            dlclose(library);
    }
    QuietAlsa(const QuietAlsa&) = delete;
    QuietAlsa& operator=(const QuietAlsa&) = delete;

private:
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);

    static void Silent(const char*, int, const char*, int, const char*, ...) {}

    void* library = nullptr;
    SetHandler setHandler = nullptr;
};

int SoundIsOff()
{
    const std::string line =
        std::string("Sound is off: no audio device could be opened (") + SDL_GetError() + ")";
    std::fprintf(stderr, "Tandoval: %s\n", line.c_str());
    WriteLog(line.c_str());
    return 0;
}
} // namespace

MusicManager::~MusicManager()
{
    if (mixerOpen)
    {
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        Mix_CloseAudio();
        Mix_Quit();
    }
    if (audioStarted)
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int MusicManager::Open()
{
    const QuietAlsa quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return SoundIsOff();
    audioStarted = true;
    // MIDI is optional: without a synthesiser only MIDI clips stay empty.
    Mix_Init(MIX_INIT_MID);
    if (Mix_OpenAudio(Frequency, MIX_DEFAULT_FORMAT, OutputChannels, ChunkSamples) != 0)
    {
        Mix_Quit();
        return SoundIsOff();
    }
    mixerOpen = true;
    if (Mix_AllocateChannels(Channels) != Channels)
        return 0;
    Mix_Volume(-1, ChannelVolume);
    return 1;
}
