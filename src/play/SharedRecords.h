#pragma once

#include "play/PlayRecords.h"

class GameSharedData;

// The game's records: the current player's "profile.dat", and the last score of the shared data that the
// high-score scene enters.
class SharedRecords : public PlayRecords
{
public:
    // Not owned; null keeps everything unrecorded.
    void SetShared(GameSharedData* sharedData) { shared = sharedData; }

    int UpdateProfileRecords(int32_t mode, const GameResults& results, int32_t allLevelsFinished) override;
    void PostScore(int32_t score) override;

private:
    GameSharedData* shared = nullptr;
};
