/*
 * Typed reads and writes go through one pair of four-byte helpers that build and split values by
 * shifts, so the stored order does not depend on the machine's.
 */
#include "playerdata/FieldIO.h"

#include <cstring>

namespace
{
uint32_t ReadBits(ReadStream& stream)
{
    unsigned char bytes[4];
    // Callers cannot tell this 0 from a stored zero.
    if (stream.Read(bytes, 4) != 4)
        return 0;
    return FieldBits(bytes);
}

int WriteBits(WriteStream& stream, uint32_t bits)
{
    unsigned char bytes[4];
    FieldBytes(bits, bytes);
    return stream.Write(bytes, 4);
}
} // namespace

int32_t ReadInt32(ReadStream& stream)
{
    return static_cast<int32_t>(ReadBits(stream));
}

float ReadFloat(ReadStream& stream)
{
    const uint32_t bits = ReadBits(stream);
    float value;
    // Copies the bits unconverted: 0x3F800000 becomes 1.0f, not 1065353216.0f.
    std::memcpy(&value, &bits, 4);
    return value;
}

int WriteInt32(WriteStream& stream, int32_t value)
{
    return WriteBits(stream, static_cast<uint32_t>(value));
}

int WriteFloat(WriteStream& stream, float value)
{
    uint32_t bits;
    std::memcpy(&bits, &value, 4);
    return WriteBits(stream, bits);
}

uint32_t FieldBits(const unsigned char bytes[4])
{
    // Widening first keeps a high top byte from shifting into int's sign bit; 2C 01 00 00 gives 44
    // + 256 = 300.
    return static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
           static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24;
}

void FieldBytes(uint32_t bits, unsigned char bytes[4])
{
    // The cast keeps the low eight bits: 300 stores 44, then 1.
    bytes[0] = static_cast<unsigned char>(bits);
    bytes[1] = static_cast<unsigned char>(bits >> 8);
    bytes[2] = static_cast<unsigned char>(bits >> 16);
    bytes[3] = static_cast<unsigned char>(bits >> 24);
}
