#pragma once

class Scene;

// Told of every scene the manager enters, in order; a scripted run prints them.
class SceneObserver
{
public:
    virtual ~SceneObserver() = default;
    virtual void SceneEntered(const Scene& scene) = 0;
};
