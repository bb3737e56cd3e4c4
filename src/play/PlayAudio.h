#pragma once

#include <cstdint>

// The play scene's sounds, in the order they are loaded: the twelve of the game's rules, then the tick of
// the last seconds.
enum PlaySound : int32_t
{
    SoundRotate = 0,
    SoundTrain = 1,
    SoundCoin = 2,
    SoundPowerUp = 3,
    SoundBomb = 4,
    SoundStream = 5,
    SoundUpScore = 6,
    SoundWarp = 7,
    SoundButtonClick = 8,
    SoundCombo = 9,
    SoundClearLevel = 10,
    SoundGameOver = 11,
    SoundTick = 12,
};

// The play scene's seven music tracks, in the order they are loaded; the first is never chosen.
enum PlayTrack : int32_t
{
    TrackBgm1 = 0,
    TrackTheme1 = 1,
    TrackTheme2 = 2,
    TrackTheme3 = 3,
    TrackTheme1Again = 4,
    TrackTheme3Again = 5,
    TrackInfinity = 6,
};

// Everything the play rules play or stop. The rules themselves ask the music switch first; whatever
// reaches this interface is meant to be heard.
class PlayAudio
{
public:
    virtual ~PlayAudio();
    virtual void PlaySound(int32_t sound) = 0; // once, from its start
    virtual bool IsSoundPlaying(int32_t sound) const = 0;
    virtual void StopSound(int32_t sound) = 0;
    virtual void PlayTrack(int32_t track) = 0; // looping
    virtual bool IsTrackPlaying(int32_t track) const = 0;
    virtual void StopTracks() = 0;    // every play track
    virtual void StopMenuMusic() = 0; // the front-end music of the shared data
};
