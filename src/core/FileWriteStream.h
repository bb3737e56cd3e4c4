#pragma once

#include "core/MemoryBlock.h"
#include "core/WriteStream.h"

#include <cstdio>

// A buffered writer of one game file: small writes gather in the buffer, which goes to the file when full,
// on Flush and on Close.
class FileWriteStream : public WriteStream
{
public:
    FileWriteStream() = default;
    // Opens at once; callers test IsOpen.
    FileWriteStream(const char* name, int bufferSize, int append);
    ~FileWriteStream() override;
    FileWriteStream(const FileWriteStream&) = delete;
    FileWriteStream& operator=(const FileWriteStream&) = delete;

    // Returns length when every byte was taken, 0 when not open or when the file refused bytes.
    int Write(const void* source, int length) override;
    // append 1 creates a missing file and writes at its end; 0 creates or truncates. A buffer size below 1
    // writes straight to the file.
    virtual int Open(const char* name, int bufferSize, int append);
    virtual int Close();
    // Seeks are only possible on an unbuffered stream.
    virtual int SeekCur(int offset);
    virtual int SeekEnd(int offset);
    virtual int SeekSet(int offset);
    // Unbuffered: an absolute seek. Buffered: moves the write position back within the bytes not yet
    // written out, dropping those after it.
    virtual int SetPosition(int offset);
    virtual int IsOpen() const;
    // The file position when unbuffered, the bytes in the buffer when buffered.
    virtual int Tell() const;
    virtual int Flush();

private:
    int Seek(int offset, int origin);
    int PutBytes(const void* bytes, int count);

    FILE* file = nullptr;
    MemoryBlock buffer; // empty when unbuffered
    int used = 0;
    int open = 0;
};
