#pragma once

#include "playerdata/ProfileRecords.h"

#include <cstdint>

// Where a game's results leave the play scene: the current player's records and the score that the
// high-score scene offers for its list.
class PlayRecords
{
public:
    virtual ~PlayRecords();
    // Merges the results into the current player's records of `mode` and saves them; the best completion time
    // may improve only when all levels were finished. 1 when they were saved.
    virtual int UpdateProfileRecords(int32_t mode, const GameResults& results, int32_t allLevelsFinished) = 0;
    // The last score of the shared data, with its new-score-pending flag raised.
    virtual void PostScore(int32_t score) = 0;
};
