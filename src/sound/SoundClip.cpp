/*
 * Wraps a MusicSegment so that callers can play, stop and query a sound whether or not there is a
 * device. Load needs the manager of a started SoundSystem; the segment it makes refers to that
 * manager and so must be unloaded before the manager goes.
 */
#include "sound/SoundClip.h"

#include "core/Log.h"
#include "sound/MusicSegment.h"
#include "sound/SoundSystem.h"

namespace
{
bool IsMidiName(const String& name)
{
    String extension = name.Right(3);
    extension.ToLower();
    return extension == "mid" || extension == "rmi";
}
} // namespace

SoundClip::SoundClip()
{
    SoundSystem::Instance().Enrol(this);
}

SoundClip::~SoundClip()
{
    Unload();
    SoundSystem::Instance().Leave(this);
}

int SoundClip::Load(const String& name)
{
    // Comes before the checks, so even an empty name drops the previous sound.
    Unload();
    if (name.IsEmpty())
        return 0;
    isMidi = IsMidiName(name) ? 1 : 0;
    MusicManager* manager = SoundSystem::Instance().Manager();
    if (!manager)
        return 0;
    segment = MusicSegment::Load(*manager, name.CStr(), isMidi != 0);
    if (!segment)
    {
        WriteLog(String("Can't load sound in SoundClip::Load:") + name);
        return 0;
    }
    loaded = 1;
    return 1;
}

int SoundClip::Play(int loop)
{
    if (!SoundSystem::Instance().IsReady())
        return 0;
    if (!segment)
        return 1;
    return segment->Play(loop);
}

int SoundClip::Stop()
{
    const int ready = SoundSystem::Instance().IsReady();
    if (!ready || !segment)
        return ready;
    segment->Stop();
    return 0;
}

int SoundClip::IsPlaying() const
{
    if (!SoundSystem::Instance().IsReady() || !segment)
        return 0;
    return segment->IsPlaying();
}

int SoundClip::Unload()
{
    // A repeated call, such as the destructor's after SoundSystem::Stop, ends here.
    if (!loaded)
        return 0;
    loaded = 0;
    segment.reset();
    return 1;
}
