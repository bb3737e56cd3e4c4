#include "play/SharedRecords.h"

#include "app/GameSharedData.h"

void SharedRecords::UpdateProfileRecords(int32_t mode, const GameResults& results, int32_t allLevelsFinished)
{
    if (shared)
        RecordGame(shared->playerName, mode, results, allLevelsFinished);
}

void SharedRecords::PostScore(int32_t score)
{
    if (!shared)
        return;
    shared->lastScore = score;
    shared->newScorePending = 1;
}
