#pragma once

#include "core/String.h"

#include <memory>

class MusicSegment;

// One playable sound: a WAV (or MIDI) file loaded into the mixer, played once or looped. Every clip
// enrols in the sound system for its whole life, so that the system can unload it before it shuts down.
class SoundClip
{
public:
    SoundClip();
    ~SoundClip();
    SoundClip(const SoundClip&) = delete;
    SoundClip& operator=(const SoundClip&) = delete;

    // 1 when the file was loaded; a name ending in "mid" or "rmi" (any case) is MIDI. A file that cannot
    // be loaded leaves the clip empty.
    int Load(const String& name);
    // Non-negative on success: 0 when it started, 1 for an empty clip (which plays nothing), and 0 when
    // the system is not ready (silence is not an error).
    int Play(int loop);
    // 0 once stopped (the mixer's success code); without a loaded file, the ready flag.
    int Stop();
    int IsPlaying() const;
    // 0 when nothing was loaded.
    int Unload();

private:
    std::unique_ptr<MusicSegment> segment;
    int isMidi = 0;
    int loaded = 0;
};
