#pragma once

// Told how far a long load has come, so that a loading screen can draw its bar (the loading scene is one).
class LoadingListener
{
public:
    virtual ~LoadingListener() = default;
    virtual void LoadingProgress(float fraction) = 0;
};
