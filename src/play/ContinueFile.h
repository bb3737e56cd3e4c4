#pragma once

#include "core/String.h"

#include <cstdint>

class Puzzle;
struct PuzzleSnapshot;

constexpr int32_t CONTINUE_FILE_SIZE = 3228;

// A saved game, "storycontinue.dat" or "timeattackcontinue.dat" in the player's folder: the puzzle's fields
// laid out over its snapshot as 32-bit little-endian values in a fixed order, 3,228 bytes.
class ContinueFile
{
public:
    // The continue file of a player and game mode; empty without a player or for another mode.
    static String PathFor(const String& playerName, int32_t gameMode);
    // 1 when the game was written whole (through a temporary file, so a failed save keeps the old one).
    static int Write(const Puzzle& puzzle, const String& path);
    // 1 when the file was opened; its fields replace the puzzle's. A file shorter than the whole record is
    // read as far as it goes and the rest of the game stays as it was; every value is kept where the game's
    // arithmetic holds.
    static int Read(Puzzle& puzzle, const String& path);

private:
    static void KeepInRange(PuzzleSnapshot& game);
};
