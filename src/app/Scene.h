#pragma once

#include "app/ClickTarget.h"
#include "assets/LoadingListener.h"
#include "core/Array.h"
#include "core/String.h"

class SceneManager;
class StateFields;

// One screen of the game. A scene asks for a switch by setting its next key; the manager performs it at
// the start of the next update (the old scene leaves, the new one enters).
class Scene : public LoadingListener
{
public:
    Scene() { Init(); }
    ~Scene() override = default;
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    virtual int Init();
    virtual int Enter() = 0;
    virtual int Leave() = 0;
    // 0 ends the program.
    virtual int Update(float step, int paused) = 0;
    virtual int Render() = 0;
    virtual void AfterRender() {}
    // Called by the picture cache on the scene registered as its progress listener.
    void LoadingProgress(float fraction) override;

    // For scripted runs: the controls a click would reach now, and what the scene tells about its state.
    virtual void ListClickTargets(Array<ClickTarget>& targets) const;
    virtual void DescribeState(StateFields& fields) const;

    String key;
    String nextKey;
    float timeInScene = 0.0f;
    // The manager the scene was added to; scenes reach the shared data through it.
    SceneManager* owner = nullptr;
    template <typename T> T& Owner() const { return static_cast<T&>(*owner); }
};
