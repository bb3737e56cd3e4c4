#pragma once

#include "assets/SpriteCollection.h"
#include "scenes/MenuScene.h"

#include <cstdint>

// Three animated lessons, one page each: the pages turn by themselves when their animation ends or by
// NEXT, BACK steps back, and the page after the last starts the puzzle play.
class HowToPlayScene : public MenuScene
{
public:
    static constexpr int32_t BACK_ID = 0x10001;
    static constexpr int32_t NEXT_ID = 0x10002;
    static constexpr int32_t PAGE_COUNT = 3;

    int Enter() override;
    int Leave() override;
    // The scene's frame steps; the form's steps of the same names stay beside them.
    using Form::Render;
    using Form::Update;
    int Update(float step, int paused) override;
    int Render() override;
    int OnEvent(int32_t controlId, int code, int px, int py) override;
    void DescribeState(StateFields& fields) const override;

    int32_t page = 0;
    float pageTime = 0.0f;

private:
    const SpriteItem* PageAnimation() const;
    // Shows that page from its start (the first is as far back as it goes); past the last, the play begins.
    void TurnTo(int32_t target);

    // The page the player looked at when BACK or NEXT was last pressed.
    int32_t pressedPage = 0;
    // The page shown turned by itself (not by a click).
    int32_t turnedByItself = 0;
    LayoutRef<SpriteCollection> lessons;
    LayoutRef<SpriteCollection> cursors;
};
