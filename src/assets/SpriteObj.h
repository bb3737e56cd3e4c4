#pragma once

#include "core/String.h"

class ReadStream;
class RecordReader;

// What sprites and sprite collections share: loading from a file with a header text and a version.
class SpriteObj
{
public:
    static constexpr int VERSION = 1;

    SpriteObj() = default;
    SpriteObj(const SpriteObj&) = delete;
    SpriteObj& operator=(const SpriteObj&) = delete;
    virtual ~SpriteObj() = default;

    // 1 when the whole file was read. Every failure is logged with the path. A file that cannot be opened,
    // has the wrong header or version or is far too large leaves the object as it was; a corrupt record
    // leaves it empty.
    int LoadFromFile(const String& path);
    // The record alone (no header), failing as LoadFromFile does but without a log line.
    int ReadFromStream(ReadStream& stream);
    // Keeps the cache, clears the object and reads its record; 0 (and empty) when the record is corrupt.
    virtual int ReadRecord(RecordReader& reader) = 0;

    // The log line of the last failed load (the dump tool prints it).
    const String& LastError() const { return lastError; }

protected:
    virtual const char* HeaderText() const = 0;
    // Names the class in the log lines that differ between sprites and collections.
    virtual const char* ClassName() const = 0;

private:
    int Fail(const String& message);

    String lastError;
};
