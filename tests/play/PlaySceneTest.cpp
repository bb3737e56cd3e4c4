#include "PlayLooksFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace
{
using namespace LookAt;

constexpr int PAUSE_CENTRE_X = PAUSE_X + 20;
constexpr int PAUSE_CENTRE_Y = PAUSE_Y + 10;

int CellX(int32_t column)
{
    return ORIGIN_X + CELL_SIZE * column + CELL_SIZE / 2;
}

int CellY(int32_t row)
{
    return ORIGIN_Y + CELL_SIZE * row + CELL_SIZE / 2;
}

// Paused from Playing with the pause button, the pause menu shown.
void PausedWithMenu(PlayLooksFixture& f)
{
    f.PlayingAt(0, 2);
    f.Click(PAUSE_CENTRE_X, PAUSE_CENTRE_Y);
    ASSERT_EQ(f.scene.GetPuzzle().State(), StatePaused);
    f.Run(LookTime::PAUSE_MENU + 0.1f);
    ASSERT_TRUE(f.scene.ButtonShown(ButtonBackToGame));
}

std::vector<std::string> TargetNames(const PlayScene& scene)
{
    Array<ClickTarget> targets;
    scene.ListClickTargets(targets);
    std::vector<std::string> names;
    for (int32_t i = 0; i < targets.Count(); ++i)
        names.push_back(targets[i].name.CStr());
    return names;
}
} // namespace

TEST(PlayScene, ThePauseKeyPausesOnlyInPlayingAndOtherStatesDropTheirKeys)
{
    const int32_t states[] = {StatePlaying,  StatePlayingStored, StateIntro,  StatePaused,    StateRunning,
                              StateClearing, StateLevelClear,    StateResult, StateNextLevel, StateGameOver};
    for (const int32_t state : states)
    {
        SCOPED_TRACE("state " + std::to_string(state));
        PlayLooksFixture f;
        f.scene.GetPuzzle().SetUp([&](PuzzleSnapshot& s) { s.state = state; });
        for (int code = 0; code <= 4; ++code)
            f.KeyReleased(code);
        f.scene.PauseKey(f.input);
        const bool playing = state == StatePlaying || state == StatePlayingStored;
        EXPECT_EQ(f.scene.GetPuzzle().State(), playing ? StatePaused : state);
        EXPECT_EQ(f.input.releaseLatch[0], 0);
        for (int code = 1; code <= 3; ++code)
            EXPECT_EQ(f.input.releaseLatch[code], playing ? 1 : 0) << "code " << code;
        EXPECT_EQ(f.input.releaseLatch[4], 1) << "not the scene's key";
    }
}

TEST(PlayScene, APauseKeyReleasedDuringTheIntroIsNotKeptForThePlay)
{
    PlayLooksFixture f;
    ASSERT_EQ(f.scene.GetPuzzle().State(), StateIntro);
    f.KeyReleased(KeyCode::PhoneMinus);
    for (int frame = 0; frame < 60 && f.scene.GetPuzzle().State() == StateIntro; ++frame)
    {
        f.Update();
        f.Render();
    }
    ASSERT_EQ(f.scene.GetPuzzle().State(), StatePlaying);
    f.Run(0.5f);
    EXPECT_EQ(f.scene.GetPuzzle().State(), StatePlaying);

    f.KeyReleased(KeyCode::PhoneMinus);
    f.Update();
    EXPECT_EQ(f.scene.GetPuzzle().State(), StatePaused);
    EXPECT_EQ(f.scene.GetPuzzle().StateBeforePause(), StatePlaying);
}

TEST(PlayScene, ThePauseButtonPausesInPlayingOnly)
{
    PlayLooksFixture f;
    f.PlayingAt(0, 2);
    EXPECT_EQ(TargetNames(f.scene), std::vector<std::string>{"BUTTONMENU"});
    f.Click(PAUSE_CENTRE_X, PAUSE_CENTRE_Y);
    EXPECT_EQ(f.scene.GetPuzzle().State(), StatePaused);
    EXPECT_EQ(f.scene.GetPuzzle().StateBeforePause(), StatePlaying);
    // The hover sound is the click sound, still playing when the press comes.
    EXPECT_EQ(f.audio.Count(SoundButtonClick), 1);

    // While blocks clear (a removal still running) the button is not listened to.
    PlayLooksFixture clearing;
    clearing.PlayingAt(0, 2);
    clearing.scene.GetPuzzle().SetUp(
        [&](PuzzleSnapshot& s)
        {
            s.board.At(4, 4).removed = 1;
            s.state = StateClearing;
        });
    EXPECT_TRUE(TargetNames(clearing.scene).empty());
    clearing.Click(PAUSE_CENTRE_X, PAUSE_CENTRE_Y);
    EXPECT_EQ(clearing.scene.GetPuzzle().State(), StateClearing);
}

TEST(PlayScene, PressesTurnBlocksWhileTheTrainRunsButNotClaimedOnes)
{
    for (const int32_t state : {StateRunning, StateClearing})
    {
        SCOPED_TRACE("state " + std::to_string(state));
        PlayLooksFixture f;
        f.PlayingAt(0, 2);
        f.Put(3, 3, THREEWAY, 0);
        f.Put(4, 3, THREEWAY, 0);
        f.scene.GetPuzzle().SetUp(
            [&](PuzzleSnapshot& s)
            {
                s.board.At(4, 3).mark = MarkClaimed;
                s.board.At(6, 5).removed = 1;            // keeps Clearing waiting
                s.character.kind = CharacterLeavingLeft; // keeps the train waiting
                s.character.time = 0.0f;
                s.state = state;
            });
        f.Click(CellX(3), CellY(3));
        f.Click(CellX(4), CellY(3));
        ASSERT_EQ(f.scene.GetPuzzle().State(), state);
        EXPECT_EQ(f.scene.GetPuzzle().GetBoard().At(3, 3).rotating +
                      (f.scene.GetPuzzle().GetBoard().At(3, 3).rotation != 0),
                  1);
        EXPECT_EQ(f.scene.GetPuzzle().GetBoard().At(4, 3).rotating, 0);
        EXPECT_EQ(f.scene.GetPuzzle().GetBoard().At(4, 3).rotation, 0);
        EXPECT_EQ(f.scene.GetPuzzle().Rotations(), 1);
    }
}

TEST(PlayScene, BackToGameResumesWhatWasPaused)
{
    PlayLooksFixture f;
    f.PlayingAt(0, 2);
    f.Click(PAUSE_CENTRE_X, PAUSE_CENTRE_Y);
    // The menu's buttons come with the end of its animation; a click before that reaches nothing.
    EXPECT_TRUE(TargetNames(f.scene).empty());
    f.Click(BACK_TO_GAME_X + 50, BACK_TO_GAME_Y + 15);
    EXPECT_EQ(f.scene.GetPuzzle().State(), StatePaused);
    f.Run(LookTime::PAUSE_MENU);
    EXPECT_EQ(TargetNames(f.scene), (std::vector<std::string>{"BACKTOMAINMENU", "BACKTOGAME"}));

    f.Click(BACK_TO_GAME_X + 50, BACK_TO_GAME_Y + 15);
    EXPECT_EQ(f.scene.GetPuzzle().State(), StatePlaying);
    f.Run(0.5f);
    EXPECT_EQ(f.scene.GetPuzzle().State(), StatePlaying) << "the pause button's click was used up";
    EXPECT_TRUE(f.scene.nextKey.IsEmpty());
}

TEST(PlayScene, TheQuestionsLeadBackToThePauseMenuOrOutToTheMainMenu)
{
    // Confirm, then no: the pause menu again.
    {
        PlayLooksFixture f;
        PausedWithMenu(f);
        f.Click(BACK_TO_MENU_X + 50, BACK_TO_MENU_Y + 15);
        EXPECT_EQ(f.scene.GetPuzzle().MenuStep(), 1);
        EXPECT_EQ(TargetNames(f.scene), (std::vector<std::string>{"YESBUTTON", "NOBUTTON"}));
        f.Click(NO_X + 30, NO_Y + 15);
        EXPECT_EQ(f.scene.GetPuzzle().MenuStep(), 0);
        EXPECT_EQ(f.scene.GetPuzzle().State(), StatePaused);
        EXPECT_EQ(TargetNames(f.scene), (std::vector<std::string>{"BACKTOMAINMENU", "BACKTOGAME"}));
    }
    // Confirm yes, save no: out without a continue file.
    // Confirm yes, save yes: the continue file and the records, then out.
    for (const bool save : {false, true})
    {
        SCOPED_TRACE(save ? "save" : "no save");
        PlayLooksFixture f;
        std::filesystem::create_directories(f.folder / "profile/Ann");
        f.scene.SetPlayer("Ann", ModeStory);
        PausedWithMenu(f);
        f.Click(BACK_TO_MENU_X + 50, BACK_TO_MENU_Y + 15);
        f.Click(YES_X + 30, YES_Y + 15);
        EXPECT_EQ(f.scene.Controls().saveQuestion, 1);
        EXPECT_TRUE(f.scene.nextKey.IsEmpty());
        f.Click((save ? YES_X : NO_X) + 30, YES_Y + 15);
        EXPECT_EQ(f.scene.nextKey, "SCENE_MAIN_MENU");
        EXPECT_EQ(std::filesystem::exists(f.folder / "profile/Ann/storycontinue.dat"), save);
        EXPECT_EQ(f.records.updates.size(), save ? 1u : 0u);
        EXPECT_TRUE(f.records.posted.empty()) << "a saved game has no score for the list";
    }
}

TEST(PlayScene, GameOverIgnoresClicksForTwoSecondsThenEndsTheGameAnUpdateLater)
{
    PlayLooksFixture f;
    f.PlayingAt(0, 2);
    f.scene.GetPuzzle().SetUp([&](PuzzleSnapshot& s) { s.score = 777; });
    f.scene.GetPuzzle().SetState(StateGameOver);
    EXPECT_EQ(f.audio.Count(SoundGameOver), 1);
    f.Run(1.0f);
    f.Click(320, 240);
    f.Run(0.9f);
    f.Click(320, 240);
    EXPECT_EQ(f.scene.GetPuzzle().MenuStep(), 0);
    EXPECT_LT(f.scene.GetPuzzle().StateTime(), GAME_OVER_CLICK_DELAY);

    f.Run(0.2f);
    f.Press(320, 240);
    f.Update();
    EXPECT_EQ(f.scene.GetPuzzle().MenuStep(), 0) << "a press is not enough";
    f.Release(320, 240);
    f.Update();
    EXPECT_EQ(f.scene.GetPuzzle().MenuStep(), 1);
    EXPECT_TRUE(f.scene.nextKey.IsEmpty());
    EXPECT_TRUE(f.records.posted.empty());
    f.Update();
    EXPECT_EQ(f.scene.nextKey, "SCENE_HIGH_SCORE");
    EXPECT_EQ(f.records.posted, std::vector<int32_t>{777});
    EXPECT_EQ(f.records.updates.size(), 1u);
    f.Update();
    EXPECT_EQ(f.records.updates.size(), 1u) << "the game ends once";
}

TEST(PlayScene, TheResultsAndItsOkComeAfterTheMenuAnimation)
{
    PlayLooksFixture f;
    f.PlayingAt(0, 2);
    f.scene.GetPuzzle().SetUp(
        [&](PuzzleSnapshot& s)
        {
            s.rotations = 37;
            s.maxCombo = 4;
            s.levelTime = 61.9f;
            s.itemCounts[CountBomb] = 2;
        });
    f.scene.GetPuzzle().SetState(StateResult);

    const int row3 = RESULT_Y + 20 * 3; // the level time
    f.Update();
    f.Render(1.0f);
    EXPECT_EQ(f.scene.ResultReady(), 0);
    EXPECT_EQ(f.Count(LookColor::Digit(1), RESULT_X, row3, DIGIT_W, 10), 0);
    EXPECT_TRUE(TargetNames(f.scene).empty());
    f.Click(OK_X + 30, OK_Y + 15);
    EXPECT_EQ(f.scene.GetPuzzle().State(), StateResult);

    while (f.scene.GetPuzzle().StateTime() <= LookTime::RESULT_MENU)
        f.Update();
    f.Render(2.0f);
    EXPECT_EQ(f.scene.ResultReady(), 1);
    // Right-aligned: the last digit starts at the layout point, the others go leftwards.
    EXPECT_EQ(f.At(RESULT_X + 1, RESULT_Y + 1), f.Of(LookColor::Digit(7)));
    EXPECT_EQ(f.At(RESULT_X - DIGIT_W + 1, RESULT_Y + 1), f.Of(LookColor::Digit(3)));
    EXPECT_EQ(f.At(RESULT_X + 1, row3 + 1), f.Of(LookColor::Digit(1)));
    EXPECT_EQ(f.At(RESULT_X - DIGIT_W + 1, row3 + 1), f.Of(LookColor::Digit(6)));
    EXPECT_EQ(f.At(RESULT_X + 1, RESULT_Y + 20 * 7 + 1), f.Of(LookColor::Digit(2)));
    EXPECT_EQ(f.At(RESULT_X + 1, RESULT_Y + 20 * 4 + 1), f.Of(LookColor::Digit(0)));
    EXPECT_EQ(f.At(OK_X + 1, OK_Y + 1), f.Of(LookColor::BUTTON));
    EXPECT_EQ(f.At(OK_X + 59, OK_Y + 29), f.Of(LookColor::BUTTON));
    EXPECT_EQ(TargetNames(f.scene), std::vector<std::string>{"OKBUTTON"});

    f.Click(OK_X + 30, OK_Y + 15);
    EXPECT_EQ(f.scene.ResultReady(), 0);
    f.Update();
    EXPECT_EQ(f.scene.GetPuzzle().State(), StateIntro);
    EXPECT_EQ(f.scene.GetPuzzle().Level(), 2);
}

TEST(PlayScene, ASavedGameResumesPausedAndPlaysOnFromItsTime)
{
    PlayLooksFixture saved;
    std::filesystem::create_directories(saved.folder / "profile/Ann");
    saved.scene.SetPlayer("Ann", ModeStory);
    saved.PlayingAt(7, 3);
    saved.scene.GetPuzzle().SetupLevel(7);
    saved.scene.GetPuzzle().SetUp(
        [&](PuzzleSnapshot& s)
        {
            s.score = 1234;
            s.timeLeft = 40;
        });
    saved.scene.GetPuzzle().SetState(StatePaused);
    ASSERT_EQ(saved.scene.SaveContinue(), 1);

    // Entering again with the saved game asked for: the same board and character, the pause menu open.
    saved.scene.GetPuzzle().SetUp([&](PuzzleSnapshot& s) { s.state = StateGameOver; });
    saved.scene.SetPlayer("Ann", ModeStory);
    saved.scene.BeginGame(1);
    EXPECT_EQ(saved.scene.GetPuzzle().State(), StatePaused);
    EXPECT_EQ(saved.scene.GetPuzzle().MenuStep(), 0);
    EXPECT_EQ(saved.scene.GetPuzzle().Level(), 7);
    EXPECT_EQ(saved.scene.GetPuzzle().Score(), 1234);
    EXPECT_EQ(saved.scene.GetPuzzle().GetCharacter().column, 7);
    EXPECT_EQ(saved.scene.GetPuzzle().GetBoard().At(3, 3).kind, TWOWAY);
    EXPECT_EQ(saved.scene.GetPuzzle().GetBoard().At(3, 3).rotation, VERTICAL);

    saved.Run(LookTime::PAUSE_MENU + 0.1f);
    saved.Click(BACK_TO_GAME_X + 50, BACK_TO_GAME_Y + 15);
    ASSERT_EQ(saved.scene.GetPuzzle().State(), StatePlaying);
    saved.Run(1.1f);
    EXPECT_EQ(saved.scene.GetPuzzle().TimeLeft(), 39);
    EXPECT_TRUE(std::filesystem::exists(saved.folder / "profile/Ann/storycontinue.dat"));
}
