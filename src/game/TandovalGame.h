#pragma once

#include "app/Game.h"

#include <memory>

class GameSharedData;
class Scene;
class Toolkit;

// This game on the engine: its shared data with the game font and the GUI toolkit's fonts and frames, and
// its scene table.
class TandovalGame : public Game
{
public:
    TandovalGame();
    ~TandovalGame() override;

    int CheckData(std::string& message) override;
    int CreateSharedData() override;
    int RegisterScenes(int) override;

    GameSharedData* GetGameSharedData() const;

private:
    // The table takes the scene under its key.
    void AddScene(const char* key, std::unique_ptr<Scene> scene);

    // The controls' fonts and default frames, from set-up to the end.
    std::unique_ptr<Toolkit> toolkit;
};
