/*
 * Counts what happens in a run by comparing the play scene with what was remembered from the frame
 * before. SceneEntered notes that the play scene was entered, and the next Observe with a scene
 * uses that note up to count a new or continued game. On other frames Observe counts changes of
 * state, then has Anomaly check the values against their limits. The remembered state and score
 * are updated last, because both steps need the old ones.
 */
#include "PlayCounters.h"

#include "play/PlayScene.h"

void PlayCounters::SceneEntered(const std::string& key)
{
    if (key == "STD_GAMEPLAY")
        playEntered = true;
    // Only credits entered directly after the play scene count, so lastKey must still hold the
    // previous scene here.
    if (key == "SCENE_CREDIT" && lastKey == "STD_GAMEPLAY")
        ++completed;
    lastKey = key;
}

std::string PlayCounters::Observe(const PlayScene* play)
{
    if (!play)
    {
        // Forgetting the state keeps a clearing that was left midway from counting as a run later.
        lastState = -1;
        return std::string();
    }
    const int32_t state = play->GetPuzzle().State();
    if (playEntered)
    {
        // Taking the entry score first keeps a new game with a lower score from being reported as
        // a score that went down.
        lastScore = play->GetPuzzle().Score();
        // A saved game comes back paused; a new one (or a continue file that would not open) starts with
        // its intro.
        ++(state == StatePaused ? continued : games);
        playEntered = false;
    }
    else if (state != lastState)
    {
        // A run has scored when its cells have been refilled: the clearing is over.
        if (lastState == StateClearing)
            ++runs;
        // The same change can count twice: going from clearing straight to running with a combo of
        // 2 adds one to runs and one to chained.
        if (state == StateRunning && play->GetPuzzle().Combo() >= 2)
            ++chained;
        if (state == StateLevelClear)
            ++levels;
        if (state == StateGameOver)
            ++(play->GetPuzzle().TimeLeft() <= 0 ? lostByTime : lostNoMoves);
    }
    std::string anomaly = Anomaly(*play);
    // This counts frames, not causes: a bad value that lasts ten frames adds ten.
    if (!anomaly.empty())
        ++anomalies;
    lastState = state;
    lastScore = play->GetPuzzle().Score();
    return anomaly;
}

// Each check runs only while found is empty, so the first problem is the one told. The order
// matters too: the level is checked before GoalsFor is asked about it.
std::string PlayCounters::Anomaly(const PlayScene& play) const
{
    const auto outside = [](const char* name, int32_t value, int32_t low, int32_t high)
    {
        return value < low || value > high
                   ? std::string(name) + " " + std::to_string(value) + " is outside " + std::to_string(low) +
                         ".." + std::to_string(high)
                   : std::string();
    };
    // Clearing the last level sets up one more just before the game leaves for the credits.
    const int32_t lastLevel = play.nextKey.IsEmpty() ? LAST_LEVEL : LAST_LEVEL + 1;
    std::string found = outside("state", play.GetPuzzle().State(), StateIntro, StateGameOver);
    if (found.empty())
        found = outside("level", play.GetPuzzle().Level(), 1, lastLevel);
    if (found.empty())
        found = outside("timeLeft", play.GetPuzzle().TimeLeft(), 0, FULL_TIME);
    if (found.empty())
        found =
            outside("goalsLeft", play.GetPuzzle().GoalsLeft(), 0, Puzzle::GoalsFor(play.GetPuzzle().Level()));
    if (found.empty() && play.GetPuzzle().DisplayedScore() > play.GetPuzzle().Score())
        found = "displayedScore " + std::to_string(play.GetPuzzle().DisplayedScore()) + " is above score " +
                std::to_string(play.GetPuzzle().Score());
    if (found.empty() && play.GetPuzzle().Score() < lastScore)
        found = "score went down from " + std::to_string(lastScore) + " to " +
                std::to_string(play.GetPuzzle().Score());
    for (int32_t index = 0; index < BOARD_CELLS && found.empty(); ++index)
    {
        const Cell& cell = play.GetPuzzle().GetBoard()[index];
        // Cells are numbered column by column, so the quotient by BOARD_ROWS is the column and the
        // remainder the row in the message.
        if (cell.kind < 0 || cell.kind >= BLOCK_KIND_COUNT || cell.rotation < 0 || cell.rotation > 3 ||
            cell.mark < MarkUnlit || cell.mark > MarkClaimed || cell.item < ItemNone || cell.item > ItemBomb)
            found = "cell " + std::to_string(index / BOARD_ROWS) + "," + std::to_string(index % BOARD_ROWS) +
                    " holds kind " + std::to_string(cell.kind) + " rotation " +
                    std::to_string(cell.rotation) + " mark " + std::to_string(cell.mark) + " item " +
                    std::to_string(cell.item);
    }
    return found;
}

std::string PlayCounters::Report() const
{
    return "games=" + std::to_string(games) + " continued=" + std::to_string(continued) +
           " levels=" + std::to_string(levels) + " runs=" + std::to_string(runs) +
           " chained=" + std::to_string(chained) + " lost-by-time=" + std::to_string(lostByTime) +
           " lost-no-moves=" + std::to_string(lostNoMoves) + " completed=" + std::to_string(completed) +
           " messageboxes=" + std::to_string(messageBoxes) + " anomalies=" + std::to_string(anomalies);
}
