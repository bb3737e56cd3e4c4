/*
 * Changes a game through the puzzle's SetUp: one method rewrites the level and switches state, the
 * other fills a column with obstacles.
 */
#include "PlayShortcuts.h"

#include "play/PlayScene.h"

bool PlayShortcuts::SetLevel(PlayScene& scene, int32_t level)
{
    // Level 1 is accepted and stores 0 as the level before.
    if (level < 1 || level > LAST_LEVEL)
        return false;
    // The level before, left through its result screen.
    scene.GetPuzzle().SetUp([level](PuzzleSnapshot& s) { s.level = level - 1; });
    scene.GetPuzzle().SetState(StateNextLevel);
    return true;
}

void PlayShortcuts::WallOffBoard(PlayScene& scene)
{
    scene.GetPuzzle().SetUp(
        [](PuzzleSnapshot& s)
        {
            for (int32_t row = 0; row < BOARD_ROWS; ++row)
                s.board.At(WALL_COLUMN, row).item = ItemObstacle;
        });
}
