/*
 * Checks the length-prefixed form of strings and the flagged raw read. Two in-memory streams
 * supply and capture exact bytes, so a table row can cut the input at a chosen byte; the last two
 * tests go through real files in a temporary game folder. The read-error flag outlives the call
 * that raised it, so the test that uses it clears it first and last.
 */
#include "core/StreamIO.h"

#include "core/FileReadStream.h"
#include "core/FileWriteStream.h"
#include "support/AllocationProbe.h"
#include "support/TempGameFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// Bytes in memory, delivered like a file that holds exactly them.
class BytesReadStream : public ReadStream
{
public:
    explicit BytesReadStream(std::string bytes) : bytes(std::move(bytes)) {}
    int Read(void* destination, int length) override
    {
        // Clamps to what is left, so a request past the end gives a short count and the next one
        // gives 0. With 9 bytes and position 7, a request for 16 returns 2.
        const int count = std::min(length, static_cast<int>(bytes.size() - position));
        if (count <= 0)
            return 0;
        bytes.copy(static_cast<char*>(destination), static_cast<size_t>(count), position);
        position += static_cast<size_t>(count);
        return count;
    }

private:
    std::string bytes;
    size_t position = 0;
};

class BytesWriteStream : public WriteStream
{
public:
    int Write(const void* source, int length) override
    {
        bytes.append(static_cast<const char*>(source), static_cast<size_t>(length));
        return 1;
    }
    std::string bytes;
};

std::string Text(const String& s)
{
    return std::string(s.CStr(), static_cast<size_t>(s.Length()));
}
} // namespace

TEST(StreamIO, WriteStringIsLengthThenBytes)
{
    const struct
    {
        const char* text;
        // Built with an explicit size where the prefix holds zero bytes, which would otherwise end
        // the literal early.
        std::string bytes;
    } cases[] = {
        {"", std::string("\0\0\0\0", 4)},
        {"Ann", std::string("\3\0\0\0Ann", 7)},
        {"\xCA\xC1", std::string("\2\0\0\0\xCA\xC1", 6)},
    };
    for (const auto& c : cases)
    {
        BytesWriteStream out;
        EXPECT_TRUE(WriteString(out, String(c.text)));
        EXPECT_EQ(out.bytes, c.bytes) << c.text;
    }
    std::string long300(300, 'q');
    BytesWriteStream out;
    WriteString(out, String(long300.c_str()));
    // 300 is 0x12C: the low byte 2C comes first, then 01.
    EXPECT_EQ(out.bytes, std::string("\x2C\x01\0\0", 4) + long300);
}

TEST(StreamIO, ReadString)
{
    const struct
    {
        const char* what;
        std::string bytes;
        const char* expected;
        // 0 when the stream ends before the length or the text is whole; a zero or negative length
        // still counts as complete.
        int complete;
        size_t left; // bytes of the stream not consumed
    } cases[] = {
        {"text", std::string("\3\0\0\0abcde", 9), "abc", 1, 2},
        {"length zero keeps the text", std::string("\0\0\0\0ab", 6), "keep", 1, 2},
        {"negative length keeps the text",
         "\xFF\xFF\xFF\xFF"
         "ab",
         "keep", 1, 2},
        {"most negative length", std::string("\0\0\0\x80", 4), "keep", 1, 0},
        {"stream ends inside the text", std::string("\5\0\0\0ab", 6), "ab", 0, 0},
        {"stream ends after the length", std::string("\5\0\0\0", 4), "", 0, 0},
        {"length cut short", std::string("\3\0", 2), "keep", 0, 0},
        {"nothing at all", "", "keep", 0, 0},
        {"largest length, little text",
         "\xFF\xFF\xFF\x7F"
         "xyz",
         "xyz", 0, 0},
    };
    for (const auto& c : cases)
    {
        BytesReadStream in(c.bytes);
        // Starts with text, so a read that leaves the string alone can be told from one that
        // empties it.
        String text("keep");
        EXPECT_EQ(ReadString(in, text), c.complete) << c.what;
        EXPECT_EQ(Text(text), c.expected) << c.what;
        char rest[16];
        EXPECT_EQ(static_cast<size_t>(in.Read(rest, sizeof rest)), c.left) << c.what;
    }
}

TEST(StreamIO, ReadStringMemoryFollowsWhatArrives)
{
    const std::string text(100, 't');
    // Lengths of 2147483647, 1073741824 and 1048576 are claimed, but only 100 bytes follow.
    for (const char* length : {"\xFF\xFF\xFF\x7F", "\x00\x00\x00\x40", "\x00\x00\x10\x00"})
    {
        BytesReadStream in(std::string(length, 4) + text);
        String result;
        // Created after the input, so only the read is measured; a buffer sized from the claimed
        // length would break the limit.
        AllocationProbe probe;
        EXPECT_FALSE(ReadString(in, result));
        EXPECT_LT(probe.Largest(), 4096u);
        EXPECT_EQ(Text(result), text);
    }
    // A long string still reads whole.
    const std::string big(20000, 'b');
    BytesReadStream in(std::string("\x20\x4E\0\0", 4) + big);
    String result;
    EXPECT_TRUE(ReadString(in, result));
    EXPECT_EQ(Text(result), big);
}

TEST(StreamIO, StringsRoundTripThroughFiles)
{
    TempGameFolder game;
    {
        // This scope ends before the reader opens the file, so the writer is already destroyed by
        // then.
        FileWriteStream out("profile.dat", 0x100000, 0);
        WriteString(out, String("Ann"));
        WriteString(out, String(""));
        WriteString(out, String("\xCA\xC1\xAA\xD2\xC2"));
    }
    FileReadStream in("PROFILE.DAT", 0x100000);
    String first;
    String second("unchanged");
    String third;
    EXPECT_TRUE(ReadString(in, first));
    // The empty string was stored as a bare zero length, and reading that keeps the old text.
    EXPECT_TRUE(ReadString(in, second));
    EXPECT_TRUE(ReadString(in, third));
    EXPECT_EQ(Text(first), "Ann");
    EXPECT_EQ(Text(second), "unchanged");
    EXPECT_EQ(Text(third), "\xCA\xC1\xAA\xD2\xC2");
    EXPECT_TRUE(in.IsEnd());
}

TEST(StreamIO, CheckedReadRaisesTheFlagUntilCleared)
{
    TempGameFolder game;
    game.WriteFile("six.bin", "abcdef");
    FileReadStream stream("six.bin", 0x100000);
    char bytes[8] = {};

    ClearReadError();
    EXPECT_TRUE(CheckedRead(stream, bytes, 4));
    EXPECT_FALSE(ReadErrorOccurred());
    EXPECT_FALSE(CheckedRead(stream, bytes, 4));
    EXPECT_TRUE(ReadErrorOccurred());
    // Only "ef" was left for a request of four: the failed read still delivers it and leaves "cd"
    // in place.
    EXPECT_EQ(std::string(bytes, 4), "efcd");
    // A later good read does not hide an earlier short one.
    stream.SeekSet(0);
    EXPECT_TRUE(CheckedRead(stream, bytes, 2));
    EXPECT_TRUE(ReadErrorOccurred());
    ClearReadError();
    EXPECT_FALSE(ReadErrorOccurred());

    // A missing file shows up as a failed read, not at construction.
    FileReadStream missing("missing.bin", 0x100000);
    EXPECT_FALSE(CheckedRead(missing, bytes, 1));
    EXPECT_TRUE(ReadErrorOccurred());
    ClearReadError();
}
