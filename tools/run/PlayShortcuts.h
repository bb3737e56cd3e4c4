#pragma once

#include <cstdint>

class PlayScene;

// What a scripted run may do to a game that a player cannot, through the scene's own rules: jump to a
// level, or lay a board that no turning of blocks can solve.
class PlayShortcuts
{
public:
    // The next update sets up `level` (1 to the last level) as a cleared level's successor would be set
    // up, and plays its intro. False for a level out of range.
    static bool SetLevel(PlayScene& scene, int32_t level);
    // Obstacles on every cell of one column, which every track from edge to edge must cross: once the
    // character waits again (and no chain is running) the game is over.
    static void WallOffBoard(PlayScene& scene);
    static constexpr int32_t WALL_COLUMN = 4;
};
