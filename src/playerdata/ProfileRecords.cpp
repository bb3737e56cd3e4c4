/*
 * Maintains a player's best results by merging, field by field, instead of overwriting. RecordGame
 * starts with cleared records, merges the file into them, then lets SaveRecords merge the game and
 * write both blocks. The file must be merged before saving, because a save replaces it whole and
 * older bests would be lost.
 */
#include "playerdata/ProfileRecords.h"

#include "core/FileReadStream.h"
#include "playerdata/AtomicSave.h"
#include "playerdata/FieldIO.h"
#include "playerdata/ProfileFolder.h"

namespace
{
const char* const RECORDS_FILE = "profile.dat";

int32_t Higher(int32_t kept, int32_t offered)
{
    return offered > kept ? offered : kept;
}

// A value that does not compare (a damaged file's NaN) never replaces the kept time.
float Shorter(float kept, float offered)
{
    return offered < kept ? offered : kept;
}

// The reads must follow the field order of WriteBlock exactly, as the file has no field names.
// Eight fields of 4 bytes make 32 bytes, so the second block starts at byte 32.
void MergeBlock(ModeRecords& block, ReadStream& stream)
{
    block.bestCombo = Higher(block.bestCombo, ReadInt32(stream));
    block.bestChain = Higher(block.bestChain, ReadInt32(stream));
    block.coins100 = Higher(block.coins100, ReadInt32(stream));
    block.coins200 = Higher(block.coins200, ReadInt32(stream));
    block.timeBonuses = Higher(block.timeBonuses, ReadInt32(stream));
    block.bombs = Higher(block.bombs, ReadInt32(stream));
    block.bestTime = Shorter(block.bestTime, ReadFloat(stream));
    block.bestScore = Higher(block.bestScore, ReadInt32(stream));
}

void WriteBlock(const ModeRecords& block, WriteStream& stream)
{
    WriteInt32(stream, block.bestCombo);
    WriteInt32(stream, block.bestChain);
    WriteInt32(stream, block.coins100);
    WriteInt32(stream, block.coins200);
    WriteInt32(stream, block.timeBonuses);
    WriteInt32(stream, block.bombs);
    WriteFloat(stream, block.bestTime);
    WriteInt32(stream, block.bestScore);
}
} // namespace

void ProfileRecords::Clear()
{
    // A fresh block starts its best time at NO_TIME; starting at 0 would leave a time no game
    // could beat.
    modes[MODE_STORY] = ModeRecords();
    modes[MODE_TIME_ATTACK] = ModeRecords();
}

int MergeRecordsFromFile(ProfileRecords& records, const String& playerName)
{
    const String path = ProfileFile(playerName, RECORDS_FILE);
    if (path.IsEmpty())
        return 0;
    FileReadStream stream(path.CStr(), FileReadStream::DEFAULT_BUFFER_SIZE);
    if (!stream.IsOpen())
        return 0;
    MergeBlock(records.modes[ProfileRecords::MODE_STORY], stream);
    MergeBlock(records.modes[ProfileRecords::MODE_TIME_ATTACK], stream);
    return 1;
}

int SaveRecords(ProfileRecords& records, const String& playerName, int32_t mode, const GameResults& results,
                int allLevelsFinished)
{
    // Checked before the merge, so a name without a usable path leaves the caller's records
    // unchanged.
    const String path = ProfileFile(playerName, RECORDS_FILE);
    if (path.IsEmpty())
        return 0;
    // This also guards the array index. With another mode the blocks are still written, just
    // without the game's results.
    if (mode == ProfileRecords::MODE_STORY || mode == ProfileRecords::MODE_TIME_ATTACK)
    {
        ModeRecords& block = records.modes[mode];
        block.bestCombo = Higher(block.bestCombo, results.bestCombo);
        block.bestChain = Higher(block.bestChain, results.bestChain);
        // The four item totals map by position onto coins100, coins200, timeBonuses and bombs.
        block.coins100 = Higher(block.coins100, results.itemTotals[0]);
        block.coins200 = Higher(block.coins200, results.itemTotals[1]);
        block.timeBonuses = Higher(block.timeBonuses, results.itemTotals[2]);
        block.bombs = Higher(block.bombs, results.itemTotals[3]);
        block.bestScore = Higher(block.bestScore, results.score);
        // A game stopped early has a short time that proves nothing: 95 seconds would replace a
        // finished 812.
        if (allLevelsFinished)
            block.bestTime = Shorter(block.bestTime, results.totalTime);
    }
    // The records in memory are already merged here and stay so even when the save fails.
    AtomicSave save(path);
    if (!save.IsOpen())
        return 0;
    WriteBlock(records.modes[ProfileRecords::MODE_STORY], save);
    WriteBlock(records.modes[ProfileRecords::MODE_TIME_ATTACK], save);
    return save.Commit();
}

int RecordGame(const String& playerName, int32_t mode, const GameResults& results, int allLevelsFinished)
{
    ProfileRecords records;
    // The result is ignored on purpose: without a file the records keep their cleared values, and
    // the player's first game creates it.
    MergeRecordsFromFile(records, playerName);
    return SaveRecords(records, playerName, mode, results, allLevelsFinished);
}
