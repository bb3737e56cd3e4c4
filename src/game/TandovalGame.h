#pragma once

#include "app/Game.h"

#include <memory>

class GameSharedData;
class Toolkit;

// This game on the engine: its shared data with the game font and the GUI toolkit's fonts and frames, and
// its scene table.
class TandovalGame : public Game
{
public:
    TandovalGame();
    ~TandovalGame() override;

    int CreateSharedData() override;
    int RegisterScenes(int) override;

    GameSharedData* GetGameSharedData() const;

private:
    std::unique_ptr<Toolkit> toolkit;
};
