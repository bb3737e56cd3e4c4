#include "PlayFakes.h"
#include "core/Random.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
void StraightLine(PlayFixture& f, int32_t row)
{
    f.Fill(TWOWAY, VERTICAL);
    for (int32_t column = 0; column < BOARD_COLUMNS; ++column)
        f.Put(column, row, TWOWAY, HORIZONTAL);
}

// Playing, with the character waiting at the entry (column, row).
void WaitingAt(PlayFixture& f, int32_t column, int32_t row)
{
    f.EnterAt(column, row);
    f.scene.PlaceCharacter();
    f.scene.character.kind = column == 0 ? CharacterWaitingLeft : CharacterWaitingRight;
    f.scene.state = StatePlaying;
}

int32_t CountEffects(const PlayScene& scene, int32_t kind)
{
    int32_t count = 0;
    for (int32_t i = 0; i < scene.effects.Count(); ++i)
        count += scene.effects[i].kind == kind;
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
        PlayFixture f;
        f.scene.SetupLevel(c.level);
        f.scene.PlayLevelMusic(1);
        SCOPED_TRACE("level " + std::to_string(c.level));
        EXPECT_EQ(PlayScene::GoalsFor(c.level), c.goals);
        EXPECT_EQ(f.scene.goalsLeft, c.goals);
        EXPECT_EQ(f.scene.stage, c.stage);
        EXPECT_STREQ(f.scene.BlockSpriteName(), c.blocks);
        EXPECT_EQ(f.audio.track, c.track);
    }
    PlayFixture f;
    f.scene.SetupLevel(0);
    EXPECT_EQ(f.scene.level, 1);
    f.scene.SetupLevel(150);
    EXPECT_EQ(f.scene.level, 99);
}

TEST(Flow, LevelStartClearsTheLevelCounters)
{
    PlayFixture f;
    f.scene.rotations = f.scene.maxCombo = f.scene.maxChain = f.scene.combo = f.scene.chain = 7;
    f.scene.levelTime = 12.0f;
    f.scene.itemCounts[2] = 3;
    f.scene.itemTotals[2] = 3;
    f.scene.bestCombo = 7;
    f.scene.score = 900;
    f.scene.SetupLevel(4);
    EXPECT_EQ(f.scene.rotations + f.scene.maxCombo + f.scene.maxChain + f.scene.combo + f.scene.chain, 0);
    EXPECT_EQ(f.scene.levelTime, 0.0f);
    EXPECT_EQ(f.scene.itemCounts[2], 0);
    EXPECT_EQ(f.scene.itemTotals[2], 3) << "game counters stay";
    EXPECT_EQ(f.scene.bestCombo, 7);
    EXPECT_EQ(f.scene.score, 900);
}

// Finishing level 1 of time attack with 40 seconds left starts level 2 with 40; story mode starts it with 99.
TEST(Flow, TimeAttackCarriesTheTimeOver)
{
    for (const int32_t mode : {ModeStory, ModeTimeAttack})
    {
        PlayFixture f;
        f.scene.mode = mode;
        f.scene.StartGame();
        EXPECT_EQ(f.scene.timeLeft, 99);
        f.scene.timeLeft = 40;
        f.scene.AddEffect(0, 0, EffectTrainStep);
        f.scene.state = StateResult;
        f.scene.SetState(StateNextLevel);
        f.scene.UpdateState(0.02f, true);
        EXPECT_EQ(f.scene.level, 2);
        EXPECT_EQ(f.scene.state, StateIntro);
        EXPECT_EQ(f.scene.timeLeft, mode == ModeTimeAttack ? 40 : 99) << "mode " << mode;
        EXPECT_EQ(f.scene.goalsLeft, 5);
        EXPECT_EQ(f.scene.effects.Count(), 0);
        EXPECT_TRUE(f.scene.nextKey.IsEmpty());
        for (const Cell& cell : f.scene.board.cells)
            EXPECT_EQ(cell.settled, 0) << "a fresh board";
    }
}

// Leaving level 25's result ends the game in the credits, the only time the best completion time may improve.
TEST(Flow, Level25EndsInTheCredits)
{
    for (const int32_t mode : {ModeStory, ModeTimeAttack})
    {
        PlayFixture f;
        f.scene.mode = mode;
        f.scene.StartGame();
        f.scene.SetupLevel(24);
        f.scene.state = StateNextLevel;
        f.scene.UpdateState(0.02f, true);
        EXPECT_EQ(f.scene.level, 25);
        EXPECT_TRUE(f.records.updates.empty());

        f.scene.score = 123456;
        f.scene.bestCombo = 6;
        f.scene.itemTotals[CountBomb] = 2;
        f.scene.totalTime = 600.5f;
        f.scene.state = StateNextLevel;
        f.scene.UpdateState(0.02f, true);
        ASSERT_EQ(f.records.updates.size(), 1u);
        const FakeRecords::Update& update = f.records.updates[0];
        EXPECT_EQ(update.mode, mode);
        EXPECT_EQ(update.allLevelsFinished, 1);
        EXPECT_EQ(update.results.score, 123456);
        EXPECT_EQ(update.results.bestCombo, 6);
        EXPECT_EQ(update.results.itemTotals[CountBomb], 2);
        EXPECT_EQ(update.results.totalTime, 600.5f);
        EXPECT_EQ(f.records.posted, std::vector<int32_t>{123456});
        EXPECT_TRUE(f.scene.nextKey == "SCENE_CREDIT");
        EXPECT_EQ(f.scene.gameCompleted, 0);
    }
}

// With no time left the game is over as soon as the character waits, even with a complete route in place.
TEST(Flow, GameOverWhenTheTimeIsUp)
{
    PlayFixture f;
    StraightLine(f, 2);
    WaitingAt(f, 0, 2);
    f.scene.goalsLeft = 3;
    f.scene.timeLeft = 0;
    f.audio.track = TrackTheme1;
    f.scene.UpdateState(0.02f, true);
    EXPECT_EQ(f.scene.state, StateGameOver);
    EXPECT_EQ(f.scene.startTimer, 0.0f) << "no route planning";
    EXPECT_EQ(f.audio.Count(SoundGameOver), 1);
    EXPECT_EQ(f.audio.track, -1);

    f.scene.EndGame();
    EXPECT_TRUE(f.scene.nextKey == "SCENE_HIGH_SCORE");
    ASSERT_EQ(f.records.updates.size(), 1u);
    EXPECT_EQ(f.records.updates[0].allLevelsFinished, 0);
    EXPECT_EQ(f.records.posted.size(), 1u);
}

TEST(Flow, GameOverWhenNoTurningCouldSolveTheBoard)
{
    PlayFixture f;
    f.Fill(TWOWAY, HORIZONTAL);
    f.scene.board.At(4, 1).item = ItemObstacle; // straight blocks: the entry row is the only way across
    WaitingAt(f, 7, 1);
    f.scene.goalsLeft = 3;
    f.scene.timeLeft = 50;
    f.scene.UpdateState(0.02f, true);
    EXPECT_EQ(f.scene.state, StateGameOver);
    EXPECT_EQ(f.scene.timeLeft, 50);
}

TEST(Flow, TimeRunsOnlyWhileTheCharacterWaits)
{
    PlayFixture f;
    f.Fill(FOURWAY, 0);
    f.EnterAt(0, 0);
    f.scene.PlaceCharacter(); // arriving
    f.scene.state = StatePlaying;
    f.scene.timeLeft = 99;
    f.scene.goalsLeft = 5;
    f.scene.UpdateState(0.5f, false);
    EXPECT_EQ(f.scene.secondTimer, 0.0f) << "arriving";
    f.scene.UpdateState(0.6f, false);
    f.scene.UpdateState(0.5f, false); // arrived: waiting from here on
    EXPECT_EQ(f.scene.character.kind, CharacterWaitingLeft);
    EXPECT_EQ(f.scene.secondTimer, 0.5f);
    f.scene.UpdateState(0.6f, false);
    EXPECT_EQ(f.scene.timeLeft, 98);

    f.scene.combo = 1; // a chain does not cost time
    f.scene.UpdateState(0.9f, false);
    f.scene.UpdateState(0.9f, false);
    EXPECT_EQ(f.scene.timeLeft, 98);
    EXPECT_EQ(f.scene.secondTimer, 0.0f);
}

// The last goal reached during a chain clears the level only after the chain has ended and the character
// waits again.
TEST(Flow, LevelClearWaitsForTheChainToEnd)
{
    PlayFixture f;
    f.Fill(TWOWAY, VERTICAL);
    WaitingAt(f, 0, 3);
    f.scene.goalsLeft = 0;
    f.scene.combo = 2;
    f.scene.timeLeft = 30;
    f.scene.board.At(0, 3).mark = MarkLit;
    f.audio.track = TrackTheme1;
    f.scene.UpdateState(0.02f, true);
    EXPECT_EQ(f.scene.state, StatePlaying);
    EXPECT_EQ(f.scene.combo, 0) << "no route: the chain is over";
    EXPECT_EQ(f.scene.board.At(0, 3).mark, MarkUnlit);

    f.scene.UpdateState(0.02f, true);
    EXPECT_EQ(f.scene.state, StateLevelClear);
    EXPECT_EQ(f.audio.Count(SoundClearLevel), 1);
    EXPECT_EQ(f.audio.track, -1) << "the level music stops";
    for (const Cell& cell : f.scene.board.cells)
        EXPECT_EQ(cell.removed, 1);

    // The removal wave runs over the whole board, then the result screen follows.
    int32_t updates = f.RunUntil([&] { return f.scene.state != StateLevelClear; }, 0.03f, 1000);
    EXPECT_EQ(f.scene.state, StateResult);
    EXPECT_GT(updates, 20);
    EXPECT_EQ(f.scene.character.kind, CharacterArrivingLeft) << "held at the start of its arrival";
    EXPECT_EQ(f.scene.character.time, 0.0f);
}

TEST(Flow, CharacterKindsAtEachEdge)
{
    struct Case
    {
        int32_t entryColumn;
        int32_t arriving, waiting, leaving;
    };
    const Case cases[] = {{0, 4, 5, 6}, {7, 1, 2, 3}};
    for (const Case& c : cases)
    {
        PlayFixture f;
        f.EnterAt(c.entryColumn, 3);
        f.scene.PlaceCharacter();
        f.scene.state = StatePlaying;
        std::vector<int32_t> kinds;
        int32_t gone = 0;
        for (int32_t i = 0; i < 40 && !gone; ++i)
        {
            if (i == 10)
                f.scene.state = StateRunning;
            gone = f.scene.UpdateCharacter(0.3f);
            if (kinds.empty() || kinds.back() != f.scene.character.kind)
                kinds.push_back(f.scene.character.kind);
        }
        SCOPED_TRACE("entry column " + std::to_string(c.entryColumn));
        EXPECT_TRUE(gone);
        EXPECT_EQ(kinds, (std::vector<int32_t>{c.arriving, c.waiting, c.leaving}));
        EXPECT_EQ(CountEffects(f.scene, EffectCharacterArrives), 1);
        EXPECT_EQ(CountEffects(f.scene, EffectCharacterLeaves), 1);
        EXPECT_EQ(f.audio.Count(SoundWarp), 2);
        EXPECT_EQ(f.scene.effects[0].position, Vector2(64.0f + 64.0f * c.entryColumn, 48.0f + 64.0f * 3));
    }
}

TEST(Flow, CharacterAnimatesTwiceAsFastInFever)
{
    PlayFixture f;
    f.EnterAt(0, 0);
    f.scene.PlaceCharacter();
    f.scene.fever = 1;
    f.scene.UpdateCharacter(0.3f);
    EXPECT_EQ(f.scene.character.time, 0.6f);
}

TEST(Flow, MissingCharacterAnimationLetsTheFlowGoOn)
{
    PlayFixture f;
    f.sprites.Remove("P_ROCKET", "CHARACTER", CharacterArrivingRight);
    f.EnterAt(7, 0);
    f.scene.PlaceCharacter();
    EXPECT_TRUE(f.scene.UpdateCharacter(0.1f));
    f.scene.character.kind = CharacterAbsent;
    EXPECT_TRUE(f.scene.UpdateCharacter(0.1f));
}

// From the second run of a chain on the character is absent and the train starts without waiting for it.
TEST(Flow, ChainedRunsDoNotWaitForTheCharacter)
{
    PlayFixture f;
    StraightLine(f, 2);
    WaitingAt(f, 0, 2);
    ASSERT_TRUE(f.scene.SearchRoute(f.scene.train[2].column, f.scene.train[2].row));
    f.scene.combo = 1;
    f.scene.SetState(StateRunning);
    f.scene.UpdateState(0.05f, true);
    EXPECT_EQ(f.scene.character.kind, CharacterAbsent);
    EXPECT_EQ(f.scene.train[0].column, -1) << "the locomotive has taken its first step";
}

TEST(Flow, SetStateRules)
{
    PlayFixture f;
    f.scene.state = StatePlaying;
    f.scene.stateTime = 3.0f;
    for (const int32_t ignored : {int32_t(StatePlaying), -1, 11})
    {
        f.scene.SetState(ignored);
        EXPECT_EQ(f.scene.state, StatePlaying);
        EXPECT_EQ(f.scene.stateTime, 3.0f);
    }
    f.scene.SetState(StatePaused);
    EXPECT_EQ(f.scene.state, StatePaused);
    EXPECT_EQ(f.scene.stateBeforePause, StatePlaying);
    EXPECT_EQ(f.scene.stateTime, 0.0f);
    f.scene.UpdateState(0.25f, true);
    EXPECT_EQ(f.scene.pauseTime, 0.25f);
    EXPECT_EQ(f.scene.stateTime, 0.25f);
    f.scene.SetState(f.scene.stateBeforePause);
    EXPECT_EQ(f.scene.pauseTime, 0.0f);
}

TEST(Flow, EffectsStandStillWhilePaused)
{
    PlayFixture f;
    f.scene.state = StatePaused;
    f.scene.AddEffect(0, 0, EffectTrainStep);
    f.scene.UpdateState(0.1f, true);
    EXPECT_EQ(f.scene.effects[0].time, 0.0f);
    f.scene.state = StateResult;
    f.scene.UpdateState(0.1f, true);
    EXPECT_EQ(f.scene.effects[0].time, 0.1f);
}

TEST(Flow, IntroWaitsForItsAnimation)
{
    PlayFixture f;
    f.scene.StartGame();
    EXPECT_EQ(f.scene.state, StateIntro);
    f.scene.UpdateState(0.5f, true);
    EXPECT_EQ(f.scene.state, StateIntro);
    EXPECT_EQ(f.scene.stateTime, 0.5f);
    f.scene.introDone = 1;
    f.scene.UpdateState(0.5f, true);
    EXPECT_EQ(f.scene.state, StatePlaying);
    EXPECT_EQ(f.scene.introDone, 0);
    EXPECT_EQ(f.audio.track, TrackTheme1);
    EXPECT_EQ(f.scene.stateTime, 0.0f) << "the clock of a state that just began does not run";
}

TEST(Flow, StoredStatesZeroAndTen)
{
    PlayFixture f;
    f.scene.level = 7;
    f.scene.score = 5000;
    f.scene.state = StateNewGame;
    f.scene.UpdateState(0.02f, true);
    EXPECT_EQ(f.scene.state, StateIntro);
    EXPECT_EQ(f.scene.level, 1);
    EXPECT_EQ(f.scene.score, 0);

    f.Fill(FOURWAY, 0);
    WaitingAt(f, 0, 0);
    f.scene.state = StatePlayingStored;
    f.scene.goalsLeft = 2;
    f.scene.timeLeft = 0;
    f.scene.UpdateState(0.02f, true);
    EXPECT_EQ(f.scene.state, StateGameOver) << "played as Playing";
}

// One run from the start of a game: intro, waiting, one second of a complete route, the train's run, the
// removal and refill of its cells and their points, and the next run's preparation.
TEST(Flow, OneRunFromTheStart)
{
    PlayFixture f;
    Random::Seed(31);
    f.scene.StartGame();
    f.scene.introDone = 1;
    f.scene.UpdateRules(0.02f);
    ASSERT_EQ(f.scene.state, StatePlaying);
    const int32_t row = static_cast<int32_t>(f.scene.entry.y);
    const int32_t entryColumn = static_cast<int32_t>(f.scene.entry.x);
    StraightLine(f, row);

    f.RunUntil([&] { return f.scene.state == StateRunning; }, 0.02f, 1000);
    ASSERT_EQ(f.scene.state, StateRunning);
    EXPECT_EQ(f.scene.combo, 1);
    EXPECT_LT(f.scene.timeLeft, 99) << "the time ran while the player thought";
    const int32_t timeAtStart = f.scene.timeLeft;

    f.RunUntil([&] { return f.scene.state == StateClearing; }, 0.02f, 5000);
    ASSERT_EQ(f.scene.state, StateClearing);
    EXPECT_EQ(f.audio.Count(SoundUpScore), 1);
    EXPECT_FALSE(f.audio.IsSoundPlaying(SoundTrain));
    EXPECT_EQ(CountEffects(f.scene, EffectCombo), 0) << "a single run is no combo";

    f.RunUntil([&] { return f.scene.state != StateClearing; }, 0.02f, 5000);
    ASSERT_EQ(f.scene.state, StatePlaying);
    EXPECT_EQ(f.scene.goalsLeft, 4);
    EXPECT_GE(f.scene.score, 28);
    EXPECT_LE(f.scene.score, 37);
    EXPECT_EQ(f.scene.timeLeft, timeAtStart) << "runs and removals cost no time";
    for (int32_t column = 0; column < BOARD_COLUMNS; ++column)
        EXPECT_EQ(f.scene.board.At(column, row).settled, 0) << "refilled";
    EXPECT_TRUE(f.scene.character.kind == CharacterArrivingLeft ||
                f.scene.character.kind == CharacterArrivingRight);
    EXPECT_NE(f.scene.train[0].column, entryColumn == 0 ? 11 : -4) << "the next train waits at its edge";
}

// A chained run is scored with effect 12 and its sound; a single run never is.
TEST(Flow, ComboEffectAfterChainedRunsOnly)
{
    for (const int32_t combo : {1, 2, 3})
    {
        PlayFixture f;
        f.Fill(TWOWAY, 0);
        f.scene.state = StateRunning;
        f.scene.combo = combo;
        f.scene.character.kind = CharacterAbsent;
        f.scene.UpdateState(0.02f, true); // the route is empty and nothing is claimed
        EXPECT_EQ(f.scene.state, StateClearing);
        EXPECT_EQ(CountEffects(f.scene, EffectCombo), combo > 1 ? 1 : 0) << "combo " << combo;
        EXPECT_EQ(f.audio.Count(SoundCombo), combo > 1 ? 1 : 0) << "combo " << combo;
    }
}
