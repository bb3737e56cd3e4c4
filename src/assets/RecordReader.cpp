/*
 * Copies the stream into memory once, then serves reads by moving a position through that buffer.
 * Plain reads shorten at the end of the data, while strings and counts are checked against what is
 * left and report failure.
 */
#include "assets/RecordReader.h"

#include "core/ReadStream.h"

#include <bit>
#include <cmath>
#include <cstring>

static_assert(std::endian::native == std::endian::little, "asset files are little-endian memory images");

RecordReader::RecordReader(ReadStream& stream)
{
    constexpr int32_t CHUNK = 64 * 1024;
    for (;;)
    {
        const size_t used = bytes.size();
        if (static_cast<int64_t>(used) >= MAX_BYTES)
        {
            // With the buffer full at 16 MiB, one more byte tells a stream that ends exactly here
            // from one that goes on.
            uint8_t probe = 0;
            complete = stream.Read(&probe, 1) <= 0;
            return;
        }
        bytes.resize(used + CHUNK);
        const int32_t delivered = stream.Read(bytes.data() + used, CHUNK);
        bytes.resize(used + (delivered > 0 ? delivered : 0));
        // A short delivery is taken as the end of the stream.
        if (delivered < CHUNK)
            return;
    }
}

void RecordReader::Read(void* destination, int32_t length)
{
    if (length <= 0)
        return;
    const int64_t n = length < Left() ? length : Left();
    if (n <= 0)
        return;
    std::memcpy(destination, bytes.data() + position, static_cast<size_t>(n));
    position += n;
}

bool RecordReader::ReadFloat(float& value)
{
    Read(&value, 4);
    return std::isfinite(value);
}

bool RecordReader::ReadString(String& text)
{
    int32_t length = 0;
    ReadInt(length);
    if (length < 1)
        return true;
    if (length > Left())
        return false;
    text = String(reinterpret_cast<const char*>(bytes.data() + position), length);
    position += length;
    return true;
}

bool RecordReader::ReadCount(int32_t& count, int32_t minBytes)
{
    ReadInt(count);
    // The product is formed in 64 bits so that a huge count cannot wrap. A count of 3 with 8 bytes
    // each needs 24 bytes left.
    return count >= 0 && static_cast<int64_t>(count) * minBytes <= Left();
}

bool RecordReader::ReadMatches(const char* text, int32_t length)
{
    if (length > Left())
    {
        // Moving to the end makes later plain reads leave their values unchanged.
        position = static_cast<int64_t>(bytes.size());
        return false;
    }
    const bool same = std::memcmp(bytes.data() + position, text, static_cast<size_t>(length)) == 0;
    position += length;
    return same;
}
