#pragma once

#include "core/Array.h"

#include <memory>

class MusicManager;
class SoundClip;

// The one sound system of the process: the mixer, whether it plays, and every clip that exists, so that
// shutting down can unload them all before the device goes away.
class SoundSystem
{
public:
    static SoundSystem& Instance();

    ~SoundSystem();
    SoundSystem(const SoundSystem&) = delete;
    SoundSystem& operator=(const SoundSystem&) = delete;

    int Start();
    int Stop();
    // Play, Stop and IsPlaying do nothing while the system is not ready.
    int IsReady() const { return ready; }
    // Null when there is no mixer to load clips into.
    MusicManager* Manager() const { return manager.get(); }

    void Enrol(SoundClip* clip);
    // Removes every occurrence of the clip.
    void Leave(SoundClip* clip);

private:
    SoundSystem();

    std::unique_ptr<MusicManager> manager;
    int ready = 0;
    Array<SoundClip*> clips;
};

// 1 when the system was started now; 0 when it was already running or there is no audio device (the game
// then runs silent).
int StartSound();
// Unloads every clip and closes the mixer; 0 when it was not running.
int StopSound();
