#pragma once

#include "core/ReadStream.h"
#include "core/WriteStream.h"

#include <cstdint>

// The 32-bit little-endian fields of the player files. A field that cannot be read in full counts as 0.
int32_t ReadInt32(ReadStream& stream);
float ReadFloat(ReadStream& stream);
int WriteInt32(WriteStream& stream, int32_t value);
int WriteFloat(WriteStream& stream, float value);

// The bits of a field from its four bytes, and its four bytes from its bits, for a record taken apart or
// put together in memory.
uint32_t FieldBits(const unsigned char bytes[4]);
void FieldBytes(uint32_t bits, unsigned char bytes[4]);
