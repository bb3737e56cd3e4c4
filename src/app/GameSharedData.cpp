#include "app/GameSharedData.h"

#include "playerdata/ProfileFolder.h"

GameSharedData::GameSharedData()
{
    LoadCurrentPlayer(playerName);
}

GameSharedData::~GameSharedData()
{
    // The scenes may still use the clips and fonts below while they are deleted.
    DeleteScenes();
    SaveCurrentPlayer(playerName);
}
