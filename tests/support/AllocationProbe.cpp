#include "support/AllocationProbe.h"

#include <cstdlib>
#include <new>

namespace
{
bool armed = false;
std::size_t largest = 0;
} // namespace

AllocationProbe::AllocationProbe()
{
    largest = 0;
    armed = true;
}

AllocationProbe::~AllocationProbe()
{
    armed = false;
}

std::size_t AllocationProbe::Largest() const
{
    return largest;
}

// The standard library's own array and nothrow forms all come through here.
void* operator new(std::size_t size)
{
    if (armed && size > largest)
        largest = size;
    if (void* block = std::malloc(size ? size : 1))
        return block;
    throw std::bad_alloc();
}

void operator delete(void* block) noexcept
{
    std::free(block);
}

void operator delete(void* block, std::size_t) noexcept
{
    std::free(block);
}
