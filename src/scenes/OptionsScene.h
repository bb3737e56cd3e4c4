#pragma once

#include "assets/SpriteCollection.h"
#include "scenes/MenuScene.h"

#include <cstdint>

// The music switch: ON and OFF take effect at once and last until the program ends; BACK returns to the
// main menu. The pressed picture over the chosen button shows the setting.
class OptionsScene : public MenuScene
{
public:
    static constexpr int32_t ON_ID = 0x10001;
    static constexpr int32_t OFF_ID = 0x10002;
    static constexpr int32_t BACK_ID = 0x10003;

    int Enter() override;
    int Leave() override;
    // The scene's frame steps; the form's steps of the same names stay beside them.
    using Form::Render;
    using Form::Update;
    int Update(float step, int paused) override;
    int Render() override;
    int OnEvent(int32_t controlId, int code, int px, int py) override;
    void DescribeState(StateFields& fields) const override;

private:
    void DrawStateMark() const;

    LayoutRef<SpriteCollection> options;
    LayoutRef<SpriteCollection> cursorSprites;
    const Sprite* fadeIn = nullptr;
    const Sprite* fadeOut = nullptr;
    const Sprite* background = nullptr;
    const Sprite* pressOn = nullptr;
    const Sprite* pressOff = nullptr;
    const Sprite* position = nullptr;
    const Sprite* cursor = nullptr;
};
