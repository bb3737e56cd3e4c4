#pragma once

#include "app/Scene.h"
#include "assets/Sprite.h"

#include <cstdint>
#include <memory>

// The title: the items of "data\Title.spr" played one after the other, or cut short by Return; then the
// main menu, or the profile selection while no player has a profile yet.
class TitleScene : public Scene
{
public:
    int Enter() override;
    int Leave() override;
    int Update(float step, int paused) override;
    int Render() override;

    float elapsed = 0.0f;
    int32_t done = 0;
    std::unique_ptr<Sprite> sprite; // loaded again at every entry
    int32_t pictureIndex = 0;
};
