/*
 * Compresses a buffer with zlib and puts the signature and both sizes in front; a failed
 * compression leaves the output untouched.
 */
#include "PackedFileWriter.h"

#include "ByteOutput.h"

#include <zlib.h>

bool PackedFileWriter::Pack(const std::vector<uint8_t>& plain, std::vector<uint8_t>& packed) const
{
    // In: the worst-case capacity. Out: the real stream length, which is why only that many bytes
    // are copied below.
    uLongf packedSize = compressBound(static_cast<uLong>(plain.size()));
    std::vector<uint8_t> stream(packedSize);
    if (compress2(stream.data(), &packedSize, plain.data(), static_cast<uLong>(plain.size()),
                  Z_BEST_COMPRESSION) != Z_OK)
        return false;
    packed.clear();
    PutBytes(packed, "KW", 2);
    PutBytes(packed, "VERSION1.0", 10);
    PutU32(packed, static_cast<uint32_t>(plain.size()));
    PutU32(packed, static_cast<uint32_t>(packedSize));
    packed.insert(packed.end(), stream.begin(), stream.begin() + static_cast<long>(packedSize));
    return true;
}
