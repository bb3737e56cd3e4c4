/*
 * Plays a sound file by one of two SDL_mixer routes: Load sets either chunk or music, and the
 * other methods branch on chunk. A chunk is found again by scanning the mixer's channels for it,
 * while a MIDI segment knows the music stream is its own because the manager names it as the
 * owner.
 */
#include "sound/MusicSegment.h"

#include "platform/GameFiles.h"
#include "sound/MusicManager.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

namespace
{
// What a failed start reports: the negative failure code the callers test for.
constexpr int PlayFailed = -1;
} // namespace

MusicSegment::MusicSegment(MusicManager& manager, Mix_Chunk* chunk, _Mix_Music* music)
    : manager(manager), chunk(chunk), music(music)
{
}

std::unique_ptr<MusicSegment> MusicSegment::Load(MusicManager& manager, const char* gamePath, bool isMidi)
{
    FILE* file = GameFiles::Open(gamePath, "rb");
    if (!file)
        return nullptr;
    // SDL_TRUE makes the stream close the file with itself; only when no stream was made must the
    // file be closed by hand.
    SDL_RWops* source = SDL_RWFromFP(file, SDL_TRUE);
    if (!source)
    {
        std::fclose(file);
        return nullptr;
    }
    // Both loaders take the source over, also when they fail; music keeps it open while it streams.
    if (isMidi)
    {
        Mix_Music* loaded = Mix_LoadMUSType_RW(source, MUS_MID, 1);
        if (!loaded)
            return nullptr;
        return std::unique_ptr<MusicSegment>(new MusicSegment(manager, nullptr, loaded));
    }
    Mix_Chunk* loaded = Mix_LoadWAV_RW(source, 1);
    if (!loaded)
        return nullptr;
    return std::unique_ptr<MusicSegment>(new MusicSegment(manager, loaded, nullptr));
}

MusicSegment::~MusicSegment()
{
    if (chunk)
        Mix_FreeChunk(chunk); // halts every channel still playing it
    if (music)
    {
        // Comes before the free, since it also clears the manager's pointer to this segment, which
        // would otherwise dangle.
        Stop();
        Mix_FreeMusic(music);
    }
}

int MusicSegment::Play(int loop)
{
    // The mixer answers with a channel number, such as 5, which becomes 0 here.
    if (chunk)
        return Mix_PlayChannel(-1, chunk, loop ? -1 : 0) >= 0 ? 0 : PlayFailed;
    if (Mix_PlayMusic(music, loop ? -1 : 0) != 0)
        return PlayFailed;
    manager.SetMusic(this);
    return 0;
}

void MusicSegment::Stop()
{
    if (chunk)
    {
        for (int channel = 0; channel < MusicManager::Channels; ++channel)
        {
            if (Mix_GetChunk(channel) == chunk)
                Mix_HaltChannel(channel);
        }
        return;
    }
    // A segment that lost the stream to a newer one must not halt that one's music.
    if (manager.Music() == this)
    {
        Mix_HaltMusic();
        manager.SetMusic(nullptr);
    }
}

int MusicSegment::IsPlaying() const
{
    if (chunk)
    {
        for (int channel = 0; channel < MusicManager::Channels; ++channel)
        {
            // A channel still names its last chunk after it has finished, so both tests are
            // needed.
            if (Mix_Playing(channel) && Mix_GetChunk(channel) == chunk)
                return 1;
        }
        return 0;
    }
    return manager.Music() == this && Mix_PlayingMusic() ? 1 : 0;
}
