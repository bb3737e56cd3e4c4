#include "PlayCounters.h"
#include "play/PlayScene.h"

#include <gtest/gtest.h>

namespace
{
// Shows the counters the play scene in each of `states`, one frame each.
void Frames(PlayCounters& counters, PlayScene& scene, std::initializer_list<int32_t> states)
{
    for (const int32_t state : states)
    {
        scene.state = state;
        counters.Observe(&scene);
    }
}
} // namespace

TEST(PlayCounters, CountsGamesRunsLevelsAndEndsFromWhatTheSceneShowsFrameByFrame)
{
    PlayCounters counters;
    PlayScene scene;
    scene.timeLeft = 50;

    counters.SceneEntered("STD_GAMEPLAY");
    // A run takes several frames in each state; one that is still clearing has not scored yet.
    Frames(counters, scene,
           {StateIntro, StateIntro, StatePlaying, StateRunning, StateRunning, StateClearing, StateClearing});
    EXPECT_EQ(counters.games, 1);
    EXPECT_EQ(counters.runs, 0);
    // Chained runs go from clearing to playing and at once on to running.
    Frames(counters, scene,
           {StatePlaying, StateRunning, StateClearing, StatePlaying, StateLevelClear, StateLevelClear,
            StateResult, StateNextLevel, StateIntro, StatePlaying, StateGameOver, StateGameOver});
    EXPECT_EQ(counters.runs, 2);
    EXPECT_EQ(counters.chained, 0) << "each run started with the combo at 1";
    EXPECT_EQ(counters.levels, 1);
    EXPECT_EQ(counters.lostNoMoves, 1);
    counters.SceneEntered("SCENE_HIGH_SCORE");
    counters.Observe(nullptr);

    // A saved game comes back paused; this one runs out of time.
    counters.SceneEntered("STD_GAMEPLAY");
    Frames(counters, scene, {StatePaused, StatePlaying});
    scene.timeLeft = 0;
    Frames(counters, scene, {StateGameOver});
    EXPECT_EQ(counters.continued, 1);
    EXPECT_EQ(counters.games, 1);
    EXPECT_EQ(counters.lostByTime, 1);

    // Left while clearing (saved from the pause menu): no run is counted on coming back.
    counters.SceneEntered("STD_GAMEPLAY");
    Frames(counters, scene, {StateIntro, StateClearing});
    counters.SceneEntered("SCENE_MAIN_MENU");
    counters.Observe(nullptr);
    counters.SceneEntered("STD_GAMEPLAY");
    Frames(counters, scene, {StatePlaying});
    EXPECT_EQ(counters.runs, 2);
    EXPECT_EQ(counters.games, 3);
}

TEST(PlayCounters, ChainedRunsAreThoseThatStartWithTheComboAtTwoOrMore)
{
    PlayCounters counters;
    PlayScene scene;
    counters.SceneEntered("STD_GAMEPLAY");
    const int32_t combos[] = {1, 2, 3, 1};
    for (const int32_t combo : combos)
    {
        scene.combo = combo;
        Frames(counters, scene, {StatePlaying, StateRunning, StateRunning, StateClearing});
    }
    EXPECT_EQ(counters.chained, 2);
    EXPECT_EQ(counters.runs, 3) << "the last run is still clearing";
}

TEST(PlayCounters, OnlyTheCreditsAfterAGameCountAsCompletedAndMessageBoxesAreCounted)
{
    PlayCounters counters;
    counters.SceneEntered("SCENE_MAIN_MENU");
    counters.SceneEntered("SCENE_CREDIT");
    counters.SceneEntered("SCENE_MAIN_MENU");
    counters.SceneEntered("STD_GAMEPLAY");
    counters.SceneEntered("SCENE_CREDIT");
    counters.MessageBoxShown();
    counters.MessageBoxShown();
    EXPECT_EQ(counters.Report(),
              "games=0 continued=0 levels=0 runs=0 chained=0 lost-by-time=0 lost-no-moves=0 completed=1 "
              "messageboxes=2");
}
