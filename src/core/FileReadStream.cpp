/*
 * Reads a file in one of three modes chosen in Open: unbuffered, through a sliding chunk, or
 * wholly from memory with the handle closed. The buffer holds the valid bytes that start at file
 * offset bufferStart, and position is the caller's place in the file. In chunk mode the handle
 * stands at bufferStart + valid, which Read and SetPosition must keep true, since Read continues
 * from the handle without seeking.
 */
#include "core/FileReadStream.h"

#include "platform/GameFiles.h"

#include <algorithm>
#include <climits>
#include <cstring>

FileReadStream::FileReadStream(const char* name, int bufferSize)
{
    Open(name, bufferSize);
}

FileReadStream::~FileReadStream()
{
    FileReadStream::Close();
}

int FileReadStream::Read(void* destination, int length)
{
    if (!open || length <= 0)
        return 0;
    auto* out = static_cast<uint8_t*>(destination);
    if (unbuffered)
    {
        const int delivered = static_cast<int>(std::fread(out, 1, static_cast<size_t>(length), file));
        position += delivered;
        return delivered;
    }

    const long long available = std::max(0LL, static_cast<long long>(bufferStart) + valid - position);
    if (available >= length)
    {
        std::memcpy(out, buffer.Data() + (position - bufferStart), static_cast<size_t>(length));
        position += length;
        return length;
    }
    int delivered = static_cast<int>(available);
    if (delivered > 0)
        std::memcpy(out, buffer.Data() + (position - bufferStart), static_cast<size_t>(delivered));
    position += delivered;
    if (wholeFile)
        return delivered;

    // The handle stands at the end of the buffered bytes: whole chunks go straight to the caller, then the
    // buffer is refilled for the rest.
    int rest = length - delivered;
    // With chunkSize 4096 and rest 10000, 8192 bytes go straight out and 1808 come from the
    // refilled buffer. chunkSize is above 0 here, since an empty file is either held as a whole
    // file or read unbuffered.
    const int direct = rest / chunkSize * chunkSize;
    if (direct > 0)
    {
        const int got = static_cast<int>(std::fread(out + delivered, 1, static_cast<size_t>(direct), file));
        delivered += got;
        position += got;
        rest -= got;
        bufferStart = position;
        valid = 0;
        if (got < direct)
            return delivered;
    }
    bufferStart = position;
    valid = static_cast<int>(std::fread(buffer.Data(), 1, static_cast<size_t>(chunkSize), file));
    const int take = std::min(rest, valid);
    if (take > 0)
        std::memcpy(out + delivered, buffer.Data(), static_cast<size_t>(take));
    position += take;
    return delivered + take;
}

int FileReadStream::Open(const char* name, int bufferSize)
{
    Close();
    file = GameFiles::Open(name, "rb");
    if (!file)
        return 0;
    // This class does its own buffering, and setvbuf has to come before any other operation on the
    // file.
    std::setvbuf(file, nullptr, _IONBF, 0);
    fileSize = MeasureSize();
    if (fileSize < 0)
    {
        fileSize = 0;
        Close();
        return 0;
    }
    chunkSize = 0;
    bufferStart = 0;
    position = 0;
    valid = 0;
    wholeFile = 0;
    unbuffered = 0;
    buffer.Free();
    // 0 asks for no buffer, a negative size for the whole file, a positive one for chunks of at
    // most that size. An empty file with a negative size ends up unbuffered.
    if (bufferSize == 0 || (bufferSize < 0 && fileSize == 0))
        unbuffered = 1;
    else
    {
        chunkSize = bufferSize < 0 ? fileSize : std::min(bufferSize, fileSize);
        if (chunkSize > 0 && !buffer.Allocate(chunkSize))
            unbuffered = 1;
        else
        {
            if (chunkSize > 0)
                valid = static_cast<int>(std::fread(buffer.Data(), 1, static_cast<size_t>(chunkSize), file));
            // A buffer size of 65536 for a 1000-byte file shrinks to 1000, so the file is complete
            // in memory and the handle can go.
            if (chunkSize >= fileSize)
            {
                // A file that shrank since it was measured is what could be read.
                fileSize = valid;
                std::fclose(file);
                file = nullptr;
                wholeFile = 1;
            }
        }
    }
    open = 1;
    return 1;
}

int FileReadStream::Close()
{
    int result = 1;
    if (file)
    {
        result = std::fclose(file) == 0 ? 1 : 0;
        file = nullptr;
    }
    open = 0;
    wholeFile = 0;
    return result;
}

int FileReadStream::Length() const
{
    return fileSize;
}

int FileReadStream::SeekCur(int offset)
{
    return SeekTo(static_cast<long long>(Tell()) + offset);
}

int FileReadStream::SeekEnd(int offset)
{
    return SeekTo(static_cast<long long>(Length()) + offset);
}

int FileReadStream::SeekSet(int offset)
{
    return SeekTo(offset);
}

int FileReadStream::SeekTo(long long target)
{
    // The sum arrives as long long, so 2000000000 + 2000000000 is refused here instead of
    // overflowing an int.
    if (!IsOpen() || target < INT_MIN || target > INT_MAX)
        return 0;
    return SetPosition(static_cast<int>(target));
}

int FileReadStream::SetPosition(int offset)
{
    if (!open)
        return 0;
    if (unbuffered)
    {
        if (fseeko(file, offset, SEEK_SET) != 0)
            return 0;
        position = offset;
        return 1;
    }
    // The end of the buffered bytes counts as inside: the handle already stands there, so the next
    // Read can refill without seeking.
    if (offset >= bufferStart && offset <= static_cast<long long>(bufferStart) + valid)
    {
        position = offset;
        return 1;
    }
    if (wholeFile)
    {
        // A target outside the file, even a negative one, moves to the end and reports 0.
        position = fileSize;
        return 0;
    }
    if (fseeko(file, offset, SEEK_SET) != 0)
        return 0;
    bufferStart = offset;
    position = offset;
    valid = static_cast<int>(std::fread(buffer.Data(), 1, static_cast<size_t>(chunkSize), file));
    return 1;
}

int FileReadStream::IsEnd() const
{
    if (!open)
        return 1;
    // feof turns true only after a read has hit the end, not on arriving there.
    if (unbuffered)
        return std::feof(file) ? 1 : 0;
    if (position < static_cast<long long>(bufferStart) + valid)
        return 0;
    // The end of one chunk is not the end of the file.
    return wholeFile || position >= fileSize ? 1 : 0;
}

int FileReadStream::IsOpen() const
{
    return open;
}

int FileReadStream::Tell() const
{
    return position;
}

// Leaves the handle at the start, where Open begins reading; sizes beyond INT_MAX give -1 because
// positions are ints.
int FileReadStream::MeasureSize()
{
    if (!file || fseeko(file, 0, SEEK_END) != 0)
        return -1;
    const off_t size = ftello(file);
    if (fseeko(file, 0, SEEK_SET) != 0 || size < 0 || size > INT_MAX)
        return -1;
    return static_cast<int>(size);
}
