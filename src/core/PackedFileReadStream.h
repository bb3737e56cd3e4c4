#pragma once

#include "core/FileReadStream.h"

#include <cstdint>

// Reads a data file that may be packed: "KW" "VERSION1.0", the unpacked and packed sizes, then one zlib
// stream. A packed file is unpacked whole at open; any other file is read plainly from its first byte.
class PackedFileReadStream : public FileReadStream
{
public:
    // Sizes above this are taken for damage: no data file of the game comes near it.
    static constexpr uint32_t MAX_SIZE = 256u * 1024 * 1024;
    // Deflate cannot expand data by more than this factor, so a larger stated unpacked size is a lie.
    static constexpr uint32_t MAX_RATIO = 1032;

    PackedFileReadStream() = default;
    explicit PackedFileReadStream(const char* name);
    ~PackedFileReadStream() override;

    int Read(void* destination, int length) override;
    // A packed file whose sizes do not fit the file or whose data is damaged is not open.
    int Open(const char* name, int bufferSize) override;
    int Close() override;
    int Length() const override;
    int SetPosition(int offset) override;
    int IsEnd() const override;
    int IsOpen() const override;
    int Tell() const override;

private:
    int Unpack();

    MemoryBlock unpacked;
    int unpackedSize = 0;
    int packed = 0; // reads come from the unpacked data
    int unpackedPosition = 0;
};
