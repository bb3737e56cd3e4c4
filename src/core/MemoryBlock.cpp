/*
 * Holds one heap block; without a block, data is null and size 0, so Free can be called
 * repeatedly.
 */
#include "core/MemoryBlock.h"

#include <cstddef>
#include <new>

MemoryBlock::~MemoryBlock()
{
    Free();
}

int MemoryBlock::Allocate(int newSize)
{
    Free();
    if (newSize <= 0)
        return 0;
    data = new (std::nothrow) uint8_t[static_cast<std::size_t>(newSize)];
    if (!data)
        return 0;
    size = newSize;
    return 1;
}

void MemoryBlock::Free()
{
    delete[] data;
    data = nullptr;
    size = 0;
}
