#include "sound/MusicManager.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

namespace
{
constexpr int Frequency = 44100;
constexpr int OutputChannels = 2;
// About 23 ms at 44.1 kHz: clicks follow the click without a noticeable delay.
constexpr int ChunkSamples = 1024;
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
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return 0;
    audioStarted = true;
    // MIDI is optional: without a synthesiser only MIDI clips stay empty.
    Mix_Init(MIX_INIT_MID);
    if (Mix_OpenAudio(Frequency, MIX_DEFAULT_FORMAT, OutputChannels, ChunkSamples) != 0)
    {
        Mix_Quit();
        return 0;
    }
    mixerOpen = true;
    return Mix_AllocateChannels(Channels) == Channels ? 1 : 0;
}
