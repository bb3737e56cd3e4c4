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
    // The play scene after a frame, or null when another scene is current. An anomaly is counted and told,
    // or the result is empty.
    std::string Observe(const PlayScene* play);
    // What is wrong with the scene's state, or empty: a state, level, time, goal count or cell value out of
    // its range, a shown score above the score, or a score that went down during a game.
    std::string Anomaly(const PlayScene& play) const;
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
    int32_t anomalies = 0;

private:
    std::string lastKey;
    // The play scene was entered and has not been looked at since.
    bool playEntered = false;
    int32_t lastState = -1;
    // The score of the game at the last frame; a game starts from the score it enters with.
    int32_t lastScore = 0;
};
