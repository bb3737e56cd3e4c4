#pragma once

#include "core/String.h"

#include <cstdint>

class WriteStream;

// Writes the fields of the game's binary asset records: little-endian 32-bit values and length-prefixed
// strings. A failed write is remembered, so a writer checks once at the end.
class RecordWriter
{
public:
    explicit RecordWriter(WriteStream& stream) : stream(stream) {}

    void Write(const void* source, int32_t length);
    void WriteInt(int32_t value) { Write(&value, 4); }
    void WriteUInt(uint32_t value) { Write(&value, 4); }
    void WriteFloat(float value) { Write(&value, 4); }
    void WriteByte(uint8_t value) { Write(&value, 1); }
    void WriteString(const String& text);

    bool IsGood() const { return good; }

private:
    WriteStream& stream;
    bool good = true;
};
