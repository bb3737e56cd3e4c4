#include "play/ContinueFile.h"

#include "core/FileReadStream.h"
#include "core/Log.h"
#include "play/Puzzle.h"
#include "playerdata/AtomicSave.h"
#include "playerdata/FieldIO.h"
#include "playerdata/ProfileFolder.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
// The continue file's fields in file order, for reading and writing alike: the game, the 48 cells column by
// column, the character.
template <typename Game, typename Fields> void ContinueRecord(Game& game, Fields& fields)
{
    fields.Int(game.bestCombo);
    fields.Int(game.bestChain);
    for (auto& total : game.itemTotals)
        fields.Int(total);
    fields.Float(game.totalTime);
    fields.Int(game.score);
    fields.Int(game.displayedScore);
    fields.Float(game.levelTime);
    fields.Int(game.rotations);
    fields.Int(game.maxCombo);
    fields.Int(game.maxChain);
    for (auto& count : game.itemCounts)
        fields.Int(count);
    fields.Int(game.level);
    fields.Int(game.feverGauge);
    fields.Int(game.timeLeft);
    fields.Int(game.combo);
    fields.Int(game.chain);
    fields.Int(game.goalsLeft);
    fields.Float(game.entry.x);
    fields.Float(game.entry.y);
    fields.Float(game.nextEntry.x);
    fields.Float(game.nextEntry.y);
    fields.Int(game.fever);
    fields.Int(game.state);
    fields.Int(game.stateBeforePause);
    fields.Int(game.mode);
    fields.Int(game.stage);
    for (auto& cell : game.board.cells)
    {
        fields.Int(cell.kind);
        fields.Int(cell.rotation);
        fields.Int(cell.mark);
        fields.Int(cell.item);
        fields.Float(cell.offsetX);
        fields.Float(cell.offsetY);
        fields.Float(cell.angle);
        fields.Float(cell.animTime);
        fields.Int(cell.openUp);
        fields.Int(cell.openDown);
        fields.Int(cell.openRight);
        fields.Int(cell.openLeft);
        fields.Int(cell.visited);
        fields.Int(cell.removed);
        fields.Int(cell.rotating);
        fields.Int(cell.settled);
    }
    fields.Int(game.character.kind);
    fields.Int(game.character.explicitPosition);
    fields.Int(game.character.column);
    fields.Int(game.character.row);
    fields.Float(game.character.position.x);
    fields.Float(game.character.position.y);
    fields.Float(game.character.time);
}

// The record is put together in memory and goes to the file in one write.
struct FieldWriter
{
    void Int(int32_t value) { Put(static_cast<uint32_t>(value)); }
    void Float(float value)
    {
        uint32_t bits;
        std::memcpy(&bits, &value, sizeof bits);
        Put(bits);
    }
    void Put(uint32_t bits)
    {
        if (size > CONTINUE_FILE_SIZE - 4)
            return;
        FieldBytes(bits, bytes + size);
        size += 4;
    }
    unsigned char bytes[CONTINUE_FILE_SIZE];
    int32_t size = 0;
};

// The record is read in one piece and taken apart in memory. A field cut off by the end of the file keeps
// the value it had.
struct FieldReader
{
    void Int(int32_t& value)
    {
        uint32_t bits = 0;
        if (Take(bits))
            value = static_cast<int32_t>(bits);
    }
    void Float(float& value)
    {
        uint32_t bits = 0;
        if (Take(bits))
            std::memcpy(&value, &bits, sizeof value);
    }
    bool Take(uint32_t& bits)
    {
        if (size - offset < 4)
            return false;
        bits = FieldBits(bytes + offset);
        offset += 4;
        ++fieldsRead;
        return true;
    }
    const unsigned char* bytes;
    int32_t size;
    int32_t offset = 0;
    int32_t fieldsRead = 0;
};

// Limits for the values of a continue file, which anyone may have edited: far beyond what a game reaches,
// and far enough from the ends of the integers that the game's arithmetic on them cannot overflow.
constexpr int32_t LOADED_COUNT_LIMIT = 1000000000;
constexpr int32_t LOADED_COMBO_LIMIT = 10000;
constexpr float LOADED_TIME_LIMIT = 1.0e7f;

void KeepCount(int32_t& value, int32_t limit = LOADED_COUNT_LIMIT)
{
    value = std::clamp(value, 0, limit);
}

// Not a number, or beyond the limits, becomes 0 (a clock) or the nearer limit.
void KeepTime(float& value, float low, float high)
{
    if (!std::isfinite(value))
        value = 0.0f;
    value = std::clamp(value, low, high);
}
} // namespace

String ContinueFile::PathFor(const String& playerName, int32_t gameMode)
{
    if (gameMode == ModeStory)
        return ProfileFile(playerName, "storycontinue.dat");
    if (gameMode == ModeTimeAttack)
        return ProfileFile(playerName, "timeattackcontinue.dat");
    return String();
}

int ContinueFile::Write(const Puzzle& puzzle, const String& path)
{
    if (path.IsEmpty())
        return 0;
    AtomicSave file(path);
    if (!file.IsOpen())
        return 0;
    FieldWriter writer;
    const PuzzleSnapshot game = puzzle.Snapshot();
    ContinueRecord(game, writer);
    file.Write(writer.bytes, writer.size);
    return file.Commit();
}

int ContinueFile::Read(Puzzle& puzzle, const String& path)
{
    if (path.IsEmpty())
        return 0;
    FileReadStream file(path.CStr(), FileReadStream::DEFAULT_BUFFER_SIZE);
    if (!file.IsOpen())
        return 0;
    unsigned char bytes[CONTINUE_FILE_SIZE];
    FieldReader reader{bytes, file.Read(bytes, CONTINUE_FILE_SIZE)};
    PuzzleSnapshot game = puzzle.Snapshot();
    ContinueRecord(game, reader);
    if (reader.fieldsRead * 4 < CONTINUE_FILE_SIZE)
        WriteLog("Continue file cut short, the rest of the game is new: " + path);
    KeepInRange(game);
    puzzle.Restore(game);
    return 1;
}

// Whatever the file says, the numbers stay where the game's arithmetic holds; the cells and the character
// are used as they are, every use of them testing its range.
void ContinueFile::KeepInRange(PuzzleSnapshot& game)
{
    KeepCount(game.bestCombo);
    KeepCount(game.bestChain);
    for (int32_t i = 0; i < ITEM_COUNT_KINDS; ++i)
    {
        KeepCount(game.itemTotals[i]);
        KeepCount(game.itemCounts[i]);
    }
    KeepTime(game.totalTime, 0.0f, LOADED_TIME_LIMIT);
    KeepCount(game.score);
    KeepCount(game.displayedScore);
    KeepTime(game.levelTime, 0.0f, LOADED_TIME_LIMIT);
    KeepCount(game.rotations);
    KeepCount(game.maxCombo);
    KeepCount(game.maxChain);
    game.level = std::clamp(game.level, 1, 99);
    KeepCount(game.feverGauge, 100);
    KeepCount(game.timeLeft, FULL_TIME);
    KeepCount(game.combo, LOADED_COMBO_LIMIT);
    KeepCount(game.chain);
    KeepCount(game.goalsLeft);
    if (game.state < StateNewGame || game.state > StatePlayingStored)
        game.state = StateNewGame;
    // Back to the game returns to the state before the pause; the pause itself, or no state at all, would
    // leave the pause menu's button doing nothing.
    if (game.stateBeforePause < StateNewGame || game.stateBeforePause > StatePlayingStored ||
        game.stateBeforePause == StatePaused)
        game.stateBeforePause = StatePlaying;
    for (Cell& cell : game.board.cells)
    {
        KeepTime(cell.offsetX, -static_cast<float>(CELL_SIZE), static_cast<float>(CELL_SIZE));
        KeepTime(cell.offsetY, -static_cast<float>(CELL_SIZE), static_cast<float>(CELL_SIZE));
        KeepTime(cell.angle, 0.0f, 90.0f);
        KeepTime(cell.animTime, 0.0f, LOADED_TIME_LIMIT);
    }
    KeepTime(game.character.time, 0.0f, LOADED_TIME_LIMIT);
}
