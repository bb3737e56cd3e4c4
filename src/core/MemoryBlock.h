#pragma once

#include <cstdint>

// A heap block owned by a stream. Allocation failure is reported, never thrown: a stream that cannot get
// its buffer works without one.
class MemoryBlock
{
public:
    MemoryBlock() = default;
    ~MemoryBlock();
    MemoryBlock(const MemoryBlock&) = delete;
    MemoryBlock& operator=(const MemoryBlock&) = delete;

    // Frees the previous block first; 1 when a block of size bytes (size > 0) was allocated.
    int Allocate(int size);
    void Free();

    uint8_t* Data() { return data; }
    const uint8_t* Data() const { return data; }
    int Size() const { return size; }

private:
    uint8_t* data = nullptr;
    int size = 0;
};
