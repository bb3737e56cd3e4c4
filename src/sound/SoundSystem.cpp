#include "sound/SoundSystem.h"

#include "sound/MusicManager.h"
#include "sound/SoundClip.h"

SoundSystem::SoundSystem() = default;

SoundSystem::~SoundSystem() = default;

SoundSystem& SoundSystem::Instance()
{
    // Never destroyed: a clip held by a static object leaves the list during static destruction, whatever
    // order the objects of the other files go in.
    static SoundSystem* const system = new SoundSystem();
    return *system;
}

int SoundSystem::Start()
{
    if (ready)
        return 0;
    manager = std::make_unique<MusicManager>();
    if (!manager->Open())
    {
        manager.reset();
        return 0;
    }
    ready = 1;
    return 1;
}

int SoundSystem::Stop()
{
    if (!ready)
        return 0;
    for (int i = clips.Count() - 1; i >= 0; --i)
    {
        clips[i]->Unload();
        clips.RemoveAt(i);
    }
    manager.reset();
    ready = 0;
    return 1;
}

void SoundSystem::Enrol(SoundClip* clip)
{
    clips.Append(clip);
}

void SoundSystem::Leave(SoundClip* clip)
{
    for (int i = clips.Count() - 1; i >= 0; --i)
    {
        if (clips[i] == clip)
            clips.RemoveAt(i);
    }
}

int StartSound()
{
    return SoundSystem::Instance().Start();
}

int StopSound()
{
    return SoundSystem::Instance().Stop();
}
