#pragma once

#include "core/String.h"

#include <cstdint>
#include <vector>

class ReadStream;

// Reads the records of the game's binary asset files (sprites, collections, fonts). It takes in what the
// stream delivers first, so every count and length a file states is checked against the bytes really left
// before anything is allocated or looped over.
class RecordReader
{
public:
    // No asset file comes near this; a stream that delivers more is not read further.
    static constexpr int64_t MAX_BYTES = 16 * 1024 * 1024;

    explicit RecordReader(ReadStream& stream);
    RecordReader(const RecordReader&) = delete;
    RecordReader& operator=(const RecordReader&) = delete;

    // False when the stream held more than MAX_BYTES.
    bool IsComplete() const { return complete; }
    int64_t Left() const { return static_cast<int64_t>(bytes.size()) - position; }

    // At the end of the data these deliver what is left; the bytes of a value that could not be read keep
    // what the value held before, so a file that merely ends early still loads.
    void Read(void* destination, int32_t length);
    void ReadInt(int32_t& value) { Read(&value, 4); }
    void ReadUInt(uint32_t& value) { Read(&value, 4); }
    void ReadByte(uint8_t& value) { Read(&value, 1); }
    // False for a value that is not a finite number.
    bool ReadFloat(float& value);
    // int32 length, then the bytes; a length below 1 leaves the text as it was. False when the bytes would
    // run past the end of the data.
    bool ReadString(String& text);
    // A count of records that take at least minBytes each: false when it is negative or when the bytes left
    // cannot hold that many.
    bool ReadCount(int32_t& count, int32_t minBytes);
    // A count, then for each entry a flag: 0 stands for an empty entry (addEmpty), anything else is followed
    // by the entry itself (readEntry, false to stop). False when the count or an entry cannot be read.
    template <typename AddEmpty, typename ReadEntry>
    bool ReadFlaggedList(AddEmpty addEmpty, ReadEntry readEntry)
    {
        int32_t count = 0;
        if (!ReadCount(count, 4))
            return false;
        for (int32_t i = 0; i < count; ++i)
        {
            int32_t present = 0;
            ReadInt(present);
            if (present == 0)
                addEmpty();
            else if (!readEntry())
                return false;
        }
        return true;
    }
    // Reads length bytes and tells whether they are exactly text.
    bool ReadMatches(const char* text, int32_t length);

private:
    std::vector<uint8_t> bytes;
    int64_t position = 0;
    bool complete = true;
};
