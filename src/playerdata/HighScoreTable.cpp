/*
 * Keeps the score lists of two modes and moves them between memory, one file and the built-in
 * defaults. Nothing here sorts: loading and filling append entries in the order given, and Insert
 * relies on that order being best first. Saving and loading must handle the two lists in the same
 * sequence, since nothing in the file marks which is which.
 */
#include "playerdata/HighScoreTable.h"

#include "core/FileReadStream.h"
#include "core/StreamIO.h"
#include "playerdata/AtomicSave.h"
#include "playerdata/FieldIO.h"

namespace
{
const char* const HIGH_SCORE_FILE = "data\\hscore.dat";

struct BuiltInEntry
{
    const char* name;
    int32_t score;
};

// Must be listed from highest to lowest, because Fill appends them unchanged.
const BuiltInEntry BUILT_IN_STORY[] = {
    {"nnn", 23000}, {"VRT", 18000}, {"VRT", 13000}, {"VRT", 10000}, {"VRT", 8000}};
const BuiltInEntry BUILT_IN_TIME_ATTACK[] = {
    {"VRT", 19000}, {"VRT", 16000}, {"VRT", 14000}, {"VRT", 11000}, {"VRT", 7000}};

// The count in the file is not trusted: entries are read only while the file still holds bytes.
void ReadList(FileReadStream& stream, HighScoreTable& table)
{
    const int32_t count = ReadInt32(stream);
    for (int32_t i = 0; i < count && stream.Tell() < stream.Length(); ++i)
    {
        String name;
        ReadString(stream, name);
        table.Append(name, ReadInt32(stream));
    }
}

void WriteList(WriteStream& stream, const HighScoreTable& table)
{
    WriteInt32(stream, table.Count());
    for (int32_t i = 0; i < table.Count(); ++i)
    {
        WriteString(stream, table.Name(i));
        WriteInt32(stream, table.Score(i));
    }
}

// The array reference fixes the length, so a built-in list without exactly five entries does not
// compile.
void Fill(HighScoreTable& table, const BuiltInEntry (&entries)[5])
{
    table.Clear();
    for (const BuiltInEntry& entry : entries)
        table.Append(entry.name, entry.score);
}
} // namespace

// The two arrays run in parallel: an entry's name and score share one index, so they must change
// together.
void HighScoreTable::Append(const String& name, int32_t score)
{
    names.Append(name);
    scores.Append(score);
}

void HighScoreTable::Insert(const String& name, int32_t score)
{
    int32_t place = 0;
    // With 19000, 16000, 14000, 11000, 7000, a new 14000 stops at place 3; the 7000 drops out and
    // 11000 becomes last.
    while (place < Count() && scores[place] >= score)
        ++place;
    // This also ends the call for an empty list, which has no last entry to remove.
    if (place == Count())
        return;
    names.RemoveAt(Count() - 1);
    scores.RemoveAt(Count() - 1);
    names.Insert(place, name);
    scores.Insert(place, score);
}

void HighScoreTable::Clear()
{
    names.Clear();
    scores.Clear();
}

int LoadHighScores(HighScoreTable& story, HighScoreTable& timeAttack)
{
    FileReadStream stream(HIGH_SCORE_FILE, FileReadStream::DEFAULT_BUFFER_SIZE);
    if (!stream.IsOpen())
        return 0;
    // Cleared only once the file is open, so a failed load keeps the lists the caller had.
    story.Clear();
    timeAttack.Clear();
    ReadList(stream, story);
    ReadList(stream, timeAttack);
    return 1;
}

void DefaultHighScores(HighScoreTable& story, HighScoreTable& timeAttack)
{
    Fill(story, BUILT_IN_STORY);
    Fill(timeAttack, BUILT_IN_TIME_ATTACK);
}

int SaveHighScores(const HighScoreTable& story, const HighScoreTable& timeAttack)
{
    AtomicSave save(HIGH_SCORE_FILE);
    if (!save.IsOpen())
        return 0;
    // The results of single writes are ignored because AtomicSave remembers a failure and Commit
    // then returns 0.
    WriteList(save, story);
    WriteList(save, timeAttack);
    return save.Commit();
}

void InsertHighScore(HighScoreTable& story, HighScoreTable& timeAttack, int32_t mode, const String& name,
                     int32_t score)
{
    if (mode == 0)
        story.Insert(name, score);
    else if (mode == 1)
        timeAttack.Insert(name, score);
}
