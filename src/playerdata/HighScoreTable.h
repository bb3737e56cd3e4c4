#pragma once

#include "core/Array.h"
#include "core/String.h"

#include <cstdint>

// One mode's high-score list, best first. Its length comes from "data\hscore.dat" (five places in the
// built-in lists) and never changes when a score is entered.
class HighScoreTable
{
public:
    int32_t Count() const { return scores.Count(); }
    const String& Name(int32_t index) const { return names[index]; }
    int32_t Score(int32_t index) const { return scores[index]; }

    void Append(const String& name, int32_t score);
    // The score goes above the first entry that is strictly lower and the last entry drops out, so an equal
    // score stays below the older one; a score that beats no entry changes nothing.
    void Insert(const String& name, int32_t score);
    void Clear();

private:
    Array<String> names;
    Array<int32_t> scores;
};

// Both lists, as "data\hscore.dat" holds them: story first, then time attack. 1 when the file was opened.
int LoadHighScores(HighScoreTable& story, HighScoreTable& timeAttack);
// The built-in lists, used when there is no file yet.
void DefaultHighScores(HighScoreTable& story, HighScoreTable& timeAttack);
// 1 when both lists were saved.
int SaveHighScores(const HighScoreTable& story, const HighScoreTable& timeAttack);
// Enters a score into the list of mode 0 (story) or 1 (time attack); any other mode changes nothing.
void InsertHighScore(HighScoreTable& story, HighScoreTable& timeAttack, int32_t mode, const String& name,
                     int32_t score);
