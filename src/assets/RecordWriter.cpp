/*
 * Passes fields to the stream until one write fails; after that further writes are skipped, so no
 * later field follows a gap.
 */
#include "assets/RecordWriter.h"

#include "core/StreamIO.h"
#include "core/WriteStream.h"

#include <bit>

static_assert(std::endian::native == std::endian::little, "asset files are little-endian memory images");

void RecordWriter::Write(const void* source, int32_t length)
{
    if (good && stream.Write(source, length) == 0)
        good = false;
}

void RecordWriter::WriteString(const String& text)
{
    if (good && ::WriteString(stream, text) == 0)
        good = false;
}
