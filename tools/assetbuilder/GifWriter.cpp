#include "GifWriter.h"

#include "ByteOutput.h"

#include <map>

namespace
{
// Packs codes least significant bit first and cuts the byte run into sub-blocks of at most 255 bytes.
class CodePacker
{
public:
    explicit CodePacker(std::vector<uint8_t>& out) : out(out) {}

    void Put(int code, int width)
    {
        bits |= static_cast<uint32_t>(code) << bitCount;
        bitCount += width;
        while (bitCount >= 8)
        {
            PutByte(static_cast<uint8_t>(bits));
            bits >>= 8;
            bitCount -= 8;
        }
    }

    void Finish()
    {
        if (bitCount > 0)
            PutByte(static_cast<uint8_t>(bits));
        FlushBlock();
        out.push_back(0); // block terminator
    }

private:
    void PutByte(uint8_t b)
    {
        block.push_back(b);
        if (block.size() == 255)
            FlushBlock();
    }

    void FlushBlock()
    {
        if (block.empty())
            return;
        out.push_back(static_cast<uint8_t>(block.size()));
        out.insert(out.end(), block.begin(), block.end());
        block.clear();
    }

    std::vector<uint8_t>& out;
    std::vector<uint8_t> block;
    uint32_t bits = 0;
    int bitCount = 0;
};

// Dictionary of (prefix code, next byte) -> code, open addressing; cleared with every clear code.
class LzwTable
{
public:
    LzwTable() : keys(kSize), codes(kSize) { Reset(); }

    void Reset() { std::fill(keys.begin(), keys.end(), -1); }

    int Find(int prefix, int byte) const
    {
        int key = (prefix << 8) | byte;
        for (size_t slot = Hash(key);; slot = (slot + 1) & (kSize - 1))
        {
            if (keys[slot] == -1)
                return -1;
            if (keys[slot] == key)
                return codes[slot];
        }
    }

    void Add(int prefix, int byte, int code)
    {
        int key = (prefix << 8) | byte;
        size_t slot = Hash(key);
        while (keys[slot] != -1)
            slot = (slot + 1) & (kSize - 1);
        keys[slot] = key;
        codes[slot] = code;
    }

private:
    static constexpr size_t kSize = 16384; // more than twice the 4096 codes, so probes stay short
    static size_t Hash(int key) { return (static_cast<uint32_t>(key) * 2654435761u >> 18) & (kSize - 1); }

    std::vector<int> keys;
    std::vector<int> codes;
};
} // namespace

bool GifWriter::Encode(const Picture& picture, std::vector<uint8_t>& out, std::string& error) const
{
    const int w = picture.Width();
    const int h = picture.Height();
    if (w <= 0 || h <= 0 || w > 0xFFFF || h > 0xFFFF)
    {
        error = "bad picture size";
        return false;
    }
    std::map<uint32_t, int> colourIndex;
    bool transparent = false;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            const uint8_t* p = picture.Pixel(x, y);
            if (p[3] < 128)
                transparent = true;
            else
                colourIndex.emplace((p[0] << 16) | (p[1] << 8) | p[2], 0);
        }
    const size_t colours = colourIndex.size() + (transparent ? 1 : 0);
    if (colours > 256)
    {
        error = "more than 256 colours (" + std::to_string(colours) + ")";
        return false;
    }
    int tableBits = 1;
    while ((1u << tableBits) < colours)
        ++tableBits;
    // The transparent entry, when there is one, comes first; black, which is what the game makes of it.
    std::vector<uint32_t> palette;
    if (transparent)
        palette.push_back(0);
    for (auto& [rgb, index] : colourIndex)
    {
        index = static_cast<int>(palette.size());
        palette.push_back(rgb);
    }
    palette.resize(size_t(1) << tableBits, 0);

    std::vector<uint8_t> indices(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            const uint8_t* p = picture.Pixel(x, y);
            indices[static_cast<size_t>(y) * w + x] =
                p[3] < 128 ? 0 : static_cast<uint8_t>(colourIndex[(p[0] << 16) | (p[1] << 8) | p[2]]);
        }

    out.clear();
    PutBytes(out, "GIF89a", 6);
    PutU16(out, static_cast<uint32_t>(w));
    PutU16(out, static_cast<uint32_t>(h));
    PutU8(out, 0x80 | ((tableBits - 1) << 4) | (tableBits - 1)); // global table, colour resolution, size
    PutU8(out, 0);                                               // background index
    PutU8(out, 0);                                               // no aspect ratio
    for (uint32_t rgb : palette)
    {
        PutU8(out, rgb >> 16);
        PutU8(out, rgb >> 8);
        PutU8(out, rgb);
    }
    if (transparent)
    {
        const uint8_t control[] = {0x21, 0xF9, 4, 0x01, 0, 0, 0, 0};
        out.insert(out.end(), control, control + sizeof control);
    }
    PutU8(out, ',');
    PutU16(out, 0);
    PutU16(out, 0);
    PutU16(out, static_cast<uint32_t>(w));
    PutU16(out, static_cast<uint32_t>(h));
    PutU8(out, 0); // no local table, not interlaced
    int minCodeSize = tableBits < 2 ? 2 : tableBits;
    EncodePixels(indices, minCodeSize, out);
    PutU8(out, ';');
    return true;
}

void GifWriter::EncodePixels(const std::vector<uint8_t>& indices, int minCodeSize, std::vector<uint8_t>& out)
{
    PutU8(out, static_cast<uint32_t>(minCodeSize));
    CodePacker packer(out);
    LzwTable table;
    const int clear = 1 << minCodeSize;
    const int end = clear + 1;
    int width = minCodeSize + 1;
    int next = clear + 2;
    packer.Put(clear, width);
    int prefix = indices[0];
    for (size_t i = 1; i < indices.size(); ++i)
    {
        int byte = indices[i];
        int code = table.Find(prefix, byte);
        if (code >= 0)
        {
            prefix = code;
            continue;
        }
        packer.Put(prefix, width);
        table.Add(prefix, byte, next++);
        // The decoder learns each code one step later than we do, so it widens once next passes 2^width.
        if (next > (1 << width) && width < 12)
            ++width;
        // Start afresh well before the table is full: some decoders stop at a full dictionary.
        if (next >= 4094)
        {
            packer.Put(clear, width);
            table.Reset();
            width = minCodeSize + 1;
            next = clear + 2;
        }
        prefix = byte;
    }
    packer.Put(prefix, width);
    // Reading that last code adds one more entry on the decoder's side, which may widen the end code.
    if (next == (1 << width) && width < 12)
        ++width;
    packer.Put(end, width);
    packer.Finish();
}
