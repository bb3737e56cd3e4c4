/*
 * Checks a reader that unpacks compressed files when it opens them and passes other files through
 * unchanged, with the same calls for both. The helpers assemble packed files from a 12-byte magic,
 * the unpacked and packed sizes as 32-bit numbers, and zlib data. A file without the complete
 * magic counts as plain; one that has it but whose header or data does not hold up is refused and
 * stays closed.
 */
#include "core/PackedFileReadStream.h"

#include "support/AllocationProbe.h"
#include "support/TempGameFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <zlib.h>

namespace
{
// Takes the lowest byte first by shifting, whatever the byte order of the machine: 3000 is 0xBB8
// and gives B8 0B 00 00.
std::string LittleEndian(uint32_t value)
{
    std::string bytes;
    for (int i = 0; i < 4; ++i)
        bytes += static_cast<char>(value >> (8 * i));
    return bytes;
}

std::string Compressed(const std::string& content)
{
    // compressBound gives the worst case, so compress has enough room. compress then replaces
    // `size` with the real length, to which the string is cut.
    uLongf size = compressBound(content.size());
    std::string packed(size, '\0');
    compress(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(content.data()),
             content.size());
    packed.resize(size);
    return packed;
}

// Writes both sizes as given, without comparing them to the data, so that tests can state false
// ones; Packed passes the true ones.
std::string PackedFile(uint32_t unpackedSize, uint32_t packedSize, const std::string& data)
{
    return "KW"
           "VERSION1.0" +
           LittleEndian(unpackedSize) + LittleEndian(packedSize) + data;
}

std::string Packed(const std::string& content)
{
    const std::string data = Compressed(content);
    return PackedFile(static_cast<uint32_t>(content.size()), static_cast<uint32_t>(data.size()), data);
}

// The bytes depend only on the index, so a test can compare against the same content later. The `i
// >> 5` term changes every 32 bytes and keeps the pattern from repeating every 256.
std::string Pattern(int size)
{
    std::string content;
    for (int i = 0; i < size; ++i)
        content += static_cast<char>((i * 31) ^ (i >> 5));
    return content;
}

// Reads until a count of 0, the sign of the end. 5000 bytes take 51 full pieces of 97 and a last
// one of 53.
std::string ReadAll(PackedFileReadStream& stream)
{
    std::string bytes;
    char piece[97];
    while (const int got = stream.Read(piece, sizeof piece))
        bytes.append(piece, static_cast<size_t>(got));
    return bytes;
}
} // namespace

TEST(PackedFileReadStream, UnpacksAPackedFile)
{
    TempGameFolder game;
    const std::string content = Pattern(5000);
    game.WriteFile("Data/picture.tga", Packed(content));
    // The reader below must cope with any buffer, including one smaller than the header.
    for (const int bufferSize : {0x100000, 0, 5, 64})
    {
        PackedFileReadStream stream;
        ASSERT_TRUE(stream.Open("DATA\\PICTURE.TGA", bufferSize)) << bufferSize;
        EXPECT_TRUE(stream.IsOpen());
        // The length is that of the unpacked content, not of the file on disk.
        EXPECT_EQ(stream.Length(), 5000);
        EXPECT_FALSE(stream.IsEnd());
        EXPECT_EQ(ReadAll(stream), content) << bufferSize;
        EXPECT_TRUE(stream.IsEnd());
        EXPECT_EQ(stream.Tell(), 5000);

        EXPECT_TRUE(stream.SeekSet(10));
        char bytes[4];
        EXPECT_EQ(stream.Read(bytes, 4), 4);
        EXPECT_EQ(std::string(bytes, 4), content.substr(10, 4));
        EXPECT_TRUE(stream.SeekCur(-4));
        EXPECT_EQ(stream.Tell(), 10);
        EXPECT_TRUE(stream.SeekEnd(-3));
        EXPECT_EQ(stream.Read(bytes, 4), 3);
        EXPECT_EQ(std::string(bytes, 3), content.substr(4997));
        EXPECT_FALSE(stream.SeekSet(5001));
        EXPECT_FALSE(stream.SeekCur(-6000));
        // The short read ended at 5000, and the two refused seeks must leave the position there;
        // had either moved it back, this read would deliver bytes.
        EXPECT_EQ(stream.Read(bytes, 4), 0);

        EXPECT_TRUE(stream.Close());
        EXPECT_FALSE(stream.IsOpen());
        EXPECT_EQ(stream.Read(bytes, 4), 0);
    }
}

TEST(PackedFileReadStream, EmptyPackedFile)
{
    TempGameFolder game;
    // Compressing nothing still yields a few bytes of zlib data, so the packed size is not zero
    // here, unlike in the damaged case further down.
    game.WriteFile("empty.spr", Packed(""));
    PackedFileReadStream stream("empty.spr");
    ASSERT_TRUE(stream.IsOpen());
    EXPECT_EQ(stream.Length(), 0);
    char byte;
    EXPECT_EQ(stream.Read(&byte, 1), 0);
    EXPECT_TRUE(stream.IsEnd());
}

TEST(PackedFileReadStream, OtherFilesAreReadPlainlyFromTheirFirstByte)
{
    // These stop short of the magic, differ in its version digit, or have it in lower case. Two
    // even carry plausible sizes and data, which must not matter without an exact match.
    const std::string plain[] = {
        "",
        "K",
        "KW",
        "KWVERSION1.",
        "KWVERSION2.0" + LittleEndian(3) + LittleEndian(3) + "abc",
        "kwversion1.0" + LittleEndian(3) + LittleEndian(3) + "abc",
        "BM plain picture bytes",
        Pattern(3000),
    };
    for (const std::string& content : plain)
    {
        TempGameFolder game;
        game.WriteFile("file.bin", content);
        for (const int bufferSize : {0x100000, 0, 5})
        {
            PackedFileReadStream stream;
            ASSERT_TRUE(stream.Open("FILE.BIN", bufferSize)) << content;
            EXPECT_EQ(stream.Length(), static_cast<int>(content.size()));
            // The bytes examined while looking for the magic have to be delivered as well, even
            // with a buffer of 5 that cannot hold all 12.
            EXPECT_EQ(ReadAll(stream), content) << bufferSize;
            // Closing closes a plain file too.
            EXPECT_TRUE(stream.Close());
            EXPECT_FALSE(stream.IsOpen());
        }
    }
}

TEST(PackedFileReadStream, DamagedPackedFilesAreNotOpenAndCostNoMemory)
{
    const std::string content = Pattern(3000);
    const std::string data = Compressed(content);
    const auto packedSize = static_cast<uint32_t>(data.size());
    std::string flipped = data;
    // Starting at 2 spares the two-byte zlib header, so the damage is met in the compressed data
    // behind it.
    for (size_t i = 2; i < flipped.size(); i += 7)
        flipped[i] = static_cast<char>(~flipped[i]);

    // Each case breaks one thing. 0x10000001 is one byte over 256 MiB. 200u << 20 is 200 MiB and
    // under that limit, but deflate expands by about 1032 to 1 at best, so some 3000 packed bytes
    // could give only about 3 MB. Sizes of 3001 and 2999 are off by one from the real 3000.
    const struct
    {
        const char* what;
        std::string file;
    } cases[] = {
        {"corrupt zlib data", PackedFile(3000, packedSize, flipped)},
        {"zlib data cut short", PackedFile(3000, packedSize, data.substr(0, data.size() / 2))},
        {"packed size beyond the file", PackedFile(3000, packedSize + 1, data)},
        {"packed size near 4 GiB", PackedFile(3000, 0xFFFFFFF0u, data)},
        {"packed size zero", PackedFile(3000, 0, data)},
        {"unpacked size above 256 MiB", PackedFile(0x10000001u, packedSize, data)},
        {"unpacked size near 4 GiB", PackedFile(0xFFFFFFFFu, packedSize, data)},
        {"unpacked size no deflate stream can reach", PackedFile(200u << 20, packedSize, data)},
        {"stated size larger than the data", PackedFile(3001, packedSize, data)},
        {"stated size smaller than the data", PackedFile(2999, packedSize, data)},
        {"header cut after the magic", "KW"
                                       "VERSION1.0" +
                                           LittleEndian(3000)},
        {"magic only", "KW"
                       "VERSION1.0"},
    };
    for (const auto& c : cases)
    {
        TempGameFolder game;
        game.WriteFile("bad.tga", c.file);
        PackedFileReadStream stream;
        {
            // A false size has to be refused before memory of that size is requested: the limit is
            // 64 KiB, although Open is given a buffer size of 1 MiB. The block ends the probe
            // right after Open, so later allocations do not count.
            AllocationProbe probe;
            EXPECT_FALSE(stream.Open("bad.tga", 0x100000)) << c.what;
            EXPECT_LT(probe.Largest(), 64u * 1024) << c.what;
        }
        EXPECT_FALSE(stream.IsOpen()) << c.what;
        char bytes[4];
        EXPECT_EQ(stream.Read(bytes, 4), 0) << c.what;
        // A refused stream reports its end, so a loop that reads until the end stops at once.
        EXPECT_TRUE(stream.IsEnd()) << c.what;
    }
}

TEST(PackedFileReadStream, MissingFile)
{
    TempGameFolder game;
    PackedFileReadStream stream("none.gan");
    // The constructor returns nothing, so a failed open shows only here and in reads that deliver
    // 0 bytes.
    EXPECT_FALSE(stream.IsOpen());
    char byte;
    EXPECT_EQ(stream.Read(&byte, 1), 0);
}
