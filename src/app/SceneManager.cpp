/*
 * Keeps the scenes in a table by key and steps the current one. Update enters a newly chosen
 * scene, then follows nextKey requests through Leave and Enter until a scene asks for no more, and
 * only then lets time pass. The table owns the scenes; current only points at one of them, so it
 * is reset whenever they are deleted.
 */
#include "app/SceneManager.h"

#include "app/Scene.h"
#include "app/SceneObserver.h"
#include "core/Random.h"
#include "platform/Platform.h"

namespace
{
uint32_t CurrentTick()
{
    const Platform* platform = Platform::Current();
    return platform ? platform->Tick() : 0;
}
} // namespace

SceneManager::SceneManager() : creationTick(CurrentTick())
{
    Random::Seed(creationTick);
    Reset();
}

SceneManager::~SceneManager()
{
    DeleteScenes();
}

void SceneManager::Reset()
{
    current = nullptr;
    enterPending = 1;
}

void SceneManager::DeleteScenes()
{
    for (int i = 0; i < scenes.Count(); ++i)
        delete scenes.ValueAt(i);
    scenes.Clear();
    Reset();
}

int SceneManager::Update(float step, int paused)
{
    if (!current)
        return 0;
    if (enterPending)
    {
        EnterCurrent();
        enterPending = 0;
    }
    // A scene may ask for another switch already in its Enter, so follow the chain.
    String next = current->nextKey;
    bool switched = false;
    while (!next.IsEmpty())
    {
        // Cleared before leaving, or the scene would ask for the same switch again when it is next
        // entered.
        current->nextKey.Clear();
        current->Leave();
        current->timeInScene = 0.0f;
        current = FindScene(next);
        if (!current)
            return 0;
        EnterCurrent();
        next = current->nextKey;
        switched = true;
    }
    // The step was measured for the scene that left, so the new one starts with its time at zero.
    if (switched)
        step = 0.0f;
    if (!paused)
        current->timeInScene += step;
    return current->Update(step, paused) ? 1 : 0;
}

void SceneManager::EnterCurrent()
{
    current->timeInScene = 0.0f;
    if (observer)
        observer->SceneEntered(*current);
    PrepareEntry();
    current->Enter();
}

int SceneManager::Render()
{
    if (!current)
        return 0;
    // A pending switch is not a failure: the scene is left undrawn and success is reported.
    if (!current->nextKey.IsEmpty())
        return 1;
    return current->Render();
}

int SceneManager::AddScene(Scene* scene)
{
    if (!scene)
        return 0;
    if (!scenes.Add(scene->key, scene))
    {
        delete scene;
        return 0;
    }
    scene->owner = this;
    return 1;
}

Scene* SceneManager::FindScene(const String& key) const
{
    Scene* const* found = scenes.Find(key);
    return found ? *found : nullptr;
}

void SceneManager::SwitchTo(const String& key)
{
    if (Scene* scene = FindScene(key))
    {
        // An unknown key never gets here, so the current scene then stays as it was.
        current = scene;
        enterPending = 1;
    }
}
