/*
 * Checks which bytes the buffered file writer puts on disk, and when. The tests write through the
 * stream in a temporary game folder and compare the file after a flush, a close or the destructor.
 * A buffer holds bytes back and rules out the seek calls; a size of zero allows them. The last
 * argument of the constructor picks a fresh file with 0 or appending with 1.
 */
#include "core/FileWriteStream.h"

#include "support/TempGameFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(FileWriteStream, EveryByteReachesTheFileInOrder)
{
    // The writes are shorter than the buffer, equal to it, or several times longer, and {3, 1}
    // fills a buffer of 4 exactly over two calls. Sizes of zero and below must still store
    // everything.
    const struct
    {
        int bufferSize;
        std::vector<int> writes;
    } cases[] = {
        {4, {5}},    {4, {4}},    {4, {3, 1}}, {4, {1, 2, 3, 4, 5}}, {4, {9, 1, 13}},
        {1, {3, 1}}, {0, {5, 2}}, {-3, {5}},   {16, {9, 20, 1}},     {0x100000, {7, 300}},
    };
    for (const auto& c : cases)
    {
        TempGameFolder game;
        std::string expected;
        {
            FileWriteStream stream("out.bin", c.bufferSize, 0);
            ASSERT_TRUE(stream.IsOpen());
            for (const int length : c.writes)
            {
                std::string bytes;
                // The alphabet runs on across writes, since `expected` already holds the earlier
                // ones: lengths 3 and 1 give "abc" and then "d". A lost or repeated piece breaks
                // the sequence.
                for (int i = 0; i < length; ++i)
                    bytes += static_cast<char>('a' + (expected.size() + bytes.size()) % 26);
                EXPECT_EQ(stream.Write(bytes.data(), length), length);
                expected += bytes;
            }
            EXPECT_TRUE(stream.Close());
        }
        EXPECT_EQ(game.ReadFile("out.bin"), expected) << "buffer " << c.bufferSize;
    }
}

TEST(FileWriteStream, BufferedBytesWaitForFlushOrClose)
{
    TempGameFolder game;
    FileWriteStream stream("out.bin", 16, 0);
    stream.Write("abc", 3);
    // Three bytes fit into the buffer of 16, so the disk has none of them yet, although Tell
    // counts them.
    EXPECT_EQ(game.ReadFile("out.bin"), "");
    EXPECT_EQ(stream.Tell(), 3);
    EXPECT_TRUE(stream.Flush());
    EXPECT_EQ(game.ReadFile("out.bin"), "abc");
    // These two stay in the buffer until the Close further down, which must put them after the
    // flushed "abc".
    stream.Write("de", 2);
    // The destructor closes and so flushes.
    {
        FileWriteStream other("other.bin", 16, 0);
        other.Write("z", 1);
    }
    EXPECT_EQ(game.ReadFile("other.bin"), "z");
    EXPECT_TRUE(stream.Close());
    EXPECT_EQ(game.ReadFile("out.bin"), "abcde");
    // A closed stream refuses both calls, and Write reports 0 bytes stored.
    EXPECT_FALSE(stream.Flush());
    EXPECT_EQ(stream.Write("x", 1), 0);
}

TEST(FileWriteStream, AppendAndTruncate)
{
    TempGameFolder game;
    game.WriteFile("Log/day.txt", "old");
    {
        FileWriteStream stream("LOG\\DAY.TXT", 4096, 1);
        ASSERT_TRUE(stream.IsOpen());
        stream.Write("+new", 4);
    }
    EXPECT_EQ(game.ReadFile("Log/day.txt"), "old+new");
    {
        // Appending creates the file when it is not there.
        FileWriteStream stream("log\\Fresh.txt", 4096, 1);
        stream.Write("first", 5);
    }
    EXPECT_EQ(game.ReadFile("Log/Fresh.txt"), "first");
    {
        FileWriteStream stream("log\\day.txt", 4096, 0);
        stream.Write("w", 1);
    }
    EXPECT_EQ(game.ReadFile("Log/day.txt"), "w");
}

TEST(FileWriteStream, OpenFailureStoresNothing)
{
    TempGameFolder game;
    FileWriteStream stream("missing\\out.bin", 4096, 0);
    EXPECT_FALSE(stream.IsOpen());
    EXPECT_EQ(stream.Write("abc", 3), 0);
    EXPECT_FALSE(stream.Flush());
    EXPECT_EQ(stream.Tell(), 0);
    // Close succeeds even though nothing was opened, unlike Flush.
    EXPECT_TRUE(stream.Close());
    EXPECT_FALSE(stream.Open("..\\escape.bin", 0, 0));
}

TEST(FileWriteStream, SeeksOnlyWithoutBuffer)
{
    TempGameFolder game;
    {
        FileWriteStream stream("plain.bin", 0, 0);
        // "abcdef" becomes "aXcdef" and then "aXcdeY", which leaves the position at 6. Four back
        // is index 2, where Z goes, and W finally replaces the first letter.
        stream.Write("abcdef", 6);
        EXPECT_EQ(stream.Tell(), 6);
        EXPECT_TRUE(stream.SeekSet(1));
        stream.Write("X", 1);
        EXPECT_TRUE(stream.SeekEnd(-1));
        stream.Write("Y", 1);
        EXPECT_TRUE(stream.SeekCur(-4));
        stream.Write("Z", 1);
        EXPECT_TRUE(stream.SetPosition(0));
        stream.Write("W", 1);
    }
    EXPECT_EQ(game.ReadFile("plain.bin"), "WXZdeY");
    {
        FileWriteStream stream("buffered.bin", 16, 0);
        stream.Write("abcdef", 6);
        EXPECT_FALSE(stream.SeekSet(0));
        // Even a seek that would not move is refused while a buffer is in use.
        EXPECT_FALSE(stream.SeekCur(0));
        EXPECT_FALSE(stream.SeekEnd(0));
        // Moving back drops what follows; moving past what was written is refused.
        EXPECT_FALSE(stream.SetPosition(7));
        EXPECT_FALSE(stream.SetPosition(-1));
        // Keeps the first 4 of the 6 bytes written, so "!" follows "abcd".
        EXPECT_TRUE(stream.SetPosition(4));
        stream.Write("!", 1);
    }
    EXPECT_EQ(game.ReadFile("buffered.bin"), "abcd!");
}
