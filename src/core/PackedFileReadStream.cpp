#include "core/PackedFileReadStream.h"

#include <algorithm>
#include <cstring>
#include <zlib.h>

namespace
{
constexpr int HEADER_SIZE = 20;

uint32_t LittleEndian32(const uint8_t* bytes)
{
    return static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
           static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24;
}
} // namespace

PackedFileReadStream::PackedFileReadStream(const char* name)
{
    Open(name, DEFAULT_BUFFER_SIZE);
}

PackedFileReadStream::~PackedFileReadStream()
{
    PackedFileReadStream::Close();
}

int PackedFileReadStream::Read(void* destination, int length)
{
    if (!packed)
        return FileReadStream::Read(destination, length);
    const int count = std::min(length, unpackedSize - unpackedPosition);
    if (count <= 0)
        return 0;
    std::memcpy(destination, unpacked.Data() + unpackedPosition, static_cast<size_t>(count));
    unpackedPosition += count;
    return count;
}

int PackedFileReadStream::Open(const char* name, int bufferSize)
{
    Close();
    if (!FileReadStream::Open(name, bufferSize))
        return 0;
    char magic[12];
    if (FileReadStream::Read(magic, 2) != 2 || std::memcmp(magic, "KW", 2) != 0 ||
        FileReadStream::Read(magic + 2, 10) != 10 || std::memcmp(magic + 2, "VERSION1.0", 10) != 0)
    {
        if (FileReadStream::SetPosition(0))
            return 1;
        Close();
        return 0;
    }
    packed = Unpack();
    FileReadStream::Close();
    if (!packed)
        Close();
    return packed;
}

// Reads the sizes and the packed bytes behind the magic and inflates them. Every size is checked against
// what the file holds before anything is allocated, so a damaged header costs nothing.
int PackedFileReadStream::Unpack()
{
    uint8_t sizes[8];
    if (FileReadStream::Read(sizes, 8) != 8)
        return 0;
    const uint32_t unpackedBytes = LittleEndian32(sizes);
    const uint32_t packedBytes = LittleEndian32(sizes + 4);
    const long long stored = static_cast<long long>(FileReadStream::Length()) - HEADER_SIZE;
    if (packedBytes == 0 || packedBytes > stored || packedBytes > MAX_SIZE || unpackedBytes > MAX_SIZE ||
        unpackedBytes > static_cast<unsigned long long>(packedBytes) * MAX_RATIO)
        return 0;

    MemoryBlock packedData;
    const int packedCount = static_cast<int>(packedBytes);
    if (!packedData.Allocate(packedCount) ||
        FileReadStream::Read(packedData.Data(), packedCount) != packedCount)
        return 0;
    if (unpackedBytes > 0 && !unpacked.Allocate(static_cast<int>(unpackedBytes)))
        return 0;
    // zlib wants somewhere to write even when nothing is expected.
    uint8_t none = 0;
    uLongf produced = unpackedBytes;
    const int status =
        uncompress(unpackedBytes > 0 ? unpacked.Data() : &none, &produced, packedData.Data(), packedBytes);
    // A stream that ends short of the stated size would leave bytes nobody wrote.
    if (status != Z_OK || produced != unpackedBytes)
        return 0;
    unpackedSize = static_cast<int>(unpackedBytes);
    unpackedPosition = 0;
    return 1;
}

int PackedFileReadStream::Close()
{
    unpacked.Free();
    unpackedSize = 0;
    unpackedPosition = 0;
    packed = 0;
    return FileReadStream::Close();
}

int PackedFileReadStream::Length() const
{
    return packed ? unpackedSize : FileReadStream::Length();
}

int PackedFileReadStream::SetPosition(int offset)
{
    if (!packed)
        return FileReadStream::SetPosition(offset);
    // Like a file held whole in its buffer: a move outside the data ends at its end.
    if (offset < 0 || offset > unpackedSize)
    {
        unpackedPosition = unpackedSize;
        return 0;
    }
    unpackedPosition = offset;
    return 1;
}

int PackedFileReadStream::IsEnd() const
{
    return packed ? (unpackedPosition >= unpackedSize ? 1 : 0) : FileReadStream::IsEnd();
}

int PackedFileReadStream::IsOpen() const
{
    return packed ? 1 : FileReadStream::IsOpen();
}

int PackedFileReadStream::Tell() const
{
    return packed ? unpackedPosition : FileReadStream::Tell();
}
