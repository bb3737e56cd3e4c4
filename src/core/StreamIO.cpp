/*
 * Moves length-prefixed strings over byte streams and keeps one error flag for checked reads. The
 * flag is shared by all streams and stays raised until ClearReadError, so a run of CheckedRead
 * calls can be judged once at its end.
 */
#include "core/StreamIO.h"

#include <cstdint>
#include <string>

namespace
{
int readError = 0;

// Strings are read in pieces of this size so that a huge stated length costs no more than what arrives.
constexpr int READ_PIECE = 4096;
} // namespace

int WriteString(WriteStream& stream, const String& text)
{
    const auto length = static_cast<uint32_t>(text.Length());
    // Splitting the length by shifts gives the same byte order on any machine: 300 becomes 2C 01
    // 00 00.
    const uint8_t lengthBytes[4] = {static_cast<uint8_t>(length), static_cast<uint8_t>(length >> 8),
                                    static_cast<uint8_t>(length >> 16), static_cast<uint8_t>(length >> 24)};
    if (!stream.Write(lengthBytes, 4))
        return 0;
    return text.Length() > 0 ? (stream.Write(text.CStr(), text.Length()) ? 1 : 0) : 1;
}

int ReadString(ReadStream& stream, String& text)
{
    uint8_t lengthBytes[4];
    if (stream.Read(lengthBytes, 4) != 4)
        return 0;
    const auto length = static_cast<int32_t>(
        static_cast<uint32_t>(lengthBytes[0]) | static_cast<uint32_t>(lengthBytes[1]) << 8 |
        static_cast<uint32_t>(lengthBytes[2]) << 16 | static_cast<uint32_t>(lengthBytes[3]) << 24);
    // A length with its top bit set turns negative here and is treated like an empty string, which
    // counts as success.
    if (length < 1)
        return 1;
    char piece[READ_PIECE];
    std::string bytes;
    int32_t left = length;
    while (left > 0)
    {
        const int want = left < READ_PIECE ? left : READ_PIECE;
        const int got = stream.Read(piece, want);
        if (got > 0)
            bytes.append(piece, static_cast<size_t>(got));
        // A short read ends the loop with left above 0, which makes the result 0 although text
        // still receives the bytes that came.
        left -= got > 0 ? got : 0;
        if (got < want)
            break;
    }
    text = String(bytes.data(), static_cast<int32_t>(bytes.size()));
    return left == 0 ? 1 : 0;
}

int CheckedRead(ReadStream& stream, void* destination, int length)
{
    if (stream.Read(destination, length) == length)
        return 1;
    readError = 1;
    return 0;
}

void ClearReadError()
{
    readError = 0;
}

int ReadErrorOccurred()
{
    return readError;
}
