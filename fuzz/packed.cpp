// Any data file read through a packed stream, at every kind of buffer. A file that is not packed must read
// back exactly as it lies on the disk; a packed one that opens must read back the same bytes however it is
// read and sought.
#include "FuzzCheck.h"

#include "core/PackedFileReadStream.h"
#include "support/TempGameFolder.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <vector>

namespace
{
const char* const FILE_NAME = "DATA\\FUZZ.TGA";

// Unbuffered, chunks smaller than the header, small and large chunks, the game's buffer and the whole file.
const int BUFFER_SIZES[] = {0, 1, 5, 64, 4096, FileReadStream::DEFAULT_BUFFER_SIZE, -1};
// Reads of many lengths cross every chunk edge.
const int PIECES[] = {1, 2, 3, 61, 4096, 70000};

std::vector<uint8_t> ReadToEnd(PackedFileReadStream& stream)
{
    static std::vector<uint8_t> piece(70000);
    std::vector<uint8_t> bytes;
    for (int i = 0;; ++i)
    {
        const int want = PIECES[i % std::size(PIECES)];
        const int got = stream.Read(piece.data(), want);
        FUZZ_CHECK(got >= 0 && got <= want);
        bytes.insert(bytes.end(), piece.begin(), piece.begin() + got);
        if (got == 0)
            return bytes;
    }
}

// Whatever a seek did, a read delivers the content from where the stream says it stands.
void CheckReadAtTell(PackedFileReadStream& stream, const std::vector<uint8_t>& content)
{
    const long long length = static_cast<long long>(content.size());
    const int at = stream.Tell();
    FUZZ_CHECK(at >= 0);
    uint8_t bytes[17];
    const int got = stream.Read(bytes, sizeof bytes);
    const long long expected = std::clamp(length - at, 0LL, static_cast<long long>(sizeof bytes));
    FUZZ_CHECK(got == expected);
    FUZZ_CHECK(got == 0 || std::memcmp(bytes, content.data() + at, static_cast<size_t>(got)) == 0);
}

void CheckSeeks(PackedFileReadStream& stream, const std::vector<uint8_t>& content)
{
    const int length = static_cast<int>(content.size());
    const int targets[] = {0, length / 2, length - 1, length, length + 1, 1, -1, INT_MAX, INT_MIN};
    for (const int target : targets)
    {
        const int moved = stream.SeekSet(target);
        if (target >= 0 && target <= length)
        {
            FUZZ_CHECK(moved == 1);
            FUZZ_CHECK(stream.Tell() == target);
        }
        CheckReadAtTell(stream, content);
    }
    for (const int offset : {0, -1, -17, -length, 1, INT_MIN, INT_MAX})
    {
        stream.SeekEnd(offset);
        CheckReadAtTell(stream, content);
        stream.SeekCur(offset);
        CheckReadAtTell(stream, content);
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static TempGameFolder game;
    // Under the very name the stream asks for: finding a name in another case is another target's work.
    game.WriteFile("DATA/FUZZ.TGA", FuzzBytes(data, size));
    const bool looksPacked = size >= 12 && std::memcmp(data, "KWVERSION1.0", 12) == 0;
    const std::vector<uint8_t> file(data, data + size);

    size_t opens = 0;
    std::vector<uint8_t> first;
    for (const int bufferSize : BUFFER_SIZES)
    {
        PackedFileReadStream stream;
        const int opened = stream.Open(FILE_NAME, bufferSize);
        FUZZ_CHECK(opened == stream.IsOpen());
        FUZZ_CHECK(opened || looksPacked);
        if (!opened)
        {
            uint8_t byte;
            FUZZ_CHECK(stream.Read(&byte, 1) == 0);
            continue;
        }
        const std::vector<uint8_t> content = ReadToEnd(stream);
        FUZZ_CHECK(static_cast<long long>(content.size()) == stream.Length());
        FUZZ_CHECK(stream.IsEnd());
        FUZZ_CHECK(looksPacked || content == file);
        FUZZ_CHECK(opens == 0 || content == first);
        if (opens++ == 0)
            first = content;
        CheckSeeks(stream, content);
        stream.Close();
        FUZZ_CHECK(!stream.IsOpen());
    }
    // Whether a packed file opens depends on its bytes alone, never on the buffer.
    FUZZ_CHECK(opens == 0 || opens == std::size(BUFFER_SIZES));
    return 0;
}
