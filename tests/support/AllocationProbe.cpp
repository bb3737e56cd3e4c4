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

namespace
{
void* Take(std::size_t size) noexcept
{
    if (armed && size > largest)
        largest = size;
    return std::malloc(size ? size : 1);
}
} // namespace

// Every form is replaced, not only the plain one: a sanitizer's runtime supplies its own array and nothrow
// forms, which would neither be watched nor match the replaced delete.
void* operator new(std::size_t size)
{
    if (void* block = Take(size))
        return block;
    throw std::bad_alloc();
}

void* operator new[](std::size_t size)
{
    if (void* block = Take(size))
        return block;
    throw std::bad_alloc();
}

void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    return Take(size);
}

void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    return Take(size);
}

void operator delete(void* block) noexcept
{
    std::free(block);
}

void operator delete(void* block, std::size_t) noexcept
{
    std::free(block);
}

void operator delete[](void* block) noexcept
{
    std::free(block);
}

void operator delete[](void* block, std::size_t) noexcept
{
    std::free(block);
}

void operator delete(void* block, const std::nothrow_t&) noexcept
{
    std::free(block);
}

void operator delete[](void* block, const std::nothrow_t&) noexcept
{
    std::free(block);
}
