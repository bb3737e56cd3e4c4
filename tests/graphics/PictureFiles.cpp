/*
 * Builds picture files byte by byte for the tests, with sizes and fields taken as given so that
 * damaged files can be made too. For a GIF, GifFile puts the rows in file order, Encode turns them
 * into codes, BitWriter packs these into bytes, and GifFile cuts the bytes into blocks. With
 * rawData set it skips the encoder and takes bytes such as PackCodes makes. Jpeg differs from the
 * rest: it writes straight to disk through libjpeg.
 */
#include "graphics/PictureFiles.h"

#include <cstdio>
#include <filesystem>
#include <map>
#include <stdexcept>

#include <jpeglib.h>
#include <zlib.h>

namespace
{
void Put16(std::string& out, uint32_t v)
{
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>((v >> 8) & 0xFF);
}

void Put32(std::string& out, uint32_t v)
{
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

// Overwrites four bytes in place, low byte first; the string must already reach at + 4.
void Set32(std::string& out, size_t at, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out[at + static_cast<size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

class BitWriter
{
public:
    // Packs from the lowest bit up. The code must fit its width, or its upper bits spill into the
    // next one. Codes 4, 1, 5 of 3 bits make 4 + 8 + 320 = 0x14C: byte 0x4C goes out and one bit
    // stays for Finish.
    void Put(int code, int width)
    {
        bits |= static_cast<uint64_t>(code) << count;
        count += width;
        while (count >= 8)
        {
            bytes.push_back(static_cast<uint8_t>(bits & 0xFF));
            bits >>= 8;
            count -= 8;
        }
    }
    std::vector<uint8_t> Finish()
    {
        // The last partial byte is filled up with zero bits.
        if (count > 0)
            bytes.push_back(static_cast<uint8_t>(bits & 0xFF));
        count = 0;
        bits = 0;
        return bytes;
    }

private:
    std::vector<uint8_t> bytes;
    uint64_t bits = 0;
    int count = 0;
};

// A plain LZW encoder. It follows the decoder's bookkeeping of the code width, which lags one entry behind
// the encoder's own dictionary.
std::vector<uint8_t> Encode(const std::vector<uint8_t>& indices, int minCodeSize, bool deferredClear)
{
    BitWriter out;
    // For a code size of 2: clear is 4, end is 5, the first free entry is 6 and codes start 3 bits
    // wide.
    const int clear = 1 << minCodeSize, end = clear + 1;
    int width = minCodeSize + 1, decoderNext = clear + 2;
    bool first = true;
    // Each code goes out at the current width, and only then does the width change, as in the
    // decoder. The first code after a clear adds no entry there. With a code size of 2 the second
    // makes decoderNext 7 and the third 8, so the fourth is 4 bits wide. Growth stops at 12 bits.
    auto emit = [&](int code)
    {
        out.Put(code, width);
        if (code == clear)
        {
            width = minCodeSize + 1;
            decoderNext = clear + 2;
            first = true;
        }
        else if (first)
            first = false;
        else if (decoderNext < 4096 && ++decoderNext == (1 << width) && width < 12)
            ++width;
    };
    std::map<std::pair<int, int>, int> dictionary;
    int next = clear + 2;
    emit(clear);
    if (!indices.empty())
    {
        // w is the code of the longest known string so far. Indices 1, 1, 1 at code size 2 emit 1,
        // store the pair as 6, match it, and emit 6 after the loop.
        int w = indices[0];
        for (size_t i = 1; i < indices.size(); ++i)
        {
            const int c = indices[i];
            auto found = dictionary.find({w, c});
            if (found != dictionary.end())
            {
                w = found->second;
                continue;
            }
            emit(w);
            // When the codes run out, either the dictionary starts afresh behind a clear or, with
            // deferredClear, it stays as it is and goes on being used.
            if (next < 4096)
                dictionary[{w, c}] = next++;
            else if (!deferredClear)
            {
                emit(clear);
                dictionary.clear();
                next = clear + 2;
            }
            w = c;
        }
        emit(w);
    }
    emit(end);
    return out.Finish();
}

void PutTable(std::string& out, const std::vector<uint8_t>& table)
{
    out.append(reinterpret_cast<const char*>(table.data()), table.size());
}

// GIF stores a table size as 2 to the power of bits + 1: 12 bytes are 4 colours and give 1, 768
// give 7. PutTable adds no padding, so the number of colours must be such a power.
int TableBits(const std::vector<uint8_t>& table)
{
    int bits = 0;
    while ((3u << (bits + 1)) < table.size())
        ++bits;
    return bits;
}
} // namespace

namespace PictureFiles
{
std::string Targa(int mapType, int type, int w, int h, int bits, int descriptor, const std::string& pixels,
                  int idLength)
{
    std::string out;
    out += static_cast<char>(idLength);
    out += static_cast<char>(mapType);
    out += static_cast<char>(type);
    out.append(9, '\0'); // colour-map fields and origin
    Put16(out, static_cast<uint32_t>(w));
    Put16(out, static_cast<uint32_t>(h));
    out += static_cast<char>(bits);
    out += static_cast<char>(descriptor);
    out.append(static_cast<size_t>(idLength), 'i');
    return out + pixels;
}

std::string Bmp(int w, int h, int bits, const std::vector<uint32_t>& topFirst, bool topDown)
{
    // Rows are padded to a multiple of four bytes: 2 pixels of 24 bits take 6 and become 8.
    const int rowBytes = (w * bits / 8 + 3) / 4 * 4;
    std::string out = "BM";
    Put32(out, static_cast<uint32_t>(54 + rowBytes * h));
    Put32(out, 0);
    Put32(out, 54);
    Put32(out, 40);
    Put32(out, static_cast<uint32_t>(w));
    Put32(out, static_cast<uint32_t>(topDown ? -h : h));
    Put16(out, 1);
    Put16(out, static_cast<uint32_t>(bits));
    Put32(out, 0);
    Put32(out, static_cast<uint32_t>(rowBytes * h));
    Put32(out, 2835);
    Put32(out, 2835);
    Put32(out, 0);
    Put32(out, 0);
    for (int r = 0; r < h; ++r)
    {
        // A BMP starts with the bottom row unless its height is negative, while topFirst starts
        // with the top one.
        const int y = topDown ? r : h - 1 - r;
        std::string row;
        for (int x = 0; x < w; ++x)
        {
            const uint32_t c = topFirst[static_cast<size_t>(y * w + x)];
            const uint32_t red = (c >> 16) & 0xFF, green = (c >> 8) & 0xFF, blue = c & 0xFF;
            if (bits == 16)
                Put16(row, ((red >> 3) << 11) | ((green >> 2) << 5) | (blue >> 3));
            else
            {
                row += static_cast<char>(blue);
                row += static_cast<char>(green);
                row += static_cast<char>(red);
                if (bits == 32)
                    row += '\0';
            }
        }
        row.resize(static_cast<size_t>(rowBytes), '\0');
        out += row;
    }
    return out;
}

std::string BmpWithFields(const std::string& bmp, uint32_t pixelOffset, uint32_t reserved)
{
    std::string out = bmp;
    Set32(out, 6, reserved);
    Set32(out, 10, pixelOffset);
    return out;
}

std::string Packed(const std::string& file)
{
    uLongf packedSize = compressBound(file.size());
    std::string packed(packedSize, '\0');
    // packedSize goes in as the room available and comes back as the length used, hence the resize
    // below.
    if (compress(reinterpret_cast<Bytef*>(packed.data()), &packedSize,
                 reinterpret_cast<const Bytef*>(file.data()), file.size()) != Z_OK)
        throw std::runtime_error("compress failed");
    packed.resize(packedSize);
    std::string out = "KWVERSION1.0";
    Put32(out, static_cast<uint32_t>(file.size()));
    Put32(out, static_cast<uint32_t>(packedSize));
    return out + packed;
}

std::string GifFile(const Gif& gif)
{
    std::string out = "GIF89a";
    Put16(out, static_cast<uint32_t>(gif.w));
    Put16(out, static_cast<uint32_t>(gif.h));
    out += static_cast<char>(gif.globalTable.empty() ? 0 : 0x80 | TableBits(gif.globalTable));
    out += '\0';
    out += '\0';
    PutTable(out, gif.globalTable);
    // An application extension the reader must step over.
    out += "\x21\xFF\x0BNETSCAPE2.0\x03\x01";
    // The explicit length keeps the zeros: two finish the sub-block of 3 bytes, the third ends the
    // extension.
    out += std::string("\0\0\0", 3);
    if (gif.transparent >= 0)
    {
        out += "\x21\xF9\x04\x01";
        out += std::string("\0\0", 2);
        out += static_cast<char>(gif.transparent);
        out += '\0';
    }
    out += ',';
    Put16(out, 0);
    Put16(out, 0);
    Put16(out, static_cast<uint32_t>(gif.w));
    Put16(out, static_cast<uint32_t>(gif.h));
    out += static_cast<char>((gif.localTable.empty() ? 0 : 0x80 | TableBits(gif.localTable)) |
                             (gif.interlaced ? 0x40 : 0));
    PutTable(out, gif.localTable);
    out += static_cast<char>(gif.minCodeSize);

    std::vector<uint8_t> data = gif.data;
    if (!gif.rawData)
    {
        std::vector<uint8_t> order;
        // Interlaced rows go out in four passes; with 5 rows the order is 0, 4, 2, 1, 3.
        const int start[4] = {0, 4, 2, 1}, step[4] = {8, 8, 4, 2};
        for (int pass = 0; pass < (gif.interlaced ? 4 : 1); ++pass)
            for (int y = gif.interlaced ? start[pass] : 0; y < gif.h; y += gif.interlaced ? step[pass] : 1)
                order.insert(order.end(), gif.indices.begin() + y * gif.w,
                             gif.indices.begin() + (y + 1) * gif.w);
        data = Encode(order, gif.minCodeSize, gif.deferredClear);
    }
    // A length byte can count to 255 at most, so 600 bytes become blocks of 255, 255 and 90. The
    // zero after the loop ends them.
    for (size_t at = 0; at < data.size(); at += 255)
    {
        const size_t n = data.size() - at < 255 ? data.size() - at : 255;
        out += static_cast<char>(n);
        out.append(reinterpret_cast<const char*>(data.data() + at), n);
    }
    out += '\0';
    out += ';';
    return out;
}

std::vector<uint8_t> PackCodes(const std::vector<std::pair<int, int>>& codes)
{
    BitWriter out;
    for (const auto& [code, width] : codes)
        out.Put(code, width);
    return out.Finish();
}

void Jpeg(const std::string& hostPath, int w, int h, int components, const std::vector<uint8_t>& samples,
          int quality)
{
    std::filesystem::create_directories(std::filesystem::path(hostPath).parent_path());
    FILE* file = std::fopen(hostPath.c_str(), "wb");
    if (!file)
        throw std::runtime_error("cannot write " + hostPath);
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    // The error handler must be in place before jpeg_create_compress, which already reports
    // through it.
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, file);
    info.image_width = static_cast<JDIMENSION>(w);
    info.image_height = static_cast<JDIMENSION>(h);
    info.input_components = components;
    // Must be set before jpeg_set_defaults, which chooses the file's colour space and components
    // from it.
    info.in_color_space = components == 1 ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    // Full-resolution colour, so flat test colours come back close to what went in.
    for (int c = 0; c < info.num_components; ++c)
    {
        info.comp_info[c].h_samp_factor = 1;
        info.comp_info[c].v_samp_factor = 1;
    }
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height)
    {
        JSAMPROW row = const_cast<JSAMPROW>(samples.data() + info.next_scanline * w * components);
        jpeg_write_scanlines(&info, &row, 1);
    }
    // Finishing writes out what is still buffered, so it must come before the file is closed.
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::fclose(file);
}
} // namespace PictureFiles
