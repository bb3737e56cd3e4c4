/*
 * Holds the buffered file reader to the same results at many buffer sizes: buffering must not
 * change the bytes delivered, the position or the end state. Each test writes files into a
 * temporary game folder, opens them through the stream and then reads, seeks or closes. Names
 * match whatever their case and may use backslashes. Read returns the count it delivered, which is
 * short at the end of the file and zero on a stream that is not open.
 */
#include "core/FileReadStream.h"

#include "support/TempGameFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
const std::string TEN = "0123456789";

// Buffer sizes that take every road through the reader: straight from the file, chunks smaller than a
// read, chunks that divide the file and that do not, exactly the file, larger, and the whole file.
const int BUFFER_SIZES[] = {0, 1, 3, 4, 5, 9, 10, 11, 0x100000, -1};

// Cuts the string to the count Read returns, so one comparison checks both count and content, and
// a read at the end gives an empty string. A negative count would turn into a huge size in the
// cast.
std::string ReadBytes(FileReadStream& stream, int length)
{
    std::string bytes(static_cast<size_t>(length), '\0');
    bytes.resize(static_cast<size_t>(stream.Read(bytes.data(), length)));
    return bytes;
}
} // namespace

TEST(FileReadStream, EmptyFileOpensAndDeliversNothing)
{
    TempGameFolder game;
    game.WriteFile("empty.bin", "");
    for (const int bufferSize : BUFFER_SIZES)
    {
        FileReadStream stream("EMPTY.BIN", bufferSize);
        ASSERT_TRUE(stream.IsOpen()) << bufferSize;
        EXPECT_EQ(stream.Length(), 0);
        // The marks show that a read delivering nothing leaves the destination untouched.
        char bytes[4] = {'x', 'x', 'x', 'x'};
        EXPECT_EQ(stream.Read(bytes, 4), 0);
        EXPECT_EQ(std::string(bytes, 4), "xxxx");
        EXPECT_TRUE(stream.IsEnd()) << bufferSize;
    }
}

TEST(FileReadStream, ShortReadsDeliverTheFileInOrder)
{
    TempGameFolder game;
    game.WriteFile("ten.bin", TEN);
    for (const int bufferSize : BUFFER_SIZES)
    {
        FileReadStream stream("ten.bin", bufferSize);
        ASSERT_TRUE(stream.IsOpen()) << bufferSize;
        EXPECT_EQ(stream.Length(), 10);
        EXPECT_EQ(ReadBytes(stream, 3), "012") << bufferSize;
        EXPECT_EQ(ReadBytes(stream, 3), "345") << bufferSize;
        EXPECT_EQ(ReadBytes(stream, 3), "678") << bufferSize;
        // Tell counts the bytes delivered, not those already fetched into a buffer: it is 9 even
        // when the whole file has been loaded.
        EXPECT_EQ(stream.Tell(), 9);
        // Only the last byte is left; the rest of the destination stays as it was.
        char bytes[3] = {'x', 'x', 'x'};
        EXPECT_EQ(stream.Read(bytes, 3), 1) << bufferSize;
        EXPECT_EQ(std::string(bytes, 3), "9xx") << bufferSize;
        EXPECT_EQ(stream.Read(bytes, 3), 0) << bufferSize;
        EXPECT_EQ(stream.Tell(), 10);
    }
}

TEST(FileReadStream, ReadsSpanningSeveralChunks)
{
    TempGameFolder game;
    std::string content;
    // `i * 7` alone repeats every 256 bytes; adding `i / 256` shifts each such block, so byte 0 is
    // 0 and byte 256 is 1. A chunk taken from the wrong block then differs.
    for (int i = 0; i < 1000; ++i)
        content += static_cast<char>(i * 7 + i / 256);
    game.WriteFile("big.bin", content);
    // The lengths add up to 1047 for 1000 bytes, so the last read asks for 100 and gets the
    // remaining 53.
    const int reads[] = {1, 8, 300, 5, 33, 600, 100};
    for (const int bufferSize : {0, 7, 64, 250, 999, 1000, -1})
    {
        FileReadStream stream("big.bin", bufferSize);
        ASSERT_TRUE(stream.IsOpen());
        std::string got;
        for (const int length : reads)
            got += ReadBytes(stream, length);
        EXPECT_EQ(got, content) << bufferSize;
        EXPECT_TRUE(stream.IsEnd()) << bufferSize;
    }
}

TEST(FileReadStream, Seeks)
{
    TempGameFolder game;
    game.WriteFile("ten.bin", TEN);
    for (const int bufferSize : BUFFER_SIZES)
    {
        FileReadStream stream("ten.bin", bufferSize);
        EXPECT_EQ(ReadBytes(stream, 10), TEN) << bufferSize;
        EXPECT_TRUE(stream.SeekSet(0)) << bufferSize;
        EXPECT_EQ(ReadBytes(stream, 10), TEN) << bufferSize;

        EXPECT_TRUE(stream.SeekSet(7)) << bufferSize;
        EXPECT_EQ(ReadBytes(stream, 5), "789") << bufferSize;
        // The read before asked for 5 bytes but got 3, which left the position at 10 and not 12;
        // five back is therefore 5.
        EXPECT_TRUE(stream.SeekCur(-5)) << bufferSize;
        EXPECT_EQ(stream.Tell(), 5);
        EXPECT_EQ(ReadBytes(stream, 2), "56") << bufferSize;
        EXPECT_TRUE(stream.SeekEnd(-2)) << bufferSize;
        EXPECT_EQ(ReadBytes(stream, 4), "89") << bufferSize;
        // The end itself is a valid target, and reading there gives nothing.
        EXPECT_TRUE(stream.SeekEnd(0)) << bufferSize;
        EXPECT_EQ(ReadBytes(stream, 1), "") << bufferSize;
        EXPECT_TRUE(stream.SeekSet(3)) << bufferSize;
        EXPECT_EQ(ReadBytes(stream, 1), "3") << bufferSize;
        EXPECT_FALSE(stream.SeekSet(-1)) << bufferSize;
        // The position after reading "3" is 4, and 4 + 0x7FFFFFFF does not fit a signed 32-bit
        // int.
        EXPECT_FALSE(stream.SeekCur(0x7FFFFFFF)) << "past the 32-bit offsets, " << bufferSize;
    }
}

TEST(FileReadStream, EndIsTheEndOfTheFileNotOfAChunk)
{
    TempGameFolder game;
    game.WriteFile("ten.bin", TEN);
    for (const int bufferSize : {1, 4, 5, 10, -1})
    {
        FileReadStream stream("ten.bin", bufferSize);
        EXPECT_FALSE(stream.IsEnd()) << bufferSize;
        // For buffers of 1, 4 and 5 this uses up exactly one chunk while the file still has bytes,
        // the moment when an empty buffer could be taken for the end. The other sizes read 5
        // bytes, half of the file.
        ReadBytes(stream, bufferSize > 0 && bufferSize < 10 ? bufferSize : 5);
        EXPECT_FALSE(stream.IsEnd()) << bufferSize;
        ReadBytes(stream, 10);
        EXPECT_TRUE(stream.IsEnd()) << bufferSize;
    }
}

TEST(FileReadStream, StreamsThatAreNotOpen)
{
    TempGameFolder game;
    game.WriteFile("data/a.bin", "abc");
    game.WriteFile("data/b.bin", "xy");
    FileReadStream stream;
    EXPECT_FALSE(stream.IsOpen());
    char bytes[4];
    EXPECT_EQ(stream.Read(bytes, 4), 0);
    EXPECT_TRUE(stream.IsEnd());
    EXPECT_FALSE(stream.SeekSet(0));
    // Closing a stream that is not open counts as success.
    EXPECT_TRUE(stream.Close());

    // A missing file, a folder and a path that starts by stepping out of the game folder are all
    // refused.
    for (const char* name : {"data\\missing.bin", "DATA", "..\\data\\a.bin"})
    {
        EXPECT_FALSE(stream.Open(name, 0x100000)) << name;
        EXPECT_FALSE(stream.IsOpen()) << name;
        EXPECT_EQ(stream.Read(bytes, 4), 0) << name;
    }

    // Reopening a stream reads the new file from its start; a failed open leaves it closed.
    ASSERT_TRUE(stream.Open("DATA\\A.BIN", 2));
    EXPECT_EQ(ReadBytes(stream, 1), "a");
    ASSERT_TRUE(stream.Open("data\\b.bin", 0x100000));
    // With a buffer of 2, the "b" of the first file may have been fetched but not delivered;
    // opening the next file must drop it.
    EXPECT_EQ(ReadBytes(stream, 4), "xy");
    EXPECT_FALSE(stream.Open("data\\gone.bin", 0x100000));
    EXPECT_EQ(stream.Read(bytes, 4), 0);
    EXPECT_TRUE(stream.Close());
}
