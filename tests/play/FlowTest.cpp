/*
 * Drives a puzzle through its game states and checks what each rule leaves behind: state, clocks,
 * goals, score, effects, sound and the reported results. A test typically builds a fresh fixture,
 * writes the starting situation straight into a snapshot through SetUp, advances time with
 * UpdateState or RunUntil, and reads the result from the puzzle or from the fakes for audio and
 * records. Because SetUp places a state directly, a test can start in the middle of a game, but it
 * must itself supply whatever the skipped steps would have prepared. Steps are given in seconds,
 * so many expectations are sums of the steps taken since a clock last restarted.
 */
#include "PlayFakes.h"
#include "core/Random.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// The whole board is laid vertical first so that only the given row joins the left edge to the
// right. The order matters: filling after the loop would wipe out the row again.
void StraightLine(PlayFixture& f, int32_t row)
{
    f.Fill(TWOWAY, VERTICAL);
    for (int32_t column = 0; column < BOARD_COLUMNS; ++column)
        f.Put(column, row, TWOWAY, HORIZONTAL);
}

// Playing, with the character waiting at the entry (column, row).
void WaitingAt(PlayFixture& f, int32_t column, int32_t row)
{
    // The entry has to be chosen before the character is placed. PlaceCharacter leaves the
    // character arriving, so the snapshot then overwrites its kind and saves the test from playing
    // the arrival through.
    f.EnterAt(column, row);
    f.puzzle.PlaceCharacter();
    f.puzzle.SetUp(
        [&](PuzzleSnapshot& s)
        {
            // The side follows from the entry column: 0 waits on the left, and any other column, 7
            // in these tests, waits on the right.
            s.character.kind = column == 0 ? CharacterWaitingLeft : CharacterWaitingRight;
            s.state = StatePlaying;
        });
}

int32_t CountEffects(const Puzzle& puzzle, int32_t kind)
{
    // Each comparison adds 1 or 0, so the sum is the number of effects of this kind still in the
    // list. Effects already dropped from the list are not counted.
    int32_t count = 0;
    for (int32_t i = 0; i < puzzle.Effects().Count(); ++i)
        count += puzzle.Effects()[i].kind == kind;
    return count;
}
} // namespace

TEST(Flow, GoalsStagesPicturesAndMusicByLevel)
{
    struct Case
    {
        int32_t level, goals, stage;
        const char* blocks;
        int32_t track;
    };
    // The goals fit 5 + 3 * (level / 3) in whole numbers, capped at 20: level 11 gives 5 + 3 * 3 =
    // 14, and level 15 reaches 20. The stages fit ((level - 1) / 5) % 5: level 26 gives 25 / 5 = 5
    // and wraps to stage 0, and level 98 gives 19 % 5 = 4. The rows sit mostly on the edges of
    // these steps, where an off-by-one would show.
    const Case cases[] = {
        {1, 5, 0, "P_BLOCK", TrackTheme1},         {2, 5, 0, "P_BLOCK", TrackTheme1},
        {3, 8, 0, "P_BLOCK", TrackTheme1},         {5, 8, 0, "P_BLOCK", TrackTheme1},
        {6, 11, 1, "P_BLOCK2", TrackTheme2},       {9, 14, 1, "P_BLOCK2", TrackTheme2},
        {11, 14, 2, "P_BLOCK3", TrackTheme3},      {12, 17, 2, "P_BLOCK3", TrackTheme3},
        {15, 20, 2, "P_BLOCK3", TrackTheme3},      {16, 20, 3, "P_BLOCK4", TrackTheme1Again},
        {21, 20, 4, "P_BLOCK5", TrackTheme3Again}, {25, 20, 4, "P_BLOCK5", TrackTheme3Again},
        {26, 20, 0, "P_BLOCK", TrackTheme1},       {98, 20, 4, "P_BLOCK5", TrackTheme3Again},
    };
    for (const Case& c : cases)
    {
        // A new fixture for every row keeps the level and track of one case from carrying over
        // into the next.
        PlayFixture f;
        f.puzzle.SetupLevel(c.level);
        f.puzzle.PlayLevelMusic(1);
        SCOPED_TRACE("level " + std::to_string(c.level));
        EXPECT_EQ(Puzzle::GoalsFor(c.level), c.goals);
        EXPECT_EQ(f.puzzle.GoalsLeft(), c.goals);
        EXPECT_EQ(f.puzzle.Stage(), c.stage);
        EXPECT_STREQ(f.puzzle.BlockSpriteName(), c.blocks);
        EXPECT_EQ(f.audio.track, c.track);
    }
    // Levels outside 1 to 99 are clamped and not refused: 0 becomes 1 and 150 becomes 99.
    PlayFixture f;
    f.puzzle.SetupLevel(0);
    EXPECT_EQ(f.puzzle.Level(), 1);
    f.puzzle.SetupLevel(150);
    EXPECT_EQ(f.puzzle.Level(), 99);
}

TEST(Flow, LevelStartClearsTheLevelCounters)
{
    PlayFixture f;
    f.puzzle.SetUp(
        [&](PuzzleSnapshot& s)
        {
            // Nonzero values make a missed reset visible. Untouched, these five would add up to 35
            // in the check below, and a single forgotten one would still leave 7.
            s.rotations = s.maxCombo = s.maxChain = s.combo = s.chain = 7;
            s.levelTime = 12.0f;
            s.itemCounts[2] = 3;
            s.itemTotals[2] = 3;
            s.bestCombo = 7;
            s.score = 900;
        });
    f.puzzle.SetupLevel(4);
    EXPECT_EQ(f.puzzle.Rotations() + f.puzzle.MaxCombo() + f.puzzle.MaxChain() + f.puzzle.Combo() +
                  f.puzzle.Chain(),
              0);
    EXPECT_EQ(f.puzzle.LevelTime(), 0.0f);
    EXPECT_EQ(f.puzzle.ItemCounts(2), 0);
    // The same item index is set in both arrays, so the test tells the per-level count, which is
    // cleared, from the per-game total, which survives.
    EXPECT_EQ(f.puzzle.ItemTotals(2), 3) << "game counters stay";
    EXPECT_EQ(f.puzzle.BestCombo(), 7);
    EXPECT_EQ(f.puzzle.Score(), 900);
}

// Finishing level 1 of time attack with 40 seconds left starts level 2 with 40; story mode starts it with 99.
TEST(Flow, TimeAttackCarriesTheTimeOver)
{
    for (const int32_t mode : {ModeStory, ModeTimeAttack})
    {
        PlayFixture f;
        f.puzzle.SetMode(mode);
        f.puzzle.StartGame();
        EXPECT_EQ(f.puzzle.TimeLeft(), 99);
        f.puzzle.SetUp([&](PuzzleSnapshot& s) { s.timeLeft = 40; });
        // The effect is there only to be swept away: the new level must start with an empty list.
        f.puzzle.AddEffect(0, 0, EffectTrainStep);
        f.puzzle.SetUp([&](PuzzleSnapshot& s) { s.state = StateResult; });
        // SetState only enters the state; the following update does the work of moving to level 2
        // and going on to its intro.
        f.puzzle.SetState(StateNextLevel);
        f.puzzle.UpdateState(0.02f, true);
        EXPECT_EQ(f.puzzle.Level(), 2);
        EXPECT_EQ(f.puzzle.State(), StateIntro);
        EXPECT_EQ(f.puzzle.TimeLeft(), mode == ModeTimeAttack ? 40 : 99) << "mode " << mode;
        EXPECT_EQ(f.puzzle.GoalsLeft(), 5);
        EXPECT_EQ(f.puzzle.Effects().Count(), 0);
        // The end scene stays empty because a further level follows. It is filled only when the
        // game ends.
        EXPECT_TRUE(f.puzzle.EndScene().IsEmpty());
        for (const Cell& cell : f.puzzle.GetBoard().cells)
            EXPECT_EQ(cell.settled, 0) << "a fresh board";
    }
}

// Leaving level 25's result ends the game in the credits, the only time the best completion time may improve.
TEST(Flow, Level25EndsInTheCredits)
{
    for (const int32_t mode : {ModeStory, ModeTimeAttack})
    {
        PlayFixture f;
        f.puzzle.SetMode(mode);
        f.puzzle.StartGame();
        // Starting from level 24 shows both sides of the limit: the first pass through
        // StateNextLevel moves on to level 25 and reports nothing, the second one, from 25, ends
        // the game.
        f.puzzle.SetupLevel(24);
        f.puzzle.SetUp([&](PuzzleSnapshot& s) { s.state = StateNextLevel; });
        f.puzzle.UpdateState(0.02f, true);
        EXPECT_EQ(f.puzzle.Level(), 25);
        EXPECT_TRUE(f.records.updates.empty());

        f.puzzle.SetUp(
            [&](PuzzleSnapshot& s)
            {
                // Distinct values in every field reveal results that were swapped or left out on
                // their way to the records.
                s.score = 123456;
                s.bestCombo = 6;
                s.itemTotals[CountBomb] = 2;
                s.totalTime = 600.5f;
                s.state = StateNextLevel;
            });
        f.puzzle.UpdateState(0.02f, true);
        ASSERT_EQ(f.records.updates.size(), 1u);
        const FakeRecords::Update& update = f.records.updates[0];
        EXPECT_EQ(update.mode, mode);
        EXPECT_EQ(update.allLevelsFinished, 1);
        EXPECT_EQ(update.results.score, 123456);
        EXPECT_EQ(update.results.bestCombo, 6);
        EXPECT_EQ(update.results.itemTotals[CountBomb], 2);
        EXPECT_EQ(update.results.totalTime, 600.5f);
        // Comparing with a whole one-element vector checks the posted score and also that it was
        // posted only once.
        EXPECT_EQ(f.records.posted, std::vector<int32_t>{123456});
        EXPECT_TRUE(f.puzzle.EndScene() == "SCENE_CREDIT");
        EXPECT_EQ(f.puzzle.GameCompleted(), 0);
    }
}

// With no time left the game is over as soon as the character waits, even with a complete route in place.
TEST(Flow, GameOverWhenTheTimeIsUp)
{
    PlayFixture f;
    StraightLine(f, 2);
    WaitingAt(f, 0, 2);
    f.puzzle.SetUp(
        [&](PuzzleSnapshot& s)
        {
            // Goals are left over so that the level cannot count as cleared, which leaves the time
            // as the reason for ending.
            s.goalsLeft = 3;
            s.timeLeft = 0;
        });
    // No music was started in this test, so a track is set by hand; otherwise the check for -1
    // could not show that it was stopped.
    f.audio.track = TrackTheme1;
    f.puzzle.UpdateState(0.02f, true);
    EXPECT_EQ(f.puzzle.State(), StateGameOver);
    EXPECT_EQ(f.puzzle.StartTimer(), 0.0f) << "no route planning";
    EXPECT_EQ(f.audio.Count(SoundGameOver), 1);
    EXPECT_EQ(f.audio.track, -1);

    // Reaching the game over state reports nothing by itself in this test's checks; EndGame is
    // called directly to get the end scene and the records.
    f.puzzle.EndGame();
    EXPECT_TRUE(f.puzzle.EndScene() == "SCENE_HIGH_SCORE");
    ASSERT_EQ(f.records.updates.size(), 1u);
    // The results are recorded and the score is posted here too, but with the flag at 0, unlike
    // the ending after level 25.
    EXPECT_EQ(f.records.updates[0].allLevelsFinished, 0);
    EXPECT_EQ(f.records.posted.size(), 1u);
}

TEST(Flow, GameOverWhenNoTurningCouldSolveTheBoard)
{
    PlayFixture f;
    // A straight block joins opposite sides however it is turned, so a track can never change
    // rows. One obstacle in the entry row therefore makes the board unsolvable.
    f.Fill(TWOWAY, HORIZONTAL);
    f.puzzle.SetUp(
        [&](PuzzleSnapshot& s)
        {
            s.board.At(4, 1).item = ItemObstacle; // straight blocks: the entry row is the only way across
        });
    WaitingAt(f, 7, 1);
    f.puzzle.SetUp(
        [&](PuzzleSnapshot& s)
        {
            s.goalsLeft = 3;
            s.timeLeft = 50;
        });
    f.puzzle.UpdateState(0.02f, true);
    EXPECT_EQ(f.puzzle.State(), StateGameOver);
    // With 50 seconds still on the clock, the ending can only come from the blocked board and not
    // from the time.
    EXPECT_EQ(f.puzzle.TimeLeft(), 50);
}

TEST(Flow, TimeRunsOnlyWhileTheCharacterWaits)
{
    PlayFixture f;
    f.Fill(FOURWAY, 0);
    f.EnterAt(0, 0);
    f.puzzle.PlaceCharacter(); // arriving
    f.puzzle.SetUp(
        [&](PuzzleSnapshot& s)
        {
            s.state = StatePlaying;
            s.timeLeft = 99;
            s.goalsLeft = 5;
        });
    // Time spent arriving is not charged: after these 0.5 seconds the second timer is still at
    // zero.
    f.puzzle.UpdateState(0.5f, false);
    EXPECT_EQ(f.puzzle.SecondTimer(), 0.0f) << "arriving";
    f.puzzle.UpdateState(0.6f, false);
    f.puzzle.UpdateState(0.5f, false); // arrived: waiting from here on
    EXPECT_EQ(f.puzzle.GetCharacter().kind, CharacterWaitingLeft);
    // Only the last update counts, so the timer holds 0.5 and not the 1.6 seconds passed in all.
    // The next 0.6 brings it to 1.1, which is past a full second and takes the time from 99 to 98.
    EXPECT_EQ(f.puzzle.SecondTimer(), 0.5f);
    f.puzzle.UpdateState(0.6f, false);
    EXPECT_EQ(f.puzzle.TimeLeft(), 98);

    f.puzzle.SetUp(
        [&](PuzzleSnapshot& s)
        {
            s.combo = 1; // a chain does not cost time
        });
    // Together these are 1.8 seconds, enough to cost at least one second if the clock were
    // running. The second timer is held at zero as well, so no fraction is saved up during a
    // chain.
    f.puzzle.UpdateState(0.9f, false);
    f.puzzle.UpdateState(0.9f, false);
    EXPECT_EQ(f.puzzle.TimeLeft(), 98);
    EXPECT_EQ(f.puzzle.SecondTimer(), 0.0f);
}

// The last goal reached during a chain clears the level only after the chain has ended and the character
// waits again.
TEST(Flow, LevelClearWaitsForTheChainToEnd)
{
    PlayFixture f;
    // Vertical blocks give the entry row no way across, so the chain cannot go on. Time is left on
    // the clock so that running out of it does not end the game first.
    f.Fill(TWOWAY, VERTICAL);
    WaitingAt(f, 0, 3);
    f.puzzle.SetUp(
        [&](PuzzleSnapshot& s)
        {
            s.goalsLeft = 0;
            s.combo = 2;
            s.timeLeft = 30;
            // A lit cell left over from the chain, to show that ending the chain also puts the
            // marks out.
            s.board.At(0, 3).mark = MarkLit;
        });
    f.audio.track = TrackTheme1;
    f.puzzle.UpdateState(0.02f, true);
    EXPECT_EQ(f.puzzle.State(), StatePlaying);
    EXPECT_EQ(f.puzzle.Combo(), 0) << "no route: the chain is over";
    EXPECT_EQ(f.puzzle.GetBoard().At(0, 3).mark, MarkUnlit);

    // The first update was used up by ending the chain. Only this one finds no goals left and no
    // combo, and clears the level.
    f.puzzle.UpdateState(0.02f, true);
    EXPECT_EQ(f.puzzle.State(), StateLevelClear);
    EXPECT_EQ(f.audio.Count(SoundClearLevel), 1);
    EXPECT_EQ(f.audio.track, -1) << "the level music stops";
    // All cells are marked removed at once on entering the state; the wave is only played out
    // afterwards.
    for (const Cell& cell : f.puzzle.GetBoard().cells)
        EXPECT_EQ(cell.removed, 1);

    // The removal wave runs over the whole board, then the result screen follows.
    int32_t updates = f.RunUntil([&] { return f.puzzle.State() != StateLevelClear; }, 0.03f, 1000);
    EXPECT_EQ(f.puzzle.State(), StateResult);
    // More than 20 updates of 0.03 seconds means the wave takes over 0.6 seconds, so the result
    // state is not entered at once.
    EXPECT_GT(updates, 20);
    EXPECT_EQ(f.puzzle.GetCharacter().kind, CharacterArrivingLeft) << "held at the start of its arrival";
    EXPECT_EQ(f.puzzle.GetCharacter().time, 0.0f);
}

TEST(Flow, CharacterKindsAtEachEdge)
{
    struct Case
    {
        int32_t entryColumn;
        int32_t arriving, waiting, leaving;
    };
    // The kinds are written as plain numbers on purpose of the check: entering at column 0 goes
    // through 4, 5, 6 and at column 7 through 1, 2, 3, so renumbering the constants makes this
    // test fail.
    const Case cases[] = {{0, 4, 5, 6}, {7, 1, 2, 3}};
    for (const Case& c : cases)
    {
        PlayFixture f;
        f.EnterAt(c.entryColumn, 3);
        f.puzzle.PlaceCharacter();
        f.puzzle.SetUp([&](PuzzleSnapshot& s) { s.state = StatePlaying; });
        std::vector<int32_t> kinds;
        int32_t gone = 0;
        for (int32_t i = 0; i < 40 && !gone; ++i)
        {
            // The first ten steps, 3 seconds, are enough to arrive and settle into waiting. The
            // character leaves only once the state is running, so without this switch the loop
            // would use up its 40 steps.
            if (i == 10)
                f.puzzle.SetUp([&](PuzzleSnapshot& s) { s.state = StateRunning; });
            gone = f.puzzle.UpdateCharacter(0.3f);
            // A kind is noted only when it differs from the last one, which reduces the many steps
            // to the order of the kinds. A return to an earlier kind would still show up as an
            // extra entry.
            if (kinds.empty() || kinds.back() != f.puzzle.GetCharacter().kind)
                kinds.push_back(f.puzzle.GetCharacter().kind);
        }
        SCOPED_TRACE("entry column " + std::to_string(c.entryColumn));
        EXPECT_TRUE(gone);
        EXPECT_EQ(kinds, (std::vector<int32_t>{c.arriving, c.waiting, c.leaving}));
        EXPECT_EQ(CountEffects(f.puzzle, EffectCharacterArrives), 1);
        EXPECT_EQ(CountEffects(f.puzzle, EffectCharacterLeaves), 1);
        EXPECT_EQ(f.audio.Count(SoundWarp), 2);
        // Cells are 64 apart, counted from (64, 48): column 0 in row 3 gives (64, 240), and column
        // 7 gives (512, 240).
        EXPECT_EQ(f.puzzle.Effects()[0].position, Vector2(64.0f + 64.0f * c.entryColumn, 48.0f + 64.0f * 3));
    }
}

TEST(Flow, CharacterAnimatesTwiceAsFastInFever)
{
    PlayFixture f;
    f.EnterAt(0, 0);
    f.puzzle.PlaceCharacter();
    f.puzzle.SetUp([&](PuzzleSnapshot& s) { s.fever = 1; });
    f.puzzle.UpdateCharacter(0.3f);
    // An exact comparison works because doubling a float loses nothing.
    EXPECT_EQ(f.puzzle.GetCharacter().time, 0.6f);
}

// The play itself goes on: the clock runs while the player thinks, and the joined track's train starts.
TEST(Flow, MissingCharacterAnimationsLetThePlayGoOn)
{
    const std::vector<int32_t> missingOnlyArrival = {CharacterArrivingRight};
    const std::vector<int32_t> missingAll = {CharacterArrivingRight, CharacterWaitingRight,
                                             CharacterLeavingRight};
    for (const auto& missing : {missingOnlyArrival, missingAll})
    {
        SCOPED_TRACE(std::to_string(missing.size()) + " missing");
        PlayFixture f;
        // The sprites are taken away before the level is set up and the character placed, so
        // neither step ever sees them.
        for (const int32_t kind : missing)
            f.sprites.Remove("P_ROCKET", "CHARACTER", kind);
        f.puzzle.SetupLevel(1);
        StraightLine(f, 2);
        f.EnterAt(7, 2);
        f.puzzle.PlaceCharacter();
        f.puzzle.SetUp([&](PuzzleSnapshot& s) { s.state = StatePlaying; });
        f.RunUntil([&] { return f.puzzle.State() == StateRunning; }, 0.03f, 1000);
        ASSERT_EQ(f.puzzle.State(), StateRunning);
        EXPECT_GT(f.puzzle.LevelTime(), 0.9f) << "the clock ran while the route waited to start";
        // The train comes in from the right, so its column falls from beyond the board; dropping
        // below BOARD_COLUMNS means it has reached the board.
        f.RunUntil([&] { return f.puzzle.Train(0).column < BOARD_COLUMNS; }, 0.03f, 1000);
        EXPECT_LT(f.puzzle.Train(0).column, BOARD_COLUMNS) << "the train came onto the board";
    }
}

// From the second run of a chain on the character is absent and the train starts without waiting for it.
TEST(Flow, ChainedRunsDoNotWaitForTheCharacter)
{
    PlayFixture f;
    StraightLine(f, 2);
    WaitingAt(f, 0, 2);
    // The test jumps straight to running and skips the planning done while playing, so the route
    // has to be found by hand first.
    ASSERT_TRUE(f.puzzle.SearchRoute(f.puzzle.Train(2).column, f.puzzle.Train(2).row));
    f.puzzle.SetUp([&](PuzzleSnapshot& s) { s.combo = 1; });
    f.puzzle.SetState(StateRunning);
    f.puzzle.UpdateState(0.05f, true);
    EXPECT_EQ(f.puzzle.GetCharacter().kind, CharacterAbsent);
    EXPECT_EQ(f.puzzle.Train(0).column, -1) << "the locomotive has taken its first step";
}

TEST(Flow, SetStateRules)
{
    PlayFixture f;
    f.puzzle.SetUp(
        [&](PuzzleSnapshot& s)
        {
            s.state = StatePlaying;
            s.stateTime = 3.0f;
        });
    // Setting the current state again is ignored like a number out of range. Its clock keeps its 3
    // seconds and is not restarted.
    for (const int32_t ignored : {int32_t(StatePlaying), -1, 11})
    {
        f.puzzle.SetState(ignored);
        EXPECT_EQ(f.puzzle.State(), StatePlaying);
        EXPECT_EQ(f.puzzle.StateTime(), 3.0f);
    }
    // A real change restarts the state clock. Entering the pause also remembers the state to
    // return to, and leaving it through SetState clears the pause time.
    f.puzzle.SetState(StatePaused);
    EXPECT_EQ(f.puzzle.State(), StatePaused);
    EXPECT_EQ(f.puzzle.StateBeforePause(), StatePlaying);
    EXPECT_EQ(f.puzzle.StateTime(), 0.0f);
    f.puzzle.UpdateState(0.25f, true);
    EXPECT_EQ(f.puzzle.PauseTime(), 0.25f);
    EXPECT_EQ(f.puzzle.StateTime(), 0.25f);
    f.puzzle.SetState(f.puzzle.StateBeforePause());
    EXPECT_EQ(f.puzzle.PauseTime(), 0.0f);
}

TEST(Flow, EffectsStandStillWhilePaused)
{
    PlayFixture f;
    f.puzzle.SetUp([&](PuzzleSnapshot& s) { s.state = StatePaused; });
    f.puzzle.AddEffect(0, 0, EffectTrainStep);
    f.puzzle.UpdateState(0.1f, true);
    EXPECT_EQ(f.puzzle.Effects()[0].time, 0.0f);
    // The same effect now advances by the full 0.1, and none of the paused time is made up.
    f.puzzle.SetUp([&](PuzzleSnapshot& s) { s.state = StateResult; });
    f.puzzle.UpdateState(0.1f, true);
    EXPECT_EQ(f.puzzle.Effects()[0].time, 0.1f);
}

TEST(Flow, IntroWaitsForItsAnimation)
{
    PlayFixture f;
    f.puzzle.StartGame();
    EXPECT_EQ(f.puzzle.State(), StateIntro);
    f.puzzle.UpdateState(0.5f, true);
    EXPECT_EQ(f.puzzle.State(), StateIntro);
    EXPECT_EQ(f.puzzle.StateTime(), 0.5f);
    // The flag alone changes nothing; the next update acts on it and resets it, so the next intro
    // has to wait for its own animation.
    f.puzzle.SetIntroDone();
    f.puzzle.UpdateState(0.5f, true);
    EXPECT_EQ(f.puzzle.State(), StatePlaying);
    EXPECT_EQ(f.puzzle.IntroDone(), 0);
    EXPECT_EQ(f.audio.track, TrackTheme1);
    EXPECT_EQ(f.puzzle.StateTime(), 0.0f) << "the clock of a state that just began does not run";
}

TEST(Flow, StoredStatesZeroAndTen)
{
    PlayFixture f;
    f.puzzle.SetUp(
        [&](PuzzleSnapshot& s)
        {
            s.level = 7;
            s.score = 5000;
            s.state = StateNewGame;
        });
    f.puzzle.UpdateState(0.02f, true);
    EXPECT_EQ(f.puzzle.State(), StateIntro);
    EXPECT_EQ(f.puzzle.Level(), 1);
    EXPECT_EQ(f.puzzle.Score(), 0);

    f.Fill(FOURWAY, 0);
    WaitingAt(f, 0, 0);
    f.puzzle.SetUp(
        [&](PuzzleSnapshot& s)
        {
            s.state = StatePlayingStored;
            s.goalsLeft = 2;
            // No time left makes the handling visible in a single update, since ending the game
            // for lack of time is a rule of playing.
            s.timeLeft = 0;
        });
    f.puzzle.UpdateState(0.02f, true);
    EXPECT_EQ(f.puzzle.State(), StateGameOver) << "played as Playing";
}

// One run from the start of a game: intro, waiting, one second of a complete route, the train's run, the
// removal and refill of its cells and their points, and the next run's preparation.
TEST(Flow, OneRunFromTheStart)
{
    PlayFixture f;
    // The generator is seeded before StartGame so that the run repeats with the same random
    // numbers.
    Random::Seed(31);
    f.puzzle.StartGame();
    f.puzzle.SetIntroDone();
    f.puzzle.UpdateRules(0.02f);
    ASSERT_EQ(f.puzzle.State(), StatePlaying);
    // The entry is read back rather than assumed, and the straight row is laid only now because it
    // must match the entry and replace the blocks of the new board.
    const int32_t row = static_cast<int32_t>(f.puzzle.Entry().y);
    const int32_t entryColumn = static_cast<int32_t>(f.puzzle.Entry().x);
    StraightLine(f, row);

    f.RunUntil([&] { return f.puzzle.State() == StateRunning; }, 0.02f, 1000);
    ASSERT_EQ(f.puzzle.State(), StateRunning);
    EXPECT_EQ(f.puzzle.Combo(), 1);
    EXPECT_LT(f.puzzle.TimeLeft(), 99) << "the time ran while the player thought";
    const int32_t timeAtStart = f.puzzle.TimeLeft();

    f.RunUntil([&] { return f.puzzle.State() == StateClearing; }, 0.02f, 5000);
    ASSERT_EQ(f.puzzle.State(), StateClearing);
    EXPECT_EQ(f.audio.Count(SoundUpScore), 1);
    EXPECT_FALSE(f.audio.IsSoundPlaying(SoundTrain));
    EXPECT_EQ(CountEffects(f.puzzle, EffectCombo), 0) << "a single run is no combo";

    f.RunUntil([&] { return f.puzzle.State() != StateClearing; }, 0.02f, 5000);
    ASSERT_EQ(f.puzzle.State(), StatePlaying);
    // Level 1 starts with 5 goals, so one run has taken off exactly one.
    EXPECT_EQ(f.puzzle.GoalsLeft(), 4);
    EXPECT_GE(f.puzzle.Score(), 28);
    EXPECT_LE(f.puzzle.Score(), 37);
    EXPECT_EQ(f.puzzle.TimeLeft(), timeAtStart) << "runs and removals cost no time";
    for (int32_t column = 0; column < BOARD_COLUMNS; ++column)
        EXPECT_EQ(f.puzzle.GetBoard().At(column, row).settled, 0) << "refilled";
    // The next entry may lie on either side, so both kinds of arrival are accepted.
    EXPECT_TRUE(f.puzzle.GetCharacter().kind == CharacterArrivingLeft ||
                f.puzzle.GetCharacter().kind == CharacterArrivingRight);
    EXPECT_NE(f.puzzle.Train(0).column, entryColumn == 0 ? 11 : -4) << "the next train waits at its edge";
}

// A chained run is scored with effect 12 and its sound; a single run never is.
TEST(Flow, ComboEffectAfterChainedRunsOnly)
{
    for (const int32_t combo : {1, 2, 3})
    {
        PlayFixture f;
        f.Fill(TWOWAY, 0);
        f.puzzle.SetUp(
            [&](PuzzleSnapshot& s)
            {
                s.state = StateRunning;
                s.combo = combo;
                // An absent character cannot hold up the run, so the empty route is finished
                // within a single update.
                s.character.kind = CharacterAbsent;
            });
        f.puzzle.UpdateState(0.02f, true); // the route is empty and nothing is claimed
        EXPECT_EQ(f.puzzle.State(), StateClearing);
        EXPECT_EQ(CountEffects(f.puzzle, EffectCombo), combo > 1 ? 1 : 0) << "combo " << combo;
        EXPECT_EQ(f.audio.Count(SoundCombo), combo > 1 ? 1 : 0) << "combo " << combo;
    }
}
