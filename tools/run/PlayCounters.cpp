#include "PlayCounters.h"

#include "play/PlayScene.h"

void PlayCounters::SceneEntered(const std::string& key)
{
    if (key == "STD_GAMEPLAY")
        playEntered = true;
    if (key == "SCENE_CREDIT" && lastKey == "STD_GAMEPLAY")
        ++completed;
    lastKey = key;
}

void PlayCounters::Observe(const PlayScene* play)
{
    if (!play)
    {
        lastState = -1;
        return;
    }
    const int32_t state = play->state;
    if (playEntered)
    {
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
        if (state == StateRunning && play->combo >= 2)
            ++chained;
        if (state == StateLevelClear)
            ++levels;
        if (state == StateGameOver)
            ++(play->timeLeft <= 0 ? lostByTime : lostNoMoves);
    }
    lastState = state;
}

std::string PlayCounters::Report() const
{
    return "games=" + std::to_string(games) + " continued=" + std::to_string(continued) +
           " levels=" + std::to_string(levels) + " runs=" + std::to_string(runs) +
           " chained=" + std::to_string(chained) + " lost-by-time=" + std::to_string(lostByTime) +
           " lost-no-moves=" + std::to_string(lostNoMoves) + " completed=" + std::to_string(completed) +
           " messageboxes=" + std::to_string(messageBoxes);
}
