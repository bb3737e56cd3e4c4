#pragma once

#include <cstdint>

class PlayScene;

// How a scripted player chooses its clicks: it reads the board and looks for the track from the train's
// entry to the far edge that needs the fewest clicks, then names the first block on it still to be turned.
class PlayBot
{
public:
    // The cell to click next; false when no click is needed (the track is joined) or none can help now.
    static bool NextClick(const PlayScene& scene, int32_t& column, int32_t& row);
    // Clicks that turn a block from one rotation to another (each click one step of 0, 2, 1, 3).
    static int32_t ClicksBetween(int32_t from, int32_t to);
};
