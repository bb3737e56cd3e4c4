#pragma once

#include "app/Game.h"

class GameSharedData;

// This game on the engine: its shared data with the game font, and its scene table.
class TandovalGame : public Game
{
public:
    int CreateSharedData() override;
    int RegisterScenes(int) override;

    GameSharedData* GetGameSharedData() const;
};
