#pragma once

#include "app/SharedData.h"
#include "assets/Font.h"
#include "core/String.h"
#include "sound/SoundClip.h"

#include <cstdint>

// The values this game's scenes pass to each other, beside the engine's shared data: the game font, the
// click sound and the music, the player, the mode and score of the game just played, the menu page.
class GameSharedData : public SharedData
{
public:
    // Reads the current player's name from "profile\nplay.dat".
    GameSharedData();
    // Writes the player's name back, so every orderly exit remembers who played.
    ~GameSharedData() override;

    String aboutText;
    String helpText;
    Font gameFont;
    SoundClip clickSound;
    SoundClip music;
    int32_t lastScore = 50000;
    // 0 story ("MODE1"), 1 time attack ("MODE2").
    int32_t gameMode = 0;
    int32_t newScorePending = 1;
    int32_t resumeSavedGame = 1;
    String playerName;
    // 1: the first page of main-menu buttons, with the modes of play.
    int32_t menuPage = 1;
};
