/*
 * Checks the jumps that bring a running game quickly to a chosen level or to a board without a way
 * across. WaitingGame sets up a puzzle in the playing state, a shortcut changes it, and
 * UpdateState then lets the game's own rules act on the change. The tests read the outcome from
 * the puzzle, so they cover both the shortcut and the step that follows it.
 */
#include "PlayShortcuts.h"
#include "play/PlayScene.h"

#include <gtest/gtest.h>

namespace
{
// A scene waiting for the player: every cell a settled crossing, the character at the entry.
struct WaitingGame
{
    explicit WaitingGame(int32_t mode)
    {
        scene.GetPuzzle().SetMode(mode);
        scene.GetPuzzle().SetupLevel(1);
        // The cells are written after SetupLevel, so the tests start from these crossings and not
        // from whatever board the level laid out.
        scene.GetPuzzle().SetUp(
            [](PuzzleSnapshot& s)
            {
                for (Cell& cell : s.board.cells)
                {
                    cell.Clear();
                    cell.kind = FOURWAY;
                    cell.settled = 1;
                    Puzzle::ApplyOpenings(cell, 0);
                }
            });
        scene.GetPuzzle().SetState(StatePlaying);
    }
    PlayScene scene;
};
} // namespace

TEST(PlayShortcuts, SetLevelGoesThroughTheNextLevelStepToTheLevelsIntro)
{
    struct Case
    {
        int32_t mode;
        int32_t level;
        int32_t timeLeft; // before the jump
        int32_t goals, stage, timeAfter;
    };
    // The stages fit (level - 1) / 5 in whole numbers: level 12 gives 11 / 5 = 2 and level 25
    // gives 24 / 5 = 4. Story levels start with 99 on the clock, while time attack carries the 40
    // over into level 7.
    const Case cases[] =
        {
            {ModeStory, 1, 40, 5, 0, 99},      {ModeStory, 12, 40, 17, 2, 99},
            {ModeStory, 25, 40, 20, 4, 99},    {ModeTimeAttack, 7, 40, 11, 1, 40},
            {ModeTimeAttack, 1, 40, 5, 0, 99}, // a first level always starts with the full time
        };
    for (const Case& c : cases)
    {
        WaitingGame game(c.mode);
        PlayScene& scene = game.scene;
        scene.GetPuzzle().SetUp(
            [&](PuzzleSnapshot& s)
            {
                s.timeLeft = c.timeLeft;
                // Leftovers of the level being left: one goal, a combo of 3 and, below, an effect.
                // None of them may survive the jump.
                s.goalsLeft = 1;
                s.combo = 3;
            });
        scene.GetPuzzle().AddEffect(0.0f, 0.0f, EffectCombo);
        ASSERT_TRUE(PlayShortcuts::SetLevel(scene, c.level)) << c.level;
        // SetLevel only prepares the jump; this one update, with no time passing, carries out the
        // next-level step and ends in the intro.
        scene.GetPuzzle().UpdateState(0.0f, true);
        EXPECT_EQ(scene.GetPuzzle().State(), StateIntro) << c.level;
        EXPECT_EQ(scene.GetPuzzle().Level(), c.level);
        EXPECT_EQ(scene.GetPuzzle().GoalsLeft(), c.goals) << c.level;
        EXPECT_EQ(scene.GetPuzzle().Stage(), c.stage) << c.level;
        EXPECT_EQ(scene.GetPuzzle().TimeLeft(), c.timeAfter) << c.mode << " " << c.level;
        EXPECT_EQ(scene.GetPuzzle().Combo(), 0);
        EXPECT_EQ(scene.GetPuzzle().Effects().Count(), 0);
        EXPECT_EQ(scene.GetPuzzle().GetBoard().At(3, 3).settled, 0) << "a fresh board, still appearing";
        EXPECT_TRUE(scene.nextKey.IsEmpty()) << "no level ends the game on the way";
    }
}

TEST(PlayShortcuts, SetLevelRefusesLevelsTheGameDoesNotHave)
{
    // The values just outside 1..LAST_LEVEL on both sides, and a negative one. A refusal must
    // leave the state and the level as they were.
    for (const int32_t level : {0, -1, LAST_LEVEL + 1})
    {
        WaitingGame game(ModeStory);
        EXPECT_FALSE(PlayShortcuts::SetLevel(game.scene, level)) << level;
        EXPECT_EQ(game.scene.GetPuzzle().State(), StatePlaying);
        EXPECT_EQ(game.scene.GetPuzzle().Level(), 1);
    }
}

TEST(PlayShortcuts, AWalledOffBoardHasNoWayAcrossFromAnyEntry)
{
    WaitingGame game(ModeStory);
    PlayScene& scene = game.scene;
    PlayShortcuts::WallOffBoard(scene);
    for (const int32_t column : {0, BOARD_COLUMNS - 1})
        for (int32_t row = 0; row < BOARD_ROWS; ++row)
        {
            // The entry moves along both outer columns while the wall stays, so one wall has to
            // stop the train from either side.
            scene.GetPuzzle().SetUp(
                [&](PuzzleSnapshot& s)
                { s.entry = Vector2(static_cast<float>(column), static_cast<float>(row)); });
            EXPECT_FALSE(scene.GetPuzzle().IsSolvable()) << column << "," << row;
        }
    // The blocks themselves are left as they were: only items are laid.
    EXPECT_EQ(scene.GetPuzzle().GetBoard().At(PlayShortcuts::WALL_COLUMN, 0).kind, FOURWAY);
}

TEST(PlayShortcuts, AWalledOffBoardEndsTheGameWithTimeLeftOnceTheCharacterWaits)
{
    WaitingGame game(ModeTimeAttack);
    PlayScene& scene = game.scene;
    scene.GetPuzzle().SetUp(
        [&](PuzzleSnapshot& s)
        {
            s.entry = Vector2(0.0f, 2.0f);
            // The board is judged once the character waits, so it is put into that state beside
            // the entry before the first update.
            s.character.kind = CharacterWaitingLeft;
        });
    // Serves as the control: the same character, entry and time step leave the game going, so the
    // game over below can only come from the wall.
    scene.GetPuzzle().UpdateState(0.05f, true);
    ASSERT_EQ(scene.GetPuzzle().State(), StatePlaying) << "the crossings alone can be crossed";

    PlayShortcuts::WallOffBoard(scene);
    scene.GetPuzzle().UpdateState(0.05f, true);
    EXPECT_EQ(scene.GetPuzzle().State(), StateGameOver);
    // Time remaining shows that the game was lost for want of a way, not because the clock ran
    // out.
    EXPECT_GT(scene.GetPuzzle().TimeLeft(), 0);
}
