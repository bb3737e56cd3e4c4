/*
 * Checks what a run earns and what follows from it: points, the fever gauge, goals, the clock,
 * collected items, effects with their sounds, and the statistics. A test writes the state it needs
 * into a snapshot through SetUp, calls one step of the puzzle and reads the result from the puzzle
 * or from the fixture's audio, which records sounds and tracks. AddScore links most of these
 * values: it lengthens the chain, turns it into points, fills the gauge, can set fever and counts
 * down the goals. Random amounts are checked as ranges, mostly after seeding.
 */
#include "PlayFakes.h"
#include "core/Random.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Every value a random function gives over many calls lies in [low, low + spread].
template <typename F> void ExpectSpread(F roll, int32_t low, int32_t spread, const std::string& what)
{
    // Starting from the opposite extremes makes the first value replace both.
    int32_t least = INT32_MAX;
    int32_t most = INT32_MIN;
    for (int32_t i = 0; i < 500; ++i)
    {
        const int32_t value = roll();
        least = std::min(least, value);
        most = std::max(most, value);
    }
    // Equality asks for more than staying in range: both ends must really occur. With ten equally
    // likely values, the chance that 500 calls miss a given end is about 1 in 10 to the power 23.
    EXPECT_EQ(least, low) << what;
    EXPECT_EQ(most, low + spread) << what;
}

// Counts the effects still in the list, so it is meant for use before UpdateEffects has removed
// any. Each comparison adds 0 or 1.
int32_t CountEffects(const Puzzle& puzzle, int32_t kind)
{
    int32_t count = 0;
    for (int32_t i = 0; i < puzzle.Effects().Count(); ++i)
        count += puzzle.Effects()[i].kind == kind;
    return count;
}
} // namespace

// The points are a fixed amount for the chain's length plus a random 0 to 9, so a chain of 8 gives
// 28 to 37.
TEST(Scoring, ChainPointsTable)
{
    const std::pair<int32_t, int32_t> table[] = {{0, 0},    {1, 2},    {5, 13},   {8, 28},
                                                 {10, 38},  {12, 56},  {16, 92},  {18, 110},
                                                 {20, 138}, {24, 194}, {30, 290}, {40, 490}};
    Random::Seed(1);
    // The lambda copies the value into a capture of its own, because a structured binding cannot
    // be captured by name before C++20.
    for (const auto& [cells, points] : table)
        ExpectSpread([cells = cells] { return Puzzle::ChainPoints(cells); }, points, 9,
                     "chain of " + std::to_string(cells));
}

TEST(Scoring, GaugeGainTable)
{
    // The pairs sit on both sides of the steps: the base gain changes between 8 and 9 cells, 16
    // and 17, and 24 and 25. A random 0 to 4 is added, so 9 cells give 4 to 8.
    const std::pair<int32_t, int32_t> table[] = {{1, 0},   {8, 0},   {9, 4},   {16, 4},
                                                 {17, 10}, {24, 10}, {25, 18}, {32, 18}};
    Random::Seed(2);
    for (const auto& [cells, gain] : table)
        ExpectSpread([cells = cells] { return Puzzle::GaugeGain(cells); }, gain, 4,
                     "run of " + std::to_string(cells));
}

TEST(Scoring, HugeChainFromADamagedSaveStaysInRange)
{
    // Points that grow faster than the chain would overflow a 32-bit integer at this length and
    // could come out negative, so the calculation has to limit itself.
    EXPECT_GT(Puzzle::ChainPoints(INT32_MAX), 0);
    PlayFixture f;
    f.puzzle.SetUp(
        [&](PuzzleSnapshot& s)
        {
            // Adding 8 cells to this chain still fits in 32 bits, so the test is about the points
            // calculated from it and not about the sum.
            s.chain = 2000000000;
            s.combo = 1;
        });
    f.puzzle.AddScore(8, true);
    EXPECT_EQ(f.puzzle.Score(), 2100) << "held to the cap";
}

// A first run of 8 cells scores 28..37 and raises the gauge by 0..4; a second chained run of 10 more cells in
// fever scores 2 x ChainPoints(18), 220..238. Each scored run counts one goal.
TEST(Scoring, ChainedRuns)
{
    Random::Seed(9);
    for (int32_t trial = 0; trial < 200; ++trial)
    {
        PlayFixture f;
        f.puzzle.SetUp(
            [&](PuzzleSnapshot& s)
            {
                s.goalsLeft = 5;
                s.combo = 1;
            });
        // The true flag marks cells of a run, which feed the chain, the gauge and the goals as
        // well as the score.
        f.puzzle.AddScore(8, true);
        EXPECT_EQ(f.puzzle.Chain(), 8);
        EXPECT_GE(f.puzzle.Score(), 28);
        EXPECT_LE(f.puzzle.Score(), 37);
        EXPECT_GE(f.puzzle.FeverGauge(), 0);
        EXPECT_LE(f.puzzle.FeverGauge(), 4);
        EXPECT_EQ(f.puzzle.GoalsLeft(), 4);

        // The score adds up over both runs, so the second run is judged by the difference.
        const int32_t first = f.puzzle.Score();
        f.puzzle.SetUp(
            [&](PuzzleSnapshot& s)
            {
                s.combo = 2;
                s.fever = 1;
            });
        f.puzzle.AddScore(10, true);
        EXPECT_EQ(f.puzzle.Chain(), 18);
        // The whole chain of 18 is scored and not just the 10 new cells: 110 to 119 points,
        // doubled by fever.
        EXPECT_GE(f.puzzle.Score() - first, 220);
        EXPECT_LE(f.puzzle.Score() - first, 238);
        EXPECT_EQ(f.puzzle.GoalsLeft(), 3);
        // Stops at the first bad trial, so one fault is not reported up to 200 times.
        if (HasFailure())
            return;
    }
}

// The gauge rises by the run's gain times the combo.
TEST(Scoring, GaugeRisesWithTheCombo)
{
    struct Case
    {
        int32_t combo, cells;
        int32_t least, most;
    };
    // Nine cells at combo 2 gain 4 to 8, doubled to 8 to 16; twenty at combo 3 gain 10 to 14,
    // tripled to 30 to 42. At combo 0 even 30 cells add nothing.
    const Case cases[] = {{0, 30, 0, 0}, {1, 8, 0, 4}, {2, 9, 8, 16}, {3, 20, 30, 42}};
    Random::Seed(8);
    for (const Case& c : cases)
    {
        for (int32_t trial = 0; trial < 50; ++trial)
        {
            PlayFixture f;
            f.puzzle.SetUp([&](PuzzleSnapshot& s) { s.combo = c.combo; });
            f.puzzle.AddScore(c.cells, true);
            EXPECT_GE(f.puzzle.FeverGauge(), c.least) << "combo " << c.combo;
            EXPECT_LE(f.puzzle.FeverGauge(), c.most) << "combo " << c.combo;
            // None of these gains fills the gauge, so fever must stay off; a high combo alone does
            // not make AddScore set it.
            EXPECT_EQ(f.puzzle.Fever(), 0);
        }
    }
}

TEST(Scoring, PointsAreCappedByTheCombo)
{
    struct Case
    {
        int32_t combo, chainBefore, cells, fever;
        int32_t least, most;
    };
    // The cap grows with the combo, from 2100 at 1 to 3000 at 10. It is applied after the
    // doubling: if it came first, the second case would give 4200.
    const Case cases[] = {
        {1, 92, 8, 0, 2100, 2100},  // ChainPoints(100) is 2868..2877, over the cap of 2100
        {1, 92, 8, 1, 2100, 2100},  // doubled, still capped
        {10, 92, 8, 0, 2868, 2877}, // the cap of 3000 is not reached
        {0, 0, 0, 0, 0, 9},         // an empty refill still scores and counts
    };
    Random::Seed(4);
    for (const Case& c : cases)
    {
        PlayFixture f;
        f.puzzle.SetUp(
            [&](PuzzleSnapshot& s)
            {
                s.combo = c.combo;
                s.chain = c.chainBefore;
                s.fever = c.fever;
                s.goalsLeft = 1;
            });
        f.puzzle.AddScore(c.cells, true);
        EXPECT_GE(f.puzzle.Score(), c.least) << "combo " << c.combo;
        EXPECT_LE(f.puzzle.Score(), c.most) << "combo " << c.combo;
        EXPECT_EQ(f.puzzle.GoalsLeft(), 0);
        // The goals are at 0 already, so one more scored run has to leave them there and not take
        // them to -1.
        f.puzzle.AddScore(8, true);
        EXPECT_EQ(f.puzzle.GoalsLeft(), 0) << "never below 0";
    }
}

// With the false flag the number is plain points, added exactly and without a random part. The
// combo is set to 2 so that a gauge wrongly fed by this call would show.
TEST(Scoring, DirectPointsTouchNothingElse)
{
    PlayFixture f;
    f.puzzle.SetUp(
        [&](PuzzleSnapshot& s)
        {
            s.goalsLeft = 3;
            s.combo = 2;
        });
    f.puzzle.AddScore(200, false);
    EXPECT_EQ(f.puzzle.Score(), 200);
    EXPECT_EQ(f.puzzle.Chain(), 0);
    EXPECT_EQ(f.puzzle.FeverGauge(), 0);
    EXPECT_EQ(f.puzzle.GoalsLeft(), 3);
}

// A full gauge sets fever in every scoring of cells and is never lowered: the points stay doubled even when
// the next update turns fever off for want of a combo.
TEST(Scoring, FullGaugeKeepsDoublingThePoints)
{
    PlayFixture f;
    f.puzzle.SetUp(
        [&](PuzzleSnapshot& s)
        {
            s.feverGauge = 95;
            s.combo = 3;
        });
    // At least 84 is added to 95, far beyond the top, so the gauge is held at 100 and fever comes
    // on.
    f.puzzle.AddScore(40, true); // gains 28..32 x 3
    EXPECT_EQ(f.puzzle.FeverGauge(), 100);
    EXPECT_EQ(f.puzzle.Fever(), 1);

    // A combo of 1 is too low for UpdateFever to keep fever on, but the gauge itself stays full.
    f.puzzle.SetUp([&](PuzzleSnapshot& s) { s.combo = 1; });
    f.puzzle.UpdateFever();
    EXPECT_EQ(f.puzzle.Fever(), 0);
    // Clearing the chain makes the next score depend on the 5 new cells alone.
    f.puzzle.SetUp([&](PuzzleSnapshot& s) { s.chain = 0; });
    const int32_t before = f.puzzle.Score();
    f.puzzle.AddScore(5, true);
    EXPECT_EQ(f.puzzle.Fever(), 1);
    // ChainPoints(5) is 13 to 22, and doubled that is 26 to 44. Fever was off before the call, so
    // the full gauge must set it before the points are worked out.
    EXPECT_GE(f.puzzle.Score() - before, 26);
    EXPECT_LE(f.puzzle.Score() - before, 44);
    EXPECT_EQ(f.puzzle.FeverGauge(), 100);
}

TEST(Scoring, FeverFollowsTheComboAndSwitchesTheMusic)
{
    PlayFixture f;
    f.puzzle.SetUp([&](PuzzleSnapshot& s) { s.stage = 1; });
    // The fixture is told that the second stage's track is playing, the one that should return
    // when fever ends.
    f.audio.track = TrackTheme2;
    f.puzzle.SetUp([&](PuzzleSnapshot& s) { s.combo = 1; });
    f.puzzle.UpdateFever();
    EXPECT_EQ(f.puzzle.Fever(), 0);
    EXPECT_TRUE(f.audio.tracksStarted.empty()) << "nothing changes below a combo of 2";

    f.puzzle.SetUp([&](PuzzleSnapshot& s) { s.combo = 2; });
    f.puzzle.UpdateFever();
    EXPECT_EQ(f.puzzle.Fever(), 1);
    EXPECT_EQ(f.audio.track, TrackInfinity);
    f.puzzle.UpdateFever();
    // The track is switched only when fever changes. Starting it in each update would make the
    // music begin again all the time.
    EXPECT_EQ(f.audio.tracksStarted.size(), 1u) << "nothing changes while the combo holds";

    f.puzzle.SetUp([&](PuzzleSnapshot& s) { s.combo = 0; });
    f.puzzle.UpdateFever();
    EXPECT_EQ(f.puzzle.Fever(), 0);
    // The track to go back to is chosen from the stage, which was set to 1 above.
    EXPECT_EQ(f.audio.track, TrackTheme2);

    f.puzzle.SetUp(
        [&](PuzzleSnapshot& s)
        {
            s.soundOn = 0;
            s.combo = 2;
        });
    // The music switch affects the sound only: fever still comes on with a combo of 2, but no
    // track plays.
    f.puzzle.UpdateFever();
    EXPECT_EQ(f.puzzle.Fever(), 1);
    EXPECT_EQ(f.audio.track, -1) << "with the music switch off every track stops";
}

// The sixth stage uses the first stage's track again. Starting level music also stops the menu
// music, exactly once, so the two do not play together.
TEST(Scoring, LevelMusicByStage)
{
    const int32_t tracks[] = {TrackTheme1,      TrackTheme2,      TrackTheme3,
                              TrackTheme1Again, TrackTheme3Again, TrackTheme1};
    for (int32_t stage = 0; stage < 6; ++stage)
    {
        PlayFixture f;
        f.puzzle.SetUp([&](PuzzleSnapshot& s) { s.stage = stage; });
        f.puzzle.PlayLevelMusic(1);
        EXPECT_EQ(f.audio.track, tracks[stage]) << "stage " << stage;
        EXPECT_EQ(f.audio.menuMusicStops, 1);
    }
}

// With updates of 0.03 s the first tick comes with the 34th update (1.02 s); the excess is dropped, so the
// next one again needs 34 updates.
TEST(Scoring, TimeTicksAndDropsTheExcess)
{
    PlayFixture f;
    f.puzzle.SetUp([&](PuzzleSnapshot& s) { s.timeLeft = 50; });
    int32_t ticks[2] = {};
    for (int32_t& updates : ticks)
    {
        const int32_t before = f.puzzle.TimeLeft();
        // Counts updates until the displayed second changes; the clock lowers timeLeft by one when
        // its timer passes a second.
        while (f.puzzle.TimeLeft() == before)
        {
            f.puzzle.TickTime(0.03f);
            ++updates;
        }
        // After 34 updates the timer has reached 1.02, and it restarts at exactly 0. If the 0.02
        // were carried over, the second tick would come after 33 updates.
        EXPECT_EQ(f.puzzle.SecondTimer(), 0.0f);
    }
    EXPECT_EQ(ticks[0], 34);
    EXPECT_EQ(ticks[1], 34);
    EXPECT_EQ(f.puzzle.TimeLeft(), 48);
    // Level time and total time add up the real steps, so they reach 2.04 s while the countdown
    // has lost just 2 seconds.
    EXPECT_NEAR(f.puzzle.LevelTime(), 68 * 0.03f, 1e-4f);
    EXPECT_NEAR(f.puzzle.TotalTime(), 68 * 0.03f, 1e-4f);
}

// A soft tick marks each of the last five seconds as it begins; the sound switch silences it.
TEST(Scoring, TheLastFiveSecondsTick)
{
    for (const int32_t soundOn : {1, 0})
    {
        SCOPED_TRACE(soundOn ? "sound on" : "sound off");
        PlayFixture f;
        f.puzzle.SetUp([&](PuzzleSnapshot& s) { s.soundOn = soundOn; });
        // Starting at 8 lets the countdown pass seconds that must stay silent before the last five
        // begin.
        f.puzzle.SetUp([&](PuzzleSnapshot& s) { s.timeLeft = 8; });
        std::vector<int32_t> tickedAt;
        while (f.puzzle.TimeLeft() > 0)
        {
            const size_t before = f.audio.sounds.size();
            f.puzzle.TickTime(0.03f);
            // The time is read after the update, so the list holds the second that has just begun.
            // The sequence ends at 1: reaching 0 makes no tick.
            if (f.audio.sounds.size() != before && f.audio.sounds.back() == SoundTick)
                tickedAt.push_back(f.puzzle.TimeLeft());
        }
        EXPECT_EQ(tickedAt, soundOn ? (std::vector<int32_t>{5, 4, 3, 2, 1}) : std::vector<int32_t>{});
    }
}

TEST(Scoring, ItemsCollectedByTheLocomotive)
{
    // One row for each kind of item, with all that collecting it changes. The obstacle has no
    // counter and scores nothing, and the bomb is counted but scores nothing.
    struct Case
    {
        int32_t item;
        int32_t points;
        int32_t count; // index into itemCounts, -1 for none
        int32_t effect;
        int32_t sound;
    };
    const Case cases[] = {
        {ItemCoin100, 100, CountCoin100, EffectCoin100, SoundCoin},
        {ItemCoin200, 200, CountCoin200, EffectCoin200, SoundCoin},
        {ItemTimeBonus, 100, CountTimeBonus, EffectTimeBonus, SoundPowerUp},
        {ItemObstacle, 0, -1, EffectObstacleDestroyed, SoundBomb},
        {ItemBomb, 0, CountBomb, EffectBomb, SoundBomb},
    };
    for (const Case& c : cases)
    {
        PlayFixture f;
        f.Fill(TWOWAY, 0);
        f.puzzle.SetUp(
            [&](PuzzleSnapshot& s)
            {
                s.board.At(4, 3).item = c.item;
                s.board.At(4, 3).mark = MarkClaimed;
                // CollectItem looks at the cell under part 0, so only the locomotive has to be
                // placed.
                s.train[0].column = 4;
                s.train[0].row = 3;
                s.timeLeft = 50;
            });
        f.puzzle.CollectItem();
        SCOPED_TRACE("item " + std::to_string(c.item));
        EXPECT_EQ(f.puzzle.GetBoard().At(4, 3).item, ItemNone);
        EXPECT_EQ(f.puzzle.Score(), c.points);
        for (int32_t i = 0; i < ITEM_COUNT_KINDS; ++i)
        {
            // Both sets of counters rise by one in the same slot. Looping over all slots also
            // shows that no other counter moved.
            EXPECT_EQ(f.puzzle.ItemCounts(i), i == c.count ? 1 : 0);
            EXPECT_EQ(f.puzzle.ItemTotals(i), i == c.count ? 1 : 0);
        }
        EXPECT_EQ(CountEffects(f.puzzle, c.effect), 1);
        // At least one and not exactly one, because other effects set off by the same item may
        // play the same sound.
        EXPECT_GE(f.audio.Count(c.sound), 1);
        EXPECT_EQ(f.puzzle.TimeLeft(), c.item == ItemTimeBonus ? 60 : 50);
    }
}

TEST(Scoring, TimeBonusStopsAt99)
{
    // The bonus adds 10 seconds and the result is held between 0 and 99: 95 would become 105, 89
    // lands exactly on the limit, and -20 would become -10.
    for (const auto& [before, after] : {std::pair{95, 99}, {89, 99}, {88, 98}, {-20, 0}})
    {
        PlayFixture f;
        f.puzzle.SetUp(
            [timeLeft = before](PuzzleSnapshot& s)
            {
                s.board.At(0, 0).item = ItemTimeBonus;
                s.train[0].column = 0;
                s.train[0].row = 0;
                s.timeLeft = timeLeft;
            });
        f.puzzle.CollectItem();
        EXPECT_EQ(f.puzzle.TimeLeft(), after) << before;
    }
}

// The locomotive is one column to the left of the coin, outside the board. The item must not be
// taken early, and column -1 must not be used to look up a cell.
TEST(Scoring, NothingIsCollectedOffTheBoard)
{
    PlayFixture f;
    f.puzzle.SetUp(
        [&](PuzzleSnapshot& s)
        {
            s.board.At(0, 2).item = ItemCoin200;
            s.train[0].column = -1;
            s.train[0].row = 2;
        });
    f.puzzle.CollectItem();
    EXPECT_EQ(f.puzzle.Score(), 0);
    EXPECT_EQ(f.puzzle.GetBoard().At(0, 2).item, ItemCoin200);
}

// A bomb claims the cells of the 3 x 3 square around it that lie on the board, and destroys the obstacles
// among them.
TEST(Scoring, BombBlast)
{
    struct Case
    {
        int32_t column, row;
        int32_t claimed;
    };
    // A corner leaves 2 x 2 cells on the board, the left edge 2 x 3, and the middle the full 3 x
    // 3.
    const Case cases[] = {{0, 0, 4}, {7, 5, 4}, {0, 3, 6}, {4, 2, 9}};
    for (const Case& c : cases)
    {
        PlayFixture f;
        f.Fill(TWOWAY, 0);
        f.puzzle.SetUp(
            [&](PuzzleSnapshot& s)
            {
                s.board.At(c.column, c.row).mark = MarkClaimed; // the route's own cell
            });
        // The obstacle goes in the cell to the right, or to the left at column 7, so it lies on
        // the board and inside the blast in all cases.
        const int32_t neighbourColumn = c.column == 7 ? 6 : c.column + 1;
        f.puzzle.SetUp([&](PuzzleSnapshot& s) { s.board.At(neighbourColumn, c.row).item = ItemObstacle; });
        f.puzzle.BombBlast(c.column, c.row);
        int32_t claimed = 0;
        for (const Cell& cell : f.puzzle.GetBoard().cells)
            claimed += cell.mark == MarkClaimed;
        SCOPED_TRACE(std::to_string(c.column) + ", " + std::to_string(c.row));
        EXPECT_EQ(claimed, c.claimed);
        // Cells that the blast newly claims get an effect, and a claimed one is passed over: the
        // full square gives 8 effects for 9 claimed cells.
        EXPECT_EQ(CountEffects(f.puzzle, EffectBombClaims), c.claimed - 1)
            << "the route's cell was claimed already";
        EXPECT_EQ(CountEffects(f.puzzle, EffectObstacleDestroyed), 1);
        EXPECT_EQ(f.puzzle.GetBoard().At(neighbourColumn, c.row).item, ItemNone);
    }
}

TEST(Scoring, EffectsAndTheirSounds)
{
    // Indexed by effect kind, with -1 for a silent one. A new kind needs its own entry here,
    // because C++ fills the entries left out of an initializer list with 0 and not with -1.
    const int32_t soundOf[EFFECT_KIND_COUNT] = {
        SoundBomb, -1, SoundCoin, SoundCoin,  SoundCoin, SoundBomb, SoundWarp, SoundWarp, SoundPowerUp,
        SoundBomb, -1, -1,        SoundCombo, -1,        -1,        -1,        -1};
    // The loop runs one step past both ends of the valid range to check that AddEffect ignores an
    // unknown kind.
    for (int32_t kind = -1; kind <= EFFECT_KIND_COUNT; ++kind)
    {
        PlayFixture f;
        f.puzzle.AddEffect(10.0f, 20.0f, kind);
        const bool valid = kind >= 0 && kind < EFFECT_KIND_COUNT;
        ASSERT_EQ(f.puzzle.Effects().Count(), valid ? 1 : 0) << kind;
        // An unknown kind has neither an effect in the list nor an entry in the table, so the
        // checks below would read outside both.
        if (!valid)
            continue;
        const Effect& effect = f.puzzle.Effects()[0];
        EXPECT_EQ(effect.active, 0);
        EXPECT_EQ(effect.position, Vector2(10.0f, 20.0f));
        EXPECT_EQ(effect.start, Vector2(10.0f, 20.0f));
        EXPECT_EQ(effect.time, 0.0f);
        const std::vector<int32_t> expected =
            soundOf[kind] < 0 ? std::vector<int32_t>{} : std::vector<int32_t>{soundOf[kind]};
        EXPECT_EQ(f.audio.sounds, expected) << kind;
    }
    PlayFixture f;
    // The music switch silences the sounds of effects too, not just the tracks.
    f.puzzle.SetMusicSwitch(0);
    f.puzzle.AddEffect(0.0f, 0.0f, EffectBomb);
    EXPECT_TRUE(f.audio.sounds.empty());
}

// An effect lives until its clock passes its animation's length; the one that moves into its place is not
// looked at again in the same update.
TEST(Scoring, EffectsRunOutInOrder)
{
    PlayFixture f;
    // Gives the coin's animation a length of 0.25 s, shorter than that of the step effect, so the
    // first in the list runs out first.
    f.sprites.Set("P_ROCKET", "EFFECT", EffectCoin100, 0.25f);
    f.puzzle.AddEffect(0, 0, EffectCoin100);
    f.puzzle.AddEffect(0, 0, EffectTrainStep);
    f.puzzle.UpdateEffects(0.2f);
    f.puzzle.UpdateEffects(0.2f);
    // The coin's clock is at 0.4, past its length, yet it is still there: the length is checked
    // before the step is added, and the second update saw 0.2.
    ASSERT_EQ(f.puzzle.Effects().Count(), 2);
    EXPECT_NEAR(f.puzzle.Effects()[0].time, 0.4f, 1e-6f);
    f.puzzle.UpdateEffects(0.2f); // the coin goes; the step effect moves down and waits
    ASSERT_EQ(f.puzzle.Effects().Count(), 1);
    EXPECT_EQ(f.puzzle.Effects()[0].kind, EffectTrainStep);
    // The clock still shows 0.4 because this update skipped the step effect when it moved down
    // into the coin's place.
    EXPECT_NEAR(f.puzzle.Effects()[0].time, 0.4f, 1e-6f);
    f.puzzle.UpdateEffects(0.2f);
    EXPECT_NEAR(f.puzzle.Effects()[0].time, 0.6f, 1e-6f);
    f.puzzle.UpdateEffects(0.2f);
    // The step effect had reached 0.6, beyond its own length, so this update removes it and
    // empties the list.
    EXPECT_EQ(f.puzzle.Effects().Count(), 0);
}

TEST(Scoring, DisplayedScoreCountsUpAndRestartsAfterADrop)
{
    PlayFixture f;
    f.puzzle.SetUp([&](PuzzleSnapshot& s) { s.score = 50000; });
    int32_t frames = 0;
    int32_t previous = 0;
    // The shown score must climb without falling back or passing the real one. The frame limit
    // ends the loop if it stops short of its goal.
    while (f.puzzle.DisplayedScore() < f.puzzle.Score() && frames < 100000)
    {
        f.puzzle.UpdateDisplayedScore();
        EXPECT_GE(f.puzzle.DisplayedScore(), previous);
        EXPECT_LE(f.puzzle.DisplayedScore(), f.puzzle.Score());
        previous = f.puzzle.DisplayedScore();
        ++frames;
    }
    EXPECT_EQ(f.puzzle.DisplayedScore(), 50000);
    // A score below the displayed one cannot be reached by counting up, so the display goes back
    // to 0 and then takes its first step.
    f.puzzle.SetUp([&](PuzzleSnapshot& s) { s.score = 30; });
    f.puzzle.UpdateDisplayedScore();
    EXPECT_LE(f.puzzle.DisplayedScore(), 9) << "a new game's score counts up from 0";
}

TEST(Scoring, StatisticsKeepTheHighest)
{
    PlayFixture f;
    f.puzzle.SetUp(
        [&](PuzzleSnapshot& s)
        {
            s.level = 12;
            s.combo = 3;
            s.chain = 20;
        });
    // The first update records a combo of 3 and a chain of 20; the second sees lower values and
    // must leave the records as they are.
    f.puzzle.UpdateStatistics();
    f.puzzle.SetUp(
        [&](PuzzleSnapshot& s)
        {
            s.combo = 1;
            s.chain = 5;
        });
    f.puzzle.UpdateStatistics();
    // The same call also sets the stage from the level: level 12 belongs to stage 2.
    EXPECT_EQ(f.puzzle.Stage(), 2);
    EXPECT_EQ(f.puzzle.MaxCombo(), 3);
    EXPECT_EQ(f.puzzle.MaxChain(), 20);
    EXPECT_EQ(f.puzzle.BestCombo(), 3);
    EXPECT_EQ(f.puzzle.BestChain(), 20);
    // A new level clears the level's record and the running combo as well. Otherwise the update
    // that follows would record the combo of 1 again.
    f.puzzle.SetupLevel(13);
    f.puzzle.UpdateStatistics();
    EXPECT_EQ(f.puzzle.MaxCombo(), 0) << "per level";
    EXPECT_EQ(f.puzzle.BestCombo(), 3) << "per game";
}
