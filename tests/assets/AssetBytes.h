#pragma once

#include "core/ReadStream.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

// The bytes of a hand-made asset file, field by field (little-endian, as the game's files are).
struct AssetBytes
{
    std::string bytes;

    AssetBytes& Int(int32_t value) { return Raw(&value, 4); }
    AssetBytes& Float(float value) { return Raw(&value, 4); }
    AssetBytes& Byte(uint8_t value) { return Raw(&value, 1); }
    // A length-prefixed string.
    AssetBytes& Str(const std::string& text)
    {
        Int(static_cast<int32_t>(text.size()));
        bytes += text;
        return *this;
    }
    AssetBytes& Raw(const void* data, size_t size)
    {
        bytes.append(static_cast<const char*>(data), size);
        return *this;
    }
    AssetBytes& SpriteHeader() { return Str("VORTANE_SPRITE").Int(1); }
    AssetBytes& CollectionHeader() { return Str("VORTANE_SPRITECOLLECTION").Int(1); }
};

// Bytes in memory as a stream, for the record readers that take any stream.
class MemoryReadStream : public ReadStream
{
public:
    explicit MemoryReadStream(std::string data) : data(std::move(data)) {}
    int Read(void* destination, int length) override
    {
        const size_t n = std::min(static_cast<size_t>(std::max(length, 0)), data.size() - position);
        std::memcpy(destination, data.data() + position, n);
        position += n;
        return static_cast<int>(n);
    }

private:
    std::string data;
    size_t position = 0;
};
