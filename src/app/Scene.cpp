#include "app/Scene.h"

int Scene::Init()
{
    nextKey.Clear();
    owner = nullptr;
    return 1;
}

int Scene::LoadingProgress(float)
{
    return 1;
}
