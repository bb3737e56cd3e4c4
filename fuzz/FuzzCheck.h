#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

// A broken promise of the code under test is a finding like a crash: say which and stop the run.
#define FUZZ_CHECK(condition)                                                                                \
    do                                                                                                       \
    {                                                                                                        \
        if (!(condition))                                                                                    \
        {                                                                                                    \
            std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition);               \
            std::abort();                                                                                    \
        }                                                                                                    \
    } while (0)

inline std::string FuzzBytes(const uint8_t* data, size_t size)
{
    return std::string(reinterpret_cast<const char*>(data), size);
}

// Reads the first and the last byte of a block, so that the address sanitizer sees whether the block is as
// large as its reader promised.
inline void FuzzTouch(const uint8_t* block, size_t size)
{
    volatile uint8_t sink = block[0];
    sink = block[size - 1];
    (void)sink;
}
