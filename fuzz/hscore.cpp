// "data\hscore.dat": both high-score lists, each a count and then name and score per entry. The count is
// never trusted; whatever the file holds, the lists stay within what it could describe, take a new score
// without changing length, and read back the same once saved.
#include "FuzzCheck.h"

#include "playerdata/HighScoreTable.h"
#include "support/TempGameFolder.h"

namespace
{
bool SameList(const HighScoreTable& a, const HighScoreTable& b)
{
    if (a.Count() != b.Count())
        return false;
    for (int32_t i = 0; i < a.Count(); ++i)
    {
        if (!(a.Name(i) == b.Name(i)) || a.Score(i) != b.Score(i))
            return false;
    }
    return true;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static TempGameFolder game;
    game.WriteFile("data/hscore.dat", FuzzBytes(data, size));

    HighScoreTable story;
    HighScoreTable timeAttack;
    FUZZ_CHECK(LoadHighScores(story, timeAttack) == 1);
    // Every entry takes at least one byte of the file.
    FUZZ_CHECK(static_cast<size_t>(story.Count()) + static_cast<size_t>(timeAttack.Count()) <= size);

    FUZZ_CHECK(SaveHighScores(story, timeAttack) == 1);
    HighScoreTable storyAgain;
    HighScoreTable timeAttackAgain;
    FUZZ_CHECK(LoadHighScores(storyAgain, timeAttackAgain) == 1);
    FUZZ_CHECK(SameList(storyAgain, story));
    FUZZ_CHECK(SameList(timeAttackAgain, timeAttack));

    const int32_t counts[] = {story.Count(), timeAttack.Count()};
    InsertHighScore(story, timeAttack, 0, "Fuzz", 15000);
    InsertHighScore(story, timeAttack, 1, "Fuzz", INT32_MAX);
    FUZZ_CHECK(story.Count() == counts[0] && timeAttack.Count() == counts[1]);
    return 0;
}
