#include "play/SharedRecords.h"

#include "app/GameSharedData.h"

int SharedRecords::UpdateProfileRecords(int32_t mode, const GameResults& results, int32_t allLevelsFinished)
{
    // Without a player there are no records to keep, and none are lost.
    if (!shared || shared->playerName.IsEmpty())
        return 1;
    return RecordGame(shared->playerName, mode, results, allLevelsFinished);
}

void SharedRecords::PostScore(int32_t score)
{
    if (!shared)
        return;
    shared->lastScore = score;
    shared->newScorePending = 1;
}
