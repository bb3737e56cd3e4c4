/*
 * Gives scenes their defaults: no switch requested, no owner, and optional hooks that do nothing.
 */
#include "app/Scene.h"

int Scene::Init()
{
    nextKey.Clear();
    owner = nullptr;
    return 1;
}

void Scene::LoadingProgress(float) {}

void Scene::ListClickTargets(Array<ClickTarget>&) const {}

void Scene::DescribeState(StateFields&) const {}
