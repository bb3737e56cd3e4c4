#pragma once

#include <cstdint>
#include <string>

class PlayScene;

// What a scripted run has played so far, seen from outside the game: games begun and continued, levels
// cleared, runs scored and chained (the chain brings fever on), how games were lost or won, and message boxes
// shown. The runner tells it of every scene entry and shows it the play scene after every frame.
class PlayCounters
{
public:
    void SceneEntered(const std::string& key);
    // The play scene after a frame, or null when another scene is current.
    void Observe(const PlayScene* play);
    void MessageBoxShown() { ++messageBoxes; }
    // "games=G continued=C levels=L runs=R chained=H lost-by-time=T lost-no-moves=N completed=W
    // messageboxes=M"
    std::string Report() const;

    int32_t games = 0;
    int32_t continued = 0;
    int32_t levels = 0;
    int32_t runs = 0;
    // Runs that started at once after the one before: a combo of 2 or more, played in fever.
    int32_t chained = 0;
    int32_t lostByTime = 0;
    int32_t lostNoMoves = 0;
    // Games that went from the play scene into the credits: the last level was cleared.
    int32_t completed = 0;
    int32_t messageBoxes = 0;

private:
    std::string lastKey;
    // The play scene was entered and has not been looked at since.
    bool playEntered = false;
    int32_t lastState = -1;
};
