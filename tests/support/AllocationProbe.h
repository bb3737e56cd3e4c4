#pragma once

#include <cstddef>

// Watches operator new (and so new[], the nothrow forms and every standard container) while it lives and
// keeps the largest single request. Readers of hostile files use it to show that a lying size field costs
// no memory. Linking it into a test program replaces the global operator new of that program.
class AllocationProbe
{
public:
    AllocationProbe();
    ~AllocationProbe();
    AllocationProbe(const AllocationProbe&) = delete;
    AllocationProbe& operator=(const AllocationProbe&) = delete;

    std::size_t Largest() const;
};
