/*
 * Collects written bytes in a memory block and hands them to a stdio file in large pieces. Write
 * fills the block, PutBytes moves bytes on to the file, and Flush empties what is left, which
 * Close relies on before it closes the handle. The size of the block decides the mode: with size 0
 * each write goes straight to the file and seeking works, otherwise seeks are refused.
 */
#include "core/FileWriteStream.h"

#include "platform/GameFiles.h"

#include <cstring>

FileWriteStream::FileWriteStream(const char* name, int bufferSize, int append)
{
    Open(name, bufferSize, append);
}

FileWriteStream::~FileWriteStream()
{
    FileWriteStream::Close();
}

int FileWriteStream::Write(const void* source, int length)
{
    if (!open || length <= 0)
        return 0;
    const auto* in = static_cast<const uint8_t*>(source);
    const int capacity = buffer.Size();
    if (capacity == 0)
        return PutBytes(in, length) ? length : 0;
    // The strict comparison keeps used below capacity between calls; a write that exactly fills
    // the buffer takes the path below. The sum is widened so it cannot overflow.
    if (static_cast<long long>(used) + length < capacity)
    {
        std::memcpy(buffer.Data() + used, in, static_cast<size_t>(length));
        used += length;
        return length;
    }
    // Fill the buffer up and write it, write whole buffers' worth straight from the source, keep the rest.
    const int fill = capacity - used;
    // With capacity 4096, used 4000 and length 9000, fill is 96, rest 8904, direct 8192, and 712
    // bytes stay in the buffer.
    std::memcpy(buffer.Data() + used, in, static_cast<size_t>(fill));
    int ok = PutBytes(buffer.Data(), capacity);
    const int rest = length - fill;
    const int direct = rest / capacity * capacity;
    ok &= PutBytes(in + fill, direct);
    used = rest - direct;
    std::memcpy(buffer.Data(), in + fill + direct, static_cast<size_t>(used));
    return ok ? length : 0;
}

int FileWriteStream::Open(const char* name, int bufferSize, int append)
{
    // Closing first flushes and releases a file still open from an earlier Open.
    Close();
    file = GameFiles::Open(name, append ? "ab" : "wb");
    if (!file)
        return 0;
    // Turns off stdio's own buffering, so bytes are held back only in this class's buffer.
    std::setvbuf(file, nullptr, _IONBF, 0);
    if (bufferSize < 1 || !buffer.Allocate(bufferSize))
        buffer.Free();
    used = 0;
    open = 1;
    return 1;
}

int FileWriteStream::Close()
{
    if (!open)
        return 1;
    int result = Flush();
    if (std::fclose(file) != 0)
        result = 0;
    file = nullptr;
    open = 0;
    return result;
}

int FileWriteStream::SeekCur(int offset)
{
    return Seek(offset, SEEK_CUR);
}

int FileWriteStream::SeekEnd(int offset)
{
    return Seek(offset, SEEK_END);
}

int FileWriteStream::SeekSet(int offset)
{
    return Seek(offset, SEEK_SET);
}

int FileWriteStream::Seek(int offset, int origin)
{
    if (!open || buffer.Size() > 0)
        return 0;
    return fseeko(file, offset, origin) == 0 ? 1 : 0;
}

int FileWriteStream::SetPosition(int offset)
{
    if (!open)
        return 0;
    if (buffer.Size() == 0)
        return SeekSet(offset);
    // Moving past the bytes written so far would hand the file whatever the buffer held before.
    if (offset < 0 || offset > used)
        return 0;
    used = offset;
    return 1;
}

int FileWriteStream::IsOpen() const
{
    return open;
}

int FileWriteStream::Tell() const
{
    if (!open)
        return 0;
    return buffer.Size() > 0 ? used : static_cast<int>(ftello(file));
}

int FileWriteStream::Flush()
{
    if (!open)
        return 0;
    int ok = PutBytes(buffer.Data(), used);
    used = 0;
    if (std::fflush(file) != 0)
        ok = 0;
    return ok;
}

int FileWriteStream::PutBytes(const void* bytes, int count)
{
    // A count of 0 succeeds without touching the file, so flushing an empty or absent buffer is
    // harmless.
    return count <= 0 || std::fwrite(bytes, 1, static_cast<size_t>(count), file) == static_cast<size_t>(count)
               ? 1
               : 0;
}
