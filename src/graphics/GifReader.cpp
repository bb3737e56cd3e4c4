/*
 * Walks the blocks of a GIF up to its first image and unpacks that image. Read checks the header,
 * collects the colour tables and the transparent index, bounds the size, and leaves the stream at
 * the first data sub-block for Decode. Decode asks NextCode for one code at a time, and NextCode
 * refills its bit store from the stream. The bit store and the end flags are not reset between
 * calls, so one reader object serves for one Read.
 */
#include "graphics/GifReader.h"

#include "core/StreamIO.h"
#include "graphics/Image.h"

#include <cstring>
#include <new>
#include <vector>

namespace
{
constexpr int DICTIONARY_SIZE = 4096;
constexpr int MAX_CODE_WIDTH = 12;

// Low byte first: the bytes 0x80 0x02 give 128 + 512 = 640.
int Word(const uint8_t* p)
{
    return p[0] | (p[1] << 8);
}
} // namespace

bool GifReader::ReadBytes(uint8_t* to, int n)
{
    return CheckedRead(stream, to, n) == 1;
}

// Each sub-block is a size byte and that many bytes, and a size of 0 closes the chain. False means
// the stream ended before that 0 was found.
bool GifReader::SkipSubBlocks()
{
    uint8_t size = 0;
    uint8_t skipped[255];
    while (ReadBytes(&size, 1))
    {
        if (size == 0)
            return true;
        if (!ReadBytes(skipped, size))
            return false;
    }
    return false;
}

bool GifReader::ReadControlExtension(int& transparent)
{
    uint8_t size = 0;
    uint8_t data[255];
    if (!ReadBytes(&size, 1))
        return false;
    // This 0 is already the end of the chain, so there is nothing left to skip.
    if (size == 0)
        return true;
    if (!ReadBytes(data, size))
        return false;
    // Bit 0 tells whether the index in the fourth byte counts. When it is clear, transparent keeps
    // the value it had.
    if (size >= 4 && (data[0] & 1))
        transparent = data[3];
    return SkipSubBlocks();
}

int GifReader::Read(std::unique_ptr<uint8_t[]>& pixels, int& w, int& h)
{
    uint8_t header[13];
    if (!ReadBytes(header, 13) ||
        (std::memcmp(header, "GIF87", 5) != 0 && std::memcmp(header, "GIF89", 5) != 0))
        return 0;
    // Entries past the end of a short table stay black.
    uint8_t globalTable[768] = {};
    bool hasGlobal = false;
    if (header[10] & 0x80)
    {
        // The low three bits give the table length: 7 means 3 << 8 = 768 bytes, which exactly
        // fills the array, so no value can overrun it.
        if (!ReadBytes(globalTable, 3 << ((header[10] & 7) + 1)))
            return 0;
        hasGlobal = true;
    }

    int transparent = -1;
    uint8_t introducer = 0;
    while (ReadBytes(&introducer, 1) && introducer != 0x3B)
    {
        if (introducer == 0x21)
        {
            uint8_t label = 0;
            if (!ReadBytes(&label, 1))
                return 0;
            // Both calls stop just past the closing 0, so the next byte read is an introducer
            // again.
            if (!(label == 0xF9 ? ReadControlExtension(transparent) : SkipSubBlocks()))
                return 0;
            continue;
        }
        if (introducer != 0x2C)
            return 0;

        uint8_t descriptor[9];
        if (!ReadBytes(descriptor, 9))
            return 0;
        // The first four descriptor bytes, the image's position, are not used. The size is the
        // image's own, not that of the logical screen in the header.
        const int width = Word(descriptor + 4), height = Word(descriptor + 6);
        if (width == 0 || height == 0 || width > Image::MAX_SIDE || height > Image::MAX_SIDE)
            return 0;
        const uint8_t packed = descriptor[8];
        uint8_t localTable[768] = {};
        const uint8_t* palette = globalTable;
        if (packed & 0x80)
        {
            if (!ReadBytes(localTable, 3 << ((packed & 7) + 1)))
                return 0;
            palette = localTable;
        }
        else if (!hasGlobal)
            return 0;

        uint8_t minCodeSize = 0;
        // At most 8 keeps each plain code within a byte, and so within the 256 entries of the
        // palette.
        if (!ReadBytes(&minCodeSize, 1) || minCodeSize < 1 || minCodeSize > 8)
            return 0;
        // Compared with the bytes left in the file before anything is allocated, so a tiny file
        // cannot demand a huge buffer.
        if (static_cast<int64_t>(width) * height >
            (stream.Length() - stream.Tell()) * Image::MAX_PIXELS_PER_BYTE)
            return 0;
        const size_t bytes = static_cast<size_t>(width) * static_cast<size_t>(height) * 3;
        // The trailing parentheses zero the buffer. Transparent pixels, and those after an early
        // end code, are never written and stay black.
        std::unique_ptr<uint8_t[]> out(new (std::nothrow) uint8_t[bytes]());
        if (!out ||
            !Decode(minCodeSize, out.get(), width, height, (packed & 0x40) != 0, palette, transparent))
            return 0;
        // The caller's variables change only here, after the whole image has been decoded.
        pixels = std::move(out);
        w = width;
        h = height;
        return 1;
    }
    return 0;
}

bool GifReader::NextCode(int width, int& code)
{
    // Codes are packed from the lowest bit up and may cross bytes and sub-blocks. With width 3,
    // the bytes 0x44 0x01 give 4, then 0, then 5 from the two bits left over and one bit of the
    // second byte.
    while (bitCount < width)
    {
        if (blockPos == blockSize)
        {
            if (dataEnded)
                return false;
            // A size of 0 ends the data; the end of the file before it is a cut-off file.
            uint8_t size = 0;
            if (!ReadBytes(&size, 1) || (size != 0 && !ReadBytes(block, size)))
                truncated = true;
            // Either way later calls fail without touching the stream again, but only truncated
            // makes Decode reject the image.
            if (truncated || size == 0)
            {
                dataEnded = true;
                return false;
            }
            blockSize = size;
            blockPos = 0;
        }
        // At most 11 bits are waiting here, as codes have up to 12, so the 32-bit store cannot
        // overflow.
        bits |= static_cast<uint32_t>(block[blockPos++]) << bitCount;
        bitCount += 8;
    }
    code = static_cast<int>(bits & ((1u << width) - 1));
    bits >>= width;
    bitCount -= width;
    return true;
}

bool GifReader::Decode(int minCodeSize, uint8_t* out, int w, int h, bool interlaced, const uint8_t* palette,
                       int transparent)
{
    // The rows in the order the data fills them: four passes when interlaced.
    std::vector<int> rows;
    rows.reserve(static_cast<size_t>(h));
    if (interlaced)
    {
        // Each row is listed exactly once. For a height of 10 the order is 0, 8, then 4, then 2,
        // 6, then 1, 3, 5, 7, 9.
        static const int start[4] = {0, 4, 2, 1}, step[4] = {8, 8, 4, 2};
        for (int pass = 0; pass < 4; ++pass)
            for (int y = start[pass]; y < h; y += step[pass])
                rows.push_back(y);
    }
    else
        for (int y = 0; y < h; ++y)
            rows.push_back(y);

    // An entry is stored as the code of a shorter string plus one more byte. first keeps the
    // string's opening byte, so it can be had without walking the chain.
    std::vector<uint16_t> prefix(DICTIONARY_SIZE);
    std::vector<uint8_t> suffix(DICTIONARY_SIZE), first(DICTIONARY_SIZE);
    std::vector<uint8_t> string(DICTIONARY_SIZE);
    // With minCodeSize 2 the plain codes are 0 to 3, clear is 4, end is 5, the first new entry is
    // 6 and codes start 3 bits wide.
    const int clear = 1 << minCodeSize, end = clear + 1;
    for (int i = 0; i < clear; ++i)
    {
        suffix[static_cast<size_t>(i)] = static_cast<uint8_t>(i);
        first[static_cast<size_t>(i)] = static_cast<uint8_t>(i);
    }
    int width = minCodeSize + 1, next = clear + 2, previous = -1;
    const int64_t total = static_cast<int64_t>(w) * h;
    int64_t written = 0;

    int code = 0;
    while (written < total && NextCode(width, code))
    {
        if (code == clear)
        {
            width = minCodeSize + 1;
            next = clear + 2;
            previous = -1;
            continue;
        }
        if (code == end)
            break;
        // The first code after a clear is a single byte; later ones name an entry or the one being made.
        if (previous < 0 ? code >= clear : code > next)
            return false;

        int length = 0;
        uint8_t head;
        if (previous < 0 || code < next)
        {
            // A prefix is always a lower code than its entry, so the walk ends at a plain code. It
            // meets the bytes from last to first.
            for (int c = code; length < DICTIONARY_SIZE; c = prefix[static_cast<size_t>(c)])
            {
                string[static_cast<size_t>(length++)] = suffix[static_cast<size_t>(c)];
                if (c < clear)
                    break;
            }
            head = first[static_cast<size_t>(code)];
        }
        else
        {
            // The code being made: the previous string and its own first byte.
            head = first[static_cast<size_t>(previous)];
            // Stored first because it is the last byte of the string: after "ab", the code being
            // made stands for "aba".
            string[static_cast<size_t>(length++)] = head;
            for (int c = previous; length < DICTIONARY_SIZE; c = prefix[static_cast<size_t>(c)])
            {
                string[static_cast<size_t>(length++)] = suffix[static_cast<size_t>(c)];
                if (c < clear)
                    break;
            }
        }
        // string holds the bytes last to first.
        for (int i = length - 1; i >= 0 && written < total; --i, ++written)
        {
            const int index = string[static_cast<size_t>(i)];
            // written counts pixels in data order, and rows turns that into the row of the
            // picture.
            const int y = rows[static_cast<size_t>(written / w)];
            uint8_t* pixel = out + (static_cast<size_t>(y) * w + static_cast<size_t>(written % w)) * 3;
            if (index != transparent)
            {
                // The palette holds red, green, blue, and the output wants them reversed.
                pixel[0] = palette[index * 3 + 2];
                pixel[1] = palette[index * 3 + 1];
                pixel[2] = palette[index * 3];
            }
        }

        // A full dictionary stays as it is until the next clear code, as encoders expect.
        if (previous >= 0 && next < DICTIONARY_SIZE)
        {
            prefix[static_cast<size_t>(next)] = static_cast<uint16_t>(previous);
            suffix[static_cast<size_t>(next)] = head;
            first[static_cast<size_t>(next)] = first[static_cast<size_t>(previous)];
            ++next;
            // Codes widen as soon as the next free entry no longer fits: when next reaches 8,
            // codes go from 3 to 4 bits. At 12 bits the width stays.
            if (next == (1 << width) && width < MAX_CODE_WIDTH)
                ++width;
        }
        previous = code;
    }
    // Data that ends properly before the picture is full still counts as success.
    return !truncated;
}
