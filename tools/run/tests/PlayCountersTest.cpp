/*
 * Counts games, runs, levels and losses by comparing the play scene's state from one frame to the
 * next, and checks the scene for values outside the rules. The tests announce a scene with
 * SceneEntered, then pass frames to Observe, with a null scene while something else is shown. The
 * counters keep the last state and score between those calls, so the order of calls decides what
 * is counted. Anomaly can also be asked directly about a single scene, without any frames before
 * it.
 */
#include "PlayCounters.h"
#include "play/PlayScene.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
// Shows the counters the play scene in each of `states`, one frame each.
void Frames(PlayCounters& counters, PlayScene& scene, std::initializer_list<int32_t> states)
{
    for (const int32_t state : states)
    {
        // The state is written straight into the snapshot, so no game step runs between frames and
        // the counters see exactly the listed states.
        scene.GetPuzzle().SetUp([&](PuzzleSnapshot& s) { s.state = state; });
        counters.Observe(&scene);
    }
}
} // namespace

TEST(PlayCounters, CountsGamesRunsLevelsAndEndsFromWhatTheSceneShowsFrameByFrame)
{
    PlayCounters counters;
    PlayScene scene;
    // Time left at the end is what makes the first game over below a loss for want of moves rather
    // than one by time.
    scene.GetPuzzle().SetUp([&](PuzzleSnapshot& s) { s.timeLeft = 50; });

    counters.SceneEntered("STD_GAMEPLAY");
    // A run takes several frames in each state; one that is still clearing has not scored yet.
    Frames(counters, scene,
           {StateIntro, StateIntro, StatePlaying, StateRunning, StateRunning, StateClearing, StateClearing});
    // The game is counted once although the intro lasts two frames. A run counts when clearing is
    // left, so there is none yet.
    EXPECT_EQ(counters.games, 1);
    EXPECT_EQ(counters.runs, 0);
    // Chained runs go from clearing to playing and at once on to running.
    Frames(counters, scene,
           {StatePlaying, StateRunning, StateClearing, StatePlaying, StateLevelClear, StateLevelClear,
            StateResult, StateNextLevel, StateIntro, StatePlaying, StateGameOver, StateGameOver});
    // The first run is counted at the opening StatePlaying of the second list, the other at the
    // StatePlaying after its StateClearing.
    EXPECT_EQ(counters.runs, 2);
    EXPECT_EQ(counters.chained, 0) << "each run started with the combo at 1";
    // StateLevelClear is shown for two frames but adds one level, and the two StateGameOver frames
    // likewise add one loss.
    EXPECT_EQ(counters.levels, 1);
    EXPECT_EQ(counters.lostNoMoves, 1);
    counters.SceneEntered("SCENE_HIGH_SCORE");
    // Outside the play scene there is nothing to look at, and a null scene must be accepted.
    counters.Observe(nullptr);

    // A saved game comes back paused; this one runs out of time.
    counters.SceneEntered("STD_GAMEPLAY");
    // The first state seen after the entry decides the kind of start: StatePaused adds to
    // continued and leaves games at 1.
    Frames(counters, scene, {StatePaused, StatePlaying});
    // Set before the game over frame, since the time shown in that frame tells the two kinds of
    // loss apart.
    scene.GetPuzzle().SetUp([&](PuzzleSnapshot& s) { s.timeLeft = 0; });
    Frames(counters, scene, {StateGameOver});
    EXPECT_EQ(counters.continued, 1);
    EXPECT_EQ(counters.games, 1);
    EXPECT_EQ(counters.lostByTime, 1);

    // Left while clearing (saved from the pause menu): no run is counted on coming back.
    counters.SceneEntered("STD_GAMEPLAY");
    // Starts the second game and leaves it with a run unfinished. Runs stay at 2 because clearing
    // has not ended.
    Frames(counters, scene, {StateIntro, StateClearing});
    counters.SceneEntered("SCENE_MAIN_MENU");
    counters.Observe(nullptr);
    counters.SceneEntered("STD_GAMEPLAY");
    // From clearing to playing would count a run within one visit. Here a scene change lies
    // between, so the old state must be forgotten, and the entry counts as the third game.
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
        // The combo is set before the four frames and stays the same through them, so it is
        // already in place when StateRunning is first seen.
        scene.GetPuzzle().SetUp([&](PuzzleSnapshot& s) { s.combo = combo; });
        Frames(counters, scene, {StatePlaying, StateRunning, StateRunning, StateClearing});
    }
    // The runs with combos 2 and 3 are chained. Each shows StateRunning twice but is counted at
    // the first of the two frames.
    EXPECT_EQ(counters.chained, 2);
    EXPECT_EQ(counters.runs, 3) << "the last run is still clearing";
}

TEST(PlayCounters, OnlyTheCreditsAfterAGameCountAsCompletedAndMessageBoxesAreCounted)
{
    PlayCounters counters;
    counters.SceneEntered("SCENE_MAIN_MENU");
    // Reached from the main menu, so it is no completed game. The second visit follows
    // STD_GAMEPLAY directly and gives completed=1.
    counters.SceneEntered("SCENE_CREDIT");
    counters.SceneEntered("SCENE_MAIN_MENU");
    counters.SceneEntered("STD_GAMEPLAY");
    counters.SceneEntered("SCENE_CREDIT");
    counters.MessageBoxShown();
    counters.MessageBoxShown();
    // The games stay at 0 although STD_GAMEPLAY was entered, because a game is counted from the
    // first observed frame and Observe is not called here.
    EXPECT_EQ(counters.Report(),
              "games=0 continued=0 levels=0 runs=0 chained=0 lost-by-time=0 lost-no-moves=0 completed=1 "
              "messageboxes=2 anomalies=0");
}

TEST(PlayCounters, AnomaliesAreStatesTheRulesNeverAllow)
{
    struct Case
    {
        // The exact text that Anomaly must return; an empty one means that the scene is allowed.
        const char* what;
        std::function<void(PlayScene&)> change;
    };
    const Case cases[] = {
        {"", [](PlayScene&) {}},
        {"",
         [](PlayScene& play) { play.GetPuzzle().SetUp([](PuzzleSnapshot& s) { s.level = LAST_LEVEL; }); }},
        {"level 26 is outside 1..25", [](PlayScene& play)
         { play.GetPuzzle().SetUp([](PuzzleSnapshot& s) { s.level = LAST_LEVEL + 1; }); }},
        {"", // the last level cleared: one more is set up as the game leaves for the credits
         [](PlayScene& play)
         {
             // Level 26 is an anomaly in the case before the last one, but not here: nextKey
             // already names the credits, so the level will not be played.
             play.GetPuzzle().SetupLevel(LAST_LEVEL + 1);
             play.nextKey = "SCENE_CREDIT";
         }},
        {"state 10 is outside 1..9", [](PlayScene& play)
         { play.GetPuzzle().SetUp([](PuzzleSnapshot& s) { s.state = StatePlayingStored; }); }},
        {"timeLeft -1 is outside 0..99",
         [](PlayScene& play) { play.GetPuzzle().SetUp([](PuzzleSnapshot& s) { s.timeLeft = -1; }); }},
        {"timeLeft 100 is outside 0..99",
         [](PlayScene& play) { play.GetPuzzle().SetUp([](PuzzleSnapshot& s) { s.timeLeft = 100; }); }},
        {"goalsLeft 6 is outside 0..5",
         [](PlayScene& play) { play.GetPuzzle().SetUp([](PuzzleSnapshot& s) { s.goalsLeft = 6; }); }},
        {"goalsLeft -1 is outside 0..5",
         [](PlayScene& play) { play.GetPuzzle().SetUp([](PuzzleSnapshot& s) { s.goalsLeft = -1; }); }},
        {"displayedScore 11 is above score 10",
         [](PlayScene& play)
         {
             // Both scores are set because the check compares them: the displayed one may lag
             // behind the real one but not pass it.
             play.GetPuzzle().SetUp(
                 [](PuzzleSnapshot& s)
                 {
                     s.score = 10;
                     s.displayedScore = 11;
                 });
         }},
        {"cell 7,5 holds kind 4 rotation 0 mark 0 item 0", [](PlayScene& play)
         { play.GetPuzzle().SetUp([](PuzzleSnapshot& s) { s.board.At(7, 5).kind = 4; }); }},
        {"cell 0,1 holds kind 0 rotation 0 mark 0 item 6", [](PlayScene& play)
         { play.GetPuzzle().SetUp([](PuzzleSnapshot& s) { s.board.At(0, 1).item = 6; }); }},
        {"cell 3,0 holds kind 0 rotation -1 mark 3 item 0",
         [](PlayScene& play)
         {
             // Two wrong fields in one cell give one message, which lists the cell's column and
             // row and then all four values.
             play.GetPuzzle().SetUp(
                 [](PuzzleSnapshot& s)
                 {
                     s.board.At(3, 0).rotation = -1;
                     s.board.At(3, 0).mark = 3;
                 });
         }},
    };
    for (const Case& c : cases)
    {
        PlayScene scene;
        // Level 1 gives a valid scene to spoil. Its five goals are also the upper bound named in
        // the goalsLeft messages.
        scene.GetPuzzle().SetupLevel(1);
        // Comes before the change, so that the case with a wrong state can overwrite it.
        scene.GetPuzzle().SetUp([&](PuzzleSnapshot& s) { s.state = StatePlaying; });
        c.change(scene);
        PlayCounters counters;
        EXPECT_EQ(counters.Anomaly(scene), c.what);
    }
}

TEST(PlayCounters, AScoreThatGoesDownDuringAGameIsAnAnomalyButANewGameStartsAfresh)
{
    PlayCounters counters;
    PlayScene scene;
    scene.GetPuzzle().SetupLevel(1);
    counters.SceneEntered("STD_GAMEPLAY");
    scene.GetPuzzle().SetUp(
        [&](PuzzleSnapshot& s)
        {
            s.state = StatePlaying;
            s.score = 500;
        });
    EXPECT_EQ(counters.Observe(&scene), "");
    scene.GetPuzzle().SetUp([&](PuzzleSnapshot& s) { s.score = 499; });
    // Observe hands back the text of the anomaly it found and also adds it to anomalies, which is
    // checked at the end.
    EXPECT_EQ(counters.Observe(&scene), "score went down from 500 to 499");
    // The second look compares 499 with 499, so the remembered score must move down with the shown
    // one even after an anomaly.
    EXPECT_EQ(counters.Observe(&scene), "") << "told once, at the frame it went down";

    counters.SceneEntered("SCENE_HIGH_SCORE");
    counters.Observe(nullptr);
    counters.SceneEntered("STD_GAMEPLAY");
    scene.GetPuzzle().SetUp(
        [&](PuzzleSnapshot& s)
        {
            s.state = StateIntro;
            // From 499 to 0 is a larger drop than before, yet it is no anomaly, because the scene
            // was left and entered again in between.
            s.score = 0;
        });
    EXPECT_EQ(counters.Observe(&scene), "");
    EXPECT_EQ(counters.anomalies, 1);
}
