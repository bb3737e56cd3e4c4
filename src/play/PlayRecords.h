#pragma once

#include <cstdint>

// Where a game's results leave the play scene: the current player's records and the score that the
// high-score scene offers for its list.
class PlayRecords
{
public:
    struct GameRecord
    {
        int32_t mode = 0;
        int32_t bestCombo = 0;
        int32_t bestChain = 0;
        int32_t itemTotals[4] = {}; // Coin100, Coin200, TimeBonus, Bomb
        int32_t score = 0;
        float totalTime = 0.0f;
        int32_t allLevelsFinished = 0; // only then may the best completion time improve
    };

    virtual ~PlayRecords();
    // Merges the results into the current player's records and saves them.
    virtual void UpdateProfileRecords(const GameRecord& record) = 0;
    // The last score of the shared data, with its new-score-pending flag raised.
    virtual void PostScore(int32_t score) = 0;
};
