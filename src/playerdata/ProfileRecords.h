#pragma once

#include "core/String.h"

#include <cstdint>

// One mode's best results, in the order of their fields in "profile.dat". Integers keep the highest value
// ever reached; the best time keeps the shortest finished game (NO_TIME while there is none).
struct ModeRecords
{
    static constexpr float NO_TIME = 9999.0f;

    int32_t bestCombo = 0;
    int32_t bestChain = 0;
    int32_t coins100 = 0;
    int32_t coins200 = 0;
    int32_t timeBonuses = 0;
    int32_t bombs = 0;
    float bestTime = NO_TIME;
    int32_t bestScore = 0;
};

// What a game hands to the records when it ends or is saved. Item totals in the order Coin100, Coin200,
// TimeBonus, Bomb.
struct GameResults
{
    int32_t bestCombo = 0;
    int32_t bestChain = 0;
    int32_t itemTotals[4] = {};
    int32_t score = 0;
    float totalTime = 0.0f;
};

// A player's records of both modes: "profile.dat" in his folder, 64 bytes, the story block first.
// A new value is cleared.
class ProfileRecords
{
public:
    static constexpr int32_t MODE_STORY = 0;
    static constexpr int32_t MODE_TIME_ATTACK = 1;

    void Clear();

    ModeRecords modes[2];
};

// Merges the player's "profile.dat" into the records; 1 when the file was opened, else the records stay.
int MergeRecordsFromFile(ProfileRecords& records, const String& playerName);

// Merges the results of the game just ended into the block of its mode (the best time only when every level
// was finished) and saves both blocks; 1 when saved. Any other mode changes no block.
int SaveRecords(ProfileRecords& records, const String& playerName, int32_t mode, const GameResults& results,
                int allLevelsFinished);

// The whole update at the end of a game or when it is saved: the records in the file, merged with the
// game's results, written back. 1 when saved.
int RecordGame(const String& playerName, int32_t mode, const GameResults& results, int allLevelsFinished);
