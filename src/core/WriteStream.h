#pragma once

// A target for bytes; the counterpart of ReadStream for the format writers.
class WriteStream
{
public:
    virtual ~WriteStream() = default;
    // Takes length bytes from source; non-zero on success.
    virtual int Write(const void* source, int length) = 0;
};
