#pragma once

#include "play/PlayAudio.h"
#include "sound/SoundClip.h"

#include <cstdint>

constexpr int32_t PLAY_SOUND_COUNT = 13;
constexpr int32_t PLAY_TRACK_COUNT = 7;

// The play scene's sounds and music as sound clips, and the front-end music it silences.
class ClipAudio : public PlayAudio
{
public:
    // The twelve sounds and the seven tracks from their files, in order; a file that fails stays silent.
    void Load();
    // Every track and every sound.
    void StopAll();
    // The front-end music of the shared data; null for none.
    void SetMenuMusic(SoundClip* music) { menuMusic = music; }
    // The game file a sound or a track is loaded from; null outside the tables.
    static const char* SoundFile(int32_t sound);
    static const char* TrackFile(int32_t track);

    void PlaySound(int32_t sound) override;
    bool IsSoundPlaying(int32_t sound) const override;
    void StopSound(int32_t sound) override;
    void PlayTrack(int32_t track) override;
    bool IsTrackPlaying(int32_t track) const override;
    void StopTracks() override;
    void StopMenuMusic() override;

private:
    SoundClip sounds[PLAY_SOUND_COUNT];
    SoundClip tracks[PLAY_TRACK_COUNT];
    SoundClip* menuMusic = nullptr;
};
