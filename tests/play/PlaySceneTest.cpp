/*
 * Checks the play scene from outside: puts the puzzle into a chosen state, feeds keys, clicks and
 * taps through the input state, and looks at what comes of it. Results are read from the puzzle's
 * state and menu step, the names of the click targets, single pixels of a drawn frame, the fakes
 * for audio and records, and files in a temporary folder. Time moves only through the fixture's
 * updates, so a menu's buttons can be clicked only once enough updates have run to end its
 * animation. A click takes two updates and a tap one, and those steps count toward the times
 * tested here. The audio file table is checked without a scene.
 */
#include "PlayLooksFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace
{
using namespace LookAt;

// Half of the 40 x 20 button is added to its corner, which gives (600, 14).
constexpr int PAUSE_CENTRE_X = PAUSE_X + 20;
constexpr int PAUSE_CENTRE_Y = PAUSE_Y + 10;

// Middle of a cell in screen pixels, so that a click there is well inside one block and not on the
// border with its neighbour.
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
    // The board has no route, so the waiting character starts no train and the state stays Playing
    // until the click.
    f.PlayingAt(0, 2);
    f.Click(PAUSE_CENTRE_X, PAUSE_CENTRE_Y);
    // A failed ASSERT leaves only this helper, which must therefore return void; the calling test
    // still goes on.
    ASSERT_EQ(f.scene.GetPuzzle().State(), StatePaused);
    // The extra 0.1 s takes the sum of 1/60 s steps clearly past the 0.5 s animation, after which
    // the menu's buttons exist.
    f.Run(LookTime::PAUSE_MENU + 0.1f);
    ASSERT_TRUE(f.scene.ButtonShown(ButtonBackToGame));
}

// Names of what can be clicked at this moment, in the order the scene lists them. Tests compare
// the whole vector, so a missing, an extra or a reordered target fails.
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

// The scene owns the latches of codes 0 to 3. Code 0 is used up in every listed state; 1 to 3 are
// left for others while playing and dropped otherwise, so that a key released in another state
// does not act later. Code 4 shows that foreign keys are left alone.
TEST(PlayScene, ThePauseKeyPausesOnlyInPlayingAndOtherStatesDropTheirKeys)
{
    const int32_t states[] = {StatePlaying,  StatePlayingStored, StateIntro,  StatePaused,    StateRunning,
                              StateClearing, StateLevelClear,    StateResult, StateNextLevel, StateGameOver};
    for (const int32_t state : states)
    {
        SCOPED_TRACE("state " + std::to_string(state));
        PlayLooksFixture f;
        // Only the state differs between the rounds. The pause key is then handled by a direct
        // call with no update, so nothing else can change the state or the latches.
        f.scene.GetPuzzle().SetUp([&](PuzzleSnapshot& s) { s.state = state; });
        for (int code = 0; code <= 4; ++code)
            f.KeyReleased(code);
        f.scene.PauseKey(f.input);
        const bool playing = state == StatePlaying || state == StatePlayingStored;
        // Paused is in the list too: the key must leave it paused and not toggle it back.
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
    // The cap of 60 updates is one second, twice the 0.5 s intro, so an intro that never ends
    // fails the next assertion instead of hanging the test.
    for (int frame = 0; frame < 60 && f.scene.GetPuzzle().State() == StateIntro; ++frame)
    {
        f.Update();
        f.Render();
    }
    ASSERT_EQ(f.scene.GetPuzzle().State(), StatePlaying);
    // A latch that had been kept would pause the game within these updates.
    f.Run(0.5f);
    EXPECT_EQ(f.scene.GetPuzzle().State(), StatePlaying);

    // The same key does pause now, which shows that it was the intro that dropped the first
    // release.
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
    // The same point paused the game above, so only the state makes the difference.
    clearing.Click(PAUSE_CENTRE_X, PAUSE_CENTRE_Y);
    EXPECT_EQ(clearing.scene.GetPuzzle().State(), StateClearing);
}

// A tap gives the button no earlier move and no update in which it is merely held, so hover, press
// and release must be worked out together. The chain goes pause, question, no, back to game and
// pause again.
TEST(PlayScene, TapsWithPressAndReleaseInOneUpdateClickEveryButtonAndLeaveNoneHeld)
{
    PlayLooksFixture f;
    f.PlayingAt(0, 2);
    f.Tap(PAUSE_CENTRE_X, PAUSE_CENTRE_Y);
    ASSERT_EQ(f.scene.GetPuzzle().State(), StatePaused);
    f.Run(LookTime::PAUSE_MENU + 0.1f);
    f.Tap(BACK_TO_MENU_X + 50, BACK_TO_MENU_Y + 15);
    // Menu step 1 is the question about leaving, 0 the pause menu itself.
    ASSERT_EQ(f.scene.GetPuzzle().MenuStep(), 1);
    f.Tap(NO_X + 30, NO_Y + 15);
    ASSERT_EQ(f.scene.GetPuzzle().MenuStep(), 0);
    f.Tap(BACK_TO_GAME_X + 50, BACK_TO_GAME_Y + 15);
    ASSERT_EQ(f.scene.GetPuzzle().State(), StatePlaying);
    // The same button tapped again: the first tap left nothing held.
    f.Tap(PAUSE_CENTRE_X, PAUSE_CENTRE_Y);
    EXPECT_EQ(f.scene.GetPuzzle().State(), StatePaused);

    PlayLooksFixture result;
    result.PlayingAt(0, 2);
    result.scene.GetPuzzle().SetState(StateResult);
    result.Run(LookTime::RESULT_MENU + 0.1f);
    result.Render();
    ASSERT_EQ(result.scene.ResultReady(), 1);
    result.Tap(OK_X + 30, OK_Y + 15);
    // The tap's single update only reaches NextLevel; the next level is set up by the update after
    // it.
    EXPECT_EQ(result.scene.GetPuzzle().State(), StateNextLevel);
}

TEST(PlayScene, PressesTurnBlocksWhileTheTrainRunsButNotClaimedOnes)
{
    for (const int32_t state : {StateRunning, StateClearing})
    {
        SCOPED_TRACE("state " + std::to_string(state));
        PlayLooksFixture f;
        f.PlayingAt(0, 2);
        // Two equal blocks side by side, of which only the second is claimed below, so the mark
        // alone decides which one turns.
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
        // The turn may still be running or already be done after the click's two updates. Running
        // gives 1 + 0 and done gives 0 + 1; an untouched block gives 0 and fails.
        EXPECT_EQ(f.scene.GetPuzzle().GetBoard().At(3, 3).rotating +
                      (f.scene.GetPuzzle().GetBoard().At(3, 3).rotation != 0),
                  1);
        EXPECT_EQ(f.scene.GetPuzzle().GetBoard().At(4, 3).rotating, 0);
        EXPECT_EQ(f.scene.GetPuzzle().GetBoard().At(4, 3).rotation, 0);
        // The refused click must not count as a rotation either.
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
    // The updates of the early click have already counted toward the menu's time, so another 0.5 s
    // is enough to pass its end.
    f.Run(LookTime::PAUSE_MENU);
    EXPECT_EQ(TargetNames(f.scene), (std::vector<std::string>{"BACKTOMAINMENU", "BACKTOGAME"}));

    f.Click(BACK_TO_GAME_X + 50, BACK_TO_GAME_Y + 15);
    EXPECT_EQ(f.scene.GetPuzzle().State(), StatePlaying);
    f.Run(0.5f);
    EXPECT_EQ(f.scene.GetPuzzle().State(), StatePlaying) << "the pause button's click was used up";
    EXPECT_TRUE(f.scene.nextKey.IsEmpty());
}

// Leaving takes two answers: whether to leave, then whether to save. No to the first returns to
// the pause menu, while either answer to the second leaves.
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
        // The continue file goes into this player's folder, and each round has a temporary game
        // folder of its own.
        std::filesystem::create_directories(f.folder / "profile/Ann");
        f.scene.SetPlayer("Ann", ModeStory);
        PausedWithMenu(f);
        f.Click(BACK_TO_MENU_X + 50, BACK_TO_MENU_Y + 15);
        f.Click(YES_X + 30, YES_Y + 15);
        // The first yes only opens the save question; no next scene is set yet.
        EXPECT_EQ(f.scene.Controls().saveQuestion, 1);
        EXPECT_TRUE(f.scene.nextKey.IsEmpty());
        // Yes and no share their height, so only x differs: 230 + 30 = 260 for yes, 330 + 30 = 360
        // for no.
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
    // Entering the state plays the sound at once, before any update.
    EXPECT_EQ(f.audio.Count(SoundGameOver), 1);
    // Draws a frame and tells whether the prompt fills its whole 40 x 10 box; one pixel of another
    // colour makes it false.
    const auto prompted = [&]
    {
        f.Render();
        return f.Count(LookColor::CLICK_ON, LookAt::CLICK_ON_X, LookAt::CLICK_ON_Y, 40, 10) == 40 * 10;
    };
    // 1.0 s and 0.9 s plus two clicks of two updates each come to about 1.97 s, so the second
    // click falls just inside the ignored time.
    f.Run(1.0f);
    f.Click(320, 240);
    f.Run(0.9f);
    f.Click(320, 240);
    EXPECT_EQ(f.scene.GetPuzzle().MenuStep(), 0);
    EXPECT_LT(f.scene.GetPuzzle().StateTime(), GAME_OVER_CLICK_DELAY);
    EXPECT_FALSE(prompted()) << "no prompt while clicks are ignored";

    // This brings the time to about 2.17 s, past the delay.
    f.Run(0.2f);
    EXPECT_TRUE(prompted()) << "the prompt says that a click goes on";
    f.Press(320, 240);
    f.Update();
    EXPECT_EQ(f.scene.GetPuzzle().MenuStep(), 0) << "a press is not enough";
    f.Release(320, 240);
    f.Update();
    // The release only moves the menu step; the score, the records and the next scene follow in
    // the next update.
    EXPECT_EQ(f.scene.GetPuzzle().MenuStep(), 1);
    EXPECT_TRUE(f.scene.nextKey.IsEmpty());
    EXPECT_TRUE(f.records.posted.empty());
    f.Update();
    EXPECT_EQ(f.scene.nextKey, "SCENE_HIGH_SCORE");
    EXPECT_EQ(f.records.posted, std::vector<int32_t>{777});
    EXPECT_EQ(f.records.updates.size(), 1u);
    // The scene may be updated again before it is left, and that must not store the records twice.
    f.Update();
    EXPECT_EQ(f.records.updates.size(), 1u) << "the game ends once";
}

TEST(PlayScene, TheResultsAndItsOkComeAfterTheMenuAnimation)
{
    PlayLooksFixture f;
    f.PlayingAt(0, 2);
    // Values with distinct digits, so that each row can be told by colour: 37 rotations, 2 bombs,
    // and a level time of 61.9 s that is shown cut to 61, not rounded to 62.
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
    // The box is the last digit's place in the time row, where the 1 of 61 will stand once the
    // results are shown.
    EXPECT_EQ(f.Count(LookColor::Digit(1), RESULT_X, row3, DIGIT_W, 10), 0);
    EXPECT_TRUE(TargetNames(f.scene).empty());
    // The click lands where the OK button will be and must neither act now nor be remembered.
    f.Click(OK_X + 30, OK_Y + 15);
    EXPECT_EQ(f.scene.GetPuzzle().State(), StateResult);

    // Stops at the first update past the 1.0 s animation; the early click's updates are already
    // part of that time.
    while (f.scene.GetPuzzle().StateTime() <= LookTime::RESULT_MENU)
        f.Update();
    f.Render(2.0f);
    EXPECT_EQ(f.scene.ResultReady(), 1);
    // Right-aligned: the last digit starts at the layout point, the others go leftwards.
    EXPECT_EQ(f.At(RESULT_X + 1, RESULT_Y + 1), f.Of(LookColor::Digit(7)));
    // The 7 of 37 starts at x = 400 and the 3 one digit width before it, at 392. The extra pixel
    // in x and y reads inside the picture, not on its edge.
    EXPECT_EQ(f.At(RESULT_X - DIGIT_W + 1, RESULT_Y + 1), f.Of(LookColor::Digit(3)));
    EXPECT_EQ(f.At(RESULT_X + 1, row3 + 1), f.Of(LookColor::Digit(1)));
    EXPECT_EQ(f.At(RESULT_X - DIGIT_W + 1, row3 + 1), f.Of(LookColor::Digit(6)));
    EXPECT_EQ(f.At(RESULT_X + 1, RESULT_Y + 20 * 7 + 1), f.Of(LookColor::Digit(2)));
    // A count of zero is drawn as the digit 0, not left blank.
    EXPECT_EQ(f.At(RESULT_X + 1, RESULT_Y + 20 * 4 + 1), f.Of(LookColor::Digit(0)));
    EXPECT_EQ(f.At(OK_X + 1, OK_Y + 1), f.Of(LookColor::BUTTON));
    // The last pixel of the 60 x 30 picture; with the one near the first corner it shows that the
    // button is drawn whole.
    EXPECT_EQ(f.At(OK_X + 59, OK_Y + 29), f.Of(LookColor::BUTTON));
    EXPECT_EQ(TargetNames(f.scene), std::vector<std::string>{"OKBUTTON"});

    f.Click(OK_X + 30, OK_Y + 15);
    // The results are withdrawn with the click, and the update after it starts level 2 with its
    // intro.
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
    // Comes after PlayingAt, which sets level 1. The board and the character placed there are
    // expected to stay, as they are looked for after loading.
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
    // The state has just been overwritten with GameOver, so the Paused found below has to come
    // from loading.
    saved.scene.SetPlayer("Ann", ModeStory);
    saved.scene.BeginGame(1);
    EXPECT_EQ(saved.scene.GetPuzzle().State(), StatePaused);
    EXPECT_EQ(saved.scene.GetPuzzle().MenuStep(), 0);
    EXPECT_EQ(saved.scene.GetPuzzle().Level(), 7);
    EXPECT_EQ(saved.scene.GetPuzzle().Score(), 1234);
    EXPECT_EQ(saved.scene.GetPuzzle().GetCharacter().column, 7);
    EXPECT_EQ(saved.scene.GetPuzzle().GetBoard().At(3, 3).kind, TWOWAY);
    // The blocks of PlayingAt, kind and rotation, as they come back from the continue file.
    EXPECT_EQ(saved.scene.GetPuzzle().GetBoard().At(3, 3).rotation, VERTICAL);

    saved.Run(LookTime::PAUSE_MENU + 0.1f);
    saved.Click(BACK_TO_GAME_X + 50, BACK_TO_GAME_Y + 15);
    ASSERT_EQ(saved.scene.GetPuzzle().State(), StatePlaying);
    // A little over one second takes one whole second off the saved 40.
    saved.Run(1.1f);
    EXPECT_EQ(saved.scene.GetPuzzle().TimeLeft(), 39);
    // Resuming does not use up the continue file.
    EXPECT_TRUE(std::filesystem::exists(saved.folder / "profile/Ann/storycontinue.dat"));
}

// Which file each sound and track comes from is the whole of the scene's audio table: a theme loaded in
// another's place plays the wrong music for a whole stage.
TEST(PlayScene, SoundsAndTracksComeFromTheirOwnFiles)
{
    // Ordered by sound number, as the tracks are by track number. The loops below index these
    // tables up to the scene's own counts, so a new sound or track needs its entry here. Two
    // themes serve two tracks each.
    const char* const sounds[] = {
        "DATA\\SOUND\\ROTATE.WAV",  "DATA\\SOUND\\TRAIN.WAV",      "DATA\\SOUND\\COIN.WAV",
        "DATA\\SOUND\\POWERUP.WAV", "DATA\\SOUND\\BOMB.WAV",       "DATA\\SOUND\\STREAM.WAV",
        "DATA\\SOUND\\UPSCORE.WAV", "DATA\\SOUND\\WARP.WAV",       "DATA\\SOUND\\BUTTONCLICK.WAV",
        "DATA\\SOUND\\COMBO.WAV",   "DATA\\SOUND\\CLEARLEVEL.WAV", "DATA\\SOUND\\GAMEOVER.WAV",
        "DATA\\SOUND\\TICK.WAV",
    };
    const char* const tracks[] = {
        "DATA\\MUSICS\\BGM1.WAV",     "DATA\\MUSICS\\THEME1.WAV", "DATA\\MUSICS\\THEME2.WAV",
        "DATA\\MUSICS\\THEME3.WAV",   "DATA\\MUSICS\\THEME1.WAV", "DATA\\MUSICS\\THEME3.WAV",
        "DATA\\MUSICS\\INFINITY.WAV",
    };
    for (int32_t sound = 0; sound < PLAY_SOUND_COUNT; ++sound)
        EXPECT_STREQ(ClipAudio::SoundFile(sound), sounds[sound]) << "sound " << sound;
    for (int32_t track = 0; track < PLAY_TRACK_COUNT; ++track)
        EXPECT_STREQ(ClipAudio::TrackFile(track), tracks[track]) << "track " << track;
    // One past the end and a negative number both give null, so a caller must expect it.
    EXPECT_EQ(ClipAudio::SoundFile(PLAY_SOUND_COUNT), nullptr);
    EXPECT_EQ(ClipAudio::TrackFile(-1), nullptr);
}

// A save that fails says what was not kept, over the game, and the game stays paused at the save question:
// nothing under the message reacts, and once it is read the player may save again or leave without saving.
// A folder left at the save's temporary name is no failure.
TEST(PlayScene, AFailedSaveSaysWhatWasNotKeptAndTheGameStaysPaused)
{
    struct Case
    {
        const char* what;
        const char* inTheWay; // a folder holding a file, where the game saves
        int recordsSaved;
        const char* notice; // empty: saved, and out to the main menu
    };
    // Writing the file "old" creates the folder named in its path, so a folder stands where the
    // save wants a file. As it is not empty, a plain delete or rename cannot clear it away.
    const Case cases[] = {
        {"continue file", "profile/Ann/storycontinue.dat/old", 1, "GAME_NOT_SAVED"},
        {"records", nullptr, 0, "RECORDS_NOT_SAVED"},
        {"temporary name", "profile/Ann/storycontinue.dat.tmp/old", 1, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        PlayLooksFixture f;
        std::filesystem::create_directories(f.folder / "profile/Ann");
        if (c.inTheWay)
            f.folder.WriteFile(c.inTheWay, "kept");
        f.records.saved = c.recordsSaved;
        f.scene.SetPlayer("Ann", ModeStory);
        PausedWithMenu(f);
        f.Click(BACK_TO_MENU_X + 50, BACK_TO_MENU_Y + 15);
        f.Click(YES_X + 30, YES_Y + 15);
        // The same point again: the save question's yes lies where the first question's yes was.
        f.Click(YES_X + 30, YES_Y + 15);
        if (*c.notice == '\0')
        {
            EXPECT_EQ(f.scene.nextKey, "SCENE_MAIN_MENU");
            // Despite the folder at the temporary name, the continue file is there in full length.
            EXPECT_EQ(f.folder.ReadFile("profile/Ann/storycontinue.dat").size(),
                      static_cast<size_t>(CONTINUE_FILE_SIZE));
            continue;
        }
        EXPECT_EQ(f.scene.NoticeShown(), c.notice);
        EXPECT_TRUE(f.scene.nextKey.IsEmpty());
        EXPECT_EQ(f.scene.GetPuzzle().State(), StatePaused);
        f.Render();
        EXPECT_EQ(f.At(NOTICE_X + 1, NOTICE_Y + 1), f.Of(LookColor::NOTICE));
        // The point (360, 215) lies within the message, which covers 220 to 420 by 150 to 250, but
        // outside its OK button. If clicks passed through, this one would leave without saving.
        f.Click(NO_X + 30, NO_Y + 15); // under the message
        EXPECT_TRUE(f.scene.nextKey.IsEmpty());

        f.Click(NOTICE_OK_X + 20, NOTICE_OK_Y + 10);
        EXPECT_TRUE(f.scene.NoticeShown().IsEmpty());
        EXPECT_EQ(TargetNames(f.scene), (std::vector<std::string>{"YESBUTTON", "NOBUTTON"}));
        // Yes starts a new attempt, which meets the same obstacle and brings the same message.
        f.Click(YES_X + 30, YES_Y + 15);
        EXPECT_EQ(f.scene.NoticeShown(), c.notice) << "tried again, and failed again";
        f.Click(NOTICE_OK_X + 20, NOTICE_OK_Y + 10);
        f.Click(NO_X + 30, NO_Y + 15);
        EXPECT_EQ(f.scene.nextKey, "SCENE_MAIN_MENU");
        if (c.inTheWay)
        {
            // Two failed saves have left the file in the folder untouched.
            EXPECT_EQ(f.folder.ReadFile(c.inTheWay), "kept");
        }
    }
}

// A lost game whose records cannot be saved says so over the game over screen before it goes on.
TEST(PlayScene, AnEndedGameWhoseRecordsAreLostSaysSoBeforeItLeaves)
{
    PlayLooksFixture f;
    f.records.saved = 0;
    f.PlayingAt(0, 2);
    f.scene.GetPuzzle().SetState(StateGameOver);
    f.Run(GAME_OVER_CLICK_DELAY + 0.1f);
    f.Click(320, 240);
    // The click has only moved the menu step; this update ends the game and finds that the records
    // cannot be saved.
    f.Update();
    EXPECT_EQ(f.scene.NoticeShown(), "RECORDS_NOT_SAVED");
    f.Run(1.0f);
    EXPECT_TRUE(f.scene.nextKey.IsEmpty()) << "the game waits while the message is shown";
    f.Click(NOTICE_OK_X + 20, NOTICE_OK_Y + 10);
    // Closing the message is enough to go on; no second click on the game over screen is needed.
    EXPECT_EQ(f.scene.nextKey, "SCENE_HIGH_SCORE");
    // Unlike the save question, the end of a game tries the records once and does not repeat it
    // after the message.
    EXPECT_EQ(f.records.updates.size(), 1u);
}
