#pragma once

#include "core/SortedTable.h"

#include <cstdint>

class Scene;
class SceneObserver;

// Keeps every scene under its key, runs the current one and performs the switches scenes ask for.
class SceneManager
{
public:
    SceneManager();
    virtual ~SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    virtual void Reset();
    virtual void DeleteScenes();
    // 0 ends the program (no current scene, or a switch to a key nobody registered).
    virtual int Update(float step, int paused);
    virtual int Render();

    // Takes ownership; a null scene or a key already present is refused (and the scene deleted).
    int AddScene(Scene* scene);
    Scene* FindScene(const String& key) const;
    // The direct switch used once by scene registration: the previous scene does not leave.
    void SwitchTo(const String& key);

    Scene* Current() const { return current; }
    int SceneCount() const { return scenes.Count(); }
    const String& SceneKeyAt(int index) const { return scenes.KeyAt(index); }

    // Told of every entry from now on; null stops it. Not owned.
    void SetObserver(SceneObserver* sceneObserver) { observer = sceneObserver; }

protected:
    // Runs just before every scene's Enter.
    virtual void PrepareEntry() {}

private:
    void EnterCurrent();

    SortedTable<Scene*> scenes;
    Scene* current = nullptr;
    int32_t enterPending = 1;
    uint32_t creationTick = 0;
    SceneObserver* observer = nullptr;
};
