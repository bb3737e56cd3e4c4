#pragma once

#include "core/MemoryBlock.h"
#include "core/ReadStream.h"

#include <cstdio>

// A buffered reader of one game file. With a buffer at least as large as the file, the whole file is read
// at open and its handle closed at once, so parsing never touches the disk again.
class FileReadStream : public ReadStream
{
public:
    // What every caller passes: files up to this size are read whole at open.
    static constexpr int DEFAULT_BUFFER_SIZE = 0x100000;

    FileReadStream() = default;
    // Opens at once; callers test IsOpen.
    FileReadStream(const char* name, int bufferSize);
    ~FileReadStream() override;
    FileReadStream(const FileReadStream&) = delete;
    FileReadStream& operator=(const FileReadStream&) = delete;

    int Read(void* destination, int length) override;
    // A buffer size of 0 reads straight from the file; a negative one buffers the whole file.
    virtual int Open(const char* name, int bufferSize);
    virtual int Close();
    virtual int Length() const;
    virtual int SeekCur(int offset);
    virtual int SeekEnd(int offset);
    virtual int SeekSet(int offset);
    virtual int SetPosition(int offset);
    virtual int IsEnd() const;
    virtual int IsOpen() const;
    virtual int Tell() const;
    // The size of the open file, leaving the handle at offset 0; -1 when it cannot be measured or does not
    // fit the stream's 32-bit offsets.
    virtual int MeasureSize();

private:
    int SeekTo(long long target);

    FILE* file = nullptr;
    MemoryBlock buffer;
    int chunkSize = 0;
    int bufferStart = 0;
    int position = 0;
    int valid = 0;
    int fileSize = 0;
    int open = 0;
    int wholeFile = 0;
    int unbuffered = 0;
};
