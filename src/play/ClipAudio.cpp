/*
 * Maps the play rules' sound and track numbers to sound clips, through two file tables and two
 * clip arrays that share the same indexes. Load fills the clips, and the play, stop and query
 * calls then reach one by its number. An index outside its table is ignored or answers false, so
 * callers need no test of their own.
 */
#include "play/ClipAudio.h"

namespace
{
// The position is the PlaySound number, so reordering a row changes which sound the rules hear.
constexpr const char* SOUND_FILES[PLAY_SOUND_COUNT] = {
    "DATA\\SOUND\\ROTATE.WAV",  "DATA\\SOUND\\TRAIN.WAV",      "DATA\\SOUND\\COIN.WAV",
    "DATA\\SOUND\\POWERUP.WAV", "DATA\\SOUND\\BOMB.WAV",       "DATA\\SOUND\\STREAM.WAV",
    "DATA\\SOUND\\UPSCORE.WAV", "DATA\\SOUND\\WARP.WAV",       "DATA\\SOUND\\BUTTONCLICK.WAV",
    "DATA\\SOUND\\COMBO.WAV",   "DATA\\SOUND\\CLEARLEVEL.WAV", "DATA\\SOUND\\GAMEOVER.WAV",
    "DATA\\SOUND\\TICK.WAV",
};

// Stages 3 and 4 reuse the first and third themes, each loaded a second time.
constexpr const char* TRACK_FILES[PLAY_TRACK_COUNT] = {
    "DATA\\MUSICS\\BGM1.WAV",     "DATA\\MUSICS\\THEME1.WAV", "DATA\\MUSICS\\THEME2.WAV",
    "DATA\\MUSICS\\THEME3.WAV",   "DATA\\MUSICS\\THEME1.WAV", "DATA\\MUSICS\\THEME3.WAV",
    "DATA\\MUSICS\\INFINITY.WAV",
};

constexpr int PLAY_ONCE = 0;
constexpr int LOOP = 1;

bool IsSound(int32_t sound)
{
    return sound >= 0 && sound < PLAY_SOUND_COUNT;
}

bool IsTrack(int32_t track)
{
    return track >= 0 && track < PLAY_TRACK_COUNT;
}
} // namespace

const char* ClipAudio::SoundFile(int32_t sound)
{
    return IsSound(sound) ? SOUND_FILES[sound] : nullptr;
}

const char* ClipAudio::TrackFile(int32_t track)
{
    return IsTrack(track) ? TRACK_FILES[track] : nullptr;
}

void ClipAudio::Load()
{
    // Both loops stay inside the tables, so no clip is given a null file name here.
    for (int32_t track = 0; track < PLAY_TRACK_COUNT; ++track)
        tracks[track].Load(TrackFile(track));
    for (int32_t sound = 0; sound < PLAY_SOUND_COUNT; ++sound)
        sounds[sound].Load(SoundFile(sound));
}

void ClipAudio::StopAll()
{
    // The front-end music keeps playing; only StopMenuMusic stops it.
    StopTracks();
    for (SoundClip& sound : sounds)
        sound.Stop();
}

void ClipAudio::PlaySound(int32_t sound)
{
    if (IsSound(sound))
        sounds[sound].Play(PLAY_ONCE);
}

bool ClipAudio::IsSoundPlaying(int32_t sound) const
{
    return IsSound(sound) && sounds[sound].IsPlaying();
}

void ClipAudio::StopSound(int32_t sound)
{
    if (IsSound(sound))
        sounds[sound].Stop();
}

void ClipAudio::PlayTrack(int32_t track)
{
    // A track already playing is not stopped, so changing music takes StopTracks first.
    if (IsTrack(track))
        tracks[track].Play(LOOP);
}

bool ClipAudio::IsTrackPlaying(int32_t track) const
{
    return IsTrack(track) && tracks[track].IsPlaying();
}

void ClipAudio::StopTracks()
{
    for (SoundClip& track : tracks)
        track.Stop();
}

void ClipAudio::StopMenuMusic()
{
    // Null until SetMenuMusic is called.
    if (menuMusic)
        menuMusic->Stop();
}
