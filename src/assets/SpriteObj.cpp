/*
 * Checks a file's header text and version, then lets the derived class read the record that
 * follows. Each check returns before ReadRecord is called, so a file rejected there does not touch
 * what was loaded before.
 */
#include "assets/SpriteObj.h"

#include "assets/RecordReader.h"
#include "core/FileReadStream.h"
#include "core/Log.h"

#include <cstring>

int SpriteObj::LoadFromFile(const String& path)
{
    FileReadStream stream;
    if (!stream.Open(path.CStr(), FileReadStream::DEFAULT_BUFFER_SIZE))
        return Fail(String("Can't open file in ") + ClassName() + "::LoadFromFile:" + path);
    RecordReader reader(stream);
    // The reads below happen after this close, so the reader must already hold the file's bytes.
    stream.Close();

    const char* header = HeaderText();
    const int32_t headerLength = static_cast<int32_t>(std::strlen(header));
    int32_t length = 0;
    reader.ReadInt(length);
    if (length != headerLength || !reader.ReadMatches(header, headerLength))
        return Fail("Error : Invalid file header in SpriteObj::LoadFromFile:" + path);
    int32_t version = 0;
    reader.ReadInt(version);
    if (version != VERSION)
        return Fail(String("Error : Invalid version in ") + ClassName() + "::LoadFromFile:" + path);
    if (!reader.IsComplete() || !ReadRecord(reader))
        return Fail(String("Error : Invalid data in ") + ClassName() + "::LoadFromFile:" + path);
    return 1;
}

int SpriteObj::ReadFromStream(ReadStream& stream)
{
    RecordReader reader(stream);
    return reader.IsComplete() && ReadRecord(reader);
}

// Returns 0 so that callers can log and fail in one statement; a later success does not clear the
// message.
int SpriteObj::Fail(const String& message)
{
    WriteLog(message);
    lastError = message;
    return 0;
}
