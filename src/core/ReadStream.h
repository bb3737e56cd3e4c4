#pragma once

// A source of bytes. Format readers are written against this, so they read a plain file, an unpacked
// file or anything else alike.
class ReadStream
{
public:
    virtual ~ReadStream() = default;
    // Copies up to length bytes to destination; returns how many were delivered (fewer at the end).
    virtual int Read(void* destination, int length) = 0;
};
