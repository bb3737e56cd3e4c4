#pragma once

#include "core/Point.h"
#include "core/Rect.h"

#include <cstdint>

class Gf2D;
class PlayAudio;
class SpriteItem;

// The scene's picture buttons.
enum PlayButtonIndex : int32_t
{
    ButtonPause = 0,
    ButtonBackToMainMenu = 1,
    ButtonBackToGame = 2,
    ButtonConfirmYes = 3,
    ButtonConfirmNo = 4,
    ButtonSaveYes = 5,
    ButtonSaveNo = 6,
    ButtonOk = 7,
    PLAY_BUTTON_COUNT = 8,
};

// The play scene's picture buttons: anims 0 (normal), 1 (hover) and 2 (pressed) of one sprite item, a hover
// and a click sound. The scene feeds it the mouse every update and asks whether it was clicked.
class PlayButton
{
public:
    // A null item is never hovered and draws nothing; a null audio keeps the button silent.
    void Setup(const SpriteItem* look, PlayAudio* sounds, int32_t hoverSound, int32_t clickSound);
    void Process(float step, const Point& mouse, int pressedEvent, int releasedEvent);
    void Draw(Gf2D& display) const;
    // The click since it was last reset; `reset` clears it.
    int Clicked(int reset);
    void SetPosition(const Point& where) { position = where; }
    const Point& Position() const { return position; }
    // The screen rectangle of the normal look now; 0 when it has none.
    int GetBounds(Rect& rect) const;

private:
    const SpriteItem* item = nullptr;
    PlayAudio* audio = nullptr;
    int32_t hoverSound = 0;
    int32_t clickSound = 0;
    float normalClock = 0.0f;
    float hoverClock = 0.0f;
    int clicked = 0;
    int hovered = 0;
    int held = 0;
    Point position;
};
