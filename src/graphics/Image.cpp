/*
 * Loads a picture file into one pixel buffer, trying targa first and then JPEG and GIF, while BMP
 * files are turned away. The JPEG and GIF readers deliver 24-bit blue, green, red pixels with the
 * bottom row first, and Load then looks for a second picture with _A in its name to supply the
 * alpha. They change the caller's variables only on success, which lets Load try one after the
 * other on the same members. Stated sizes are checked against a side limit and the file's length
 * before the pixels are allocated.
 */
#include "graphics/Image.h"

#include "core/FileReadStream.h"
#include "core/StreamIO.h"
#include "graphics/GifReader.h"
#include "platform/GameFiles.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <new>

#include <jerror.h>
#include <jpeglib.h>

namespace
{
bool SideFits(int side)
{
    return side > 0 && side <= Image::MAX_SIDE;
}

// libjpeg reports errors by calling error_exit, which must not return: it jumps back into the reader.
// Messages are never printed, since every GIF and BMP is offered to the JPEG reader first.
struct JpegErrors
{
    // Must stay the first member: libjpeg only knows the address of manager, and JpegErrorExit
    // casts it back to the whole struct.
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

void JpegErrorExit(j_common_ptr info)
{
    // Lands at the setjmp in DecodeJpeg, which then returns a second time, with 1.
    std::longjmp(reinterpret_cast<JpegErrors*>(info->err)->jump, 1);
}

void JpegSilent(j_common_ptr) {}

// Warnings about the file's form are ignored; those that say image data is missing or damaged make the file
// declined at once, instead of decoded to its stated size from made-up data.
void JpegEmitMessage(j_common_ptr info, int level)
{
    // libjpeg passes a negative level for warnings and 0 or more for trace messages, which are
    // dropped here.
    const int code = info->err->msg_code;
    if (level < 0 && (code == JWRN_JPEG_EOF || code == JWRN_HIT_MARKER || code == JWRN_HUFF_BAD_CODE ||
                      code == JWRN_MUST_RESYNC))
        JpegErrorExit(info);
}

// Everything the decoder touches lives here, outside the frame that calls setjmp, so that nothing it
// changes is lost when an error jumps back.
struct JpegJob
{
    jpeg_decompress_struct info;
    JpegErrors errors;
    std::unique_ptr<uint8_t[]> pixels;
    int width;
    int height;
};

bool DecodeJpeg(JpegJob& job, FILE* file, int64_t fileSize)
{
    // The error handlers and the jump target must be in place before jpeg_create_decompress, since
    // that call can already report an error.
    job.info.err = jpeg_std_error(&job.errors.manager);
    job.errors.manager.error_exit = JpegErrorExit;
    job.errors.manager.output_message = JpegSilent;
    job.errors.manager.emit_message = JpegEmitMessage;
    if (setjmp(job.errors.jump))
    {
        // The caller hands over a zeroed job, so this also works when creation itself failed:
        // libjpeg skips the cleanup while its memory manager is null.
        jpeg_destroy_decompress(&job.info);
        return false;
    }
    jpeg_create_decompress(&job.info);
    jpeg_stdio_src(&job.info, file);
    jpeg_read_header(&job.info, TRUE);
    // Checked between reading the header and jpeg_start_decompress, which allocates the decoder's
    // working memory. The product is made in 64 bits so that it cannot wrap.
    const int64_t pixels = static_cast<int64_t>(job.info.image_width) * job.info.image_height;
    if (!SideFits(static_cast<int>(job.info.image_width)) ||
        !SideFits(static_cast<int>(job.info.image_height)) || pixels > fileSize * Image::MAX_PIXELS_PER_BYTE)
    {
        jpeg_destroy_decompress(&job.info);
        return false;
    }
    // Greyscale files come out as RGB too.
    job.info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&job.info);
    job.width = static_cast<int>(job.info.output_width);
    job.height = static_cast<int>(job.info.output_height);
    // The copy loop below takes three bytes per pixel, so no other layout may pass.
    if (job.info.output_components != 3 || !SideFits(job.width) || !SideFits(job.height))
    {
        jpeg_destroy_decompress(&job.info);
        return false;
    }
    const size_t rowBytes = static_cast<size_t>(job.width) * 3;
    job.pixels.reset(new (std::nothrow) uint8_t[rowBytes * static_cast<size_t>(job.height)]);
    if (!job.pixels)
    {
        jpeg_destroy_decompress(&job.info);
        return false;
    }
    // The row belongs to the decoder's image pool and goes away with it, so it is not freed here.
    JSAMPARRAY row = (*job.info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&job.info), JPOOL_IMAGE,
                                                   static_cast<JDIMENSION>(rowBytes), 1);
    while (job.info.output_scanline < job.info.output_height)
    {
        // Taken before the read, because jpeg_read_scanlines advances output_scanline.
        const size_t y = job.info.output_scanline;
        if (jpeg_read_scanlines(&job.info, row, 1) != 1)
        {
            jpeg_destroy_decompress(&job.info);
            return false;
        }
        uint8_t* to = job.pixels.get() + y * rowBytes;
        const JSAMPLE* from = row[0];
        for (int x = 0; x < job.width; ++x, to += 3, from += 3)
        {
            // libjpeg delivers red, green, blue, and the image keeps blue first.
            to[0] = from[2];
            to[1] = from[1];
            to[2] = from[0];
        }
    }
    jpeg_finish_decompress(&job.info);
    jpeg_destroy_decompress(&job.info);
    return true;
}

using Reader = int (*)(const String&, std::unique_ptr<uint8_t[]>&, int&, int&);
} // namespace

void Image::Release()
{
    data.reset();
    bitsPerPixel = 0;
    alphaBits = 0;
    height = 0;
    width = 0;
    format = 0;
    loaded = 0;
}

int Image::ReadTarga(const String& path)
{
    // Emptied first, and filled only after the last check, so a refused file leaves an empty image
    // and no half-read one.
    Release();
    FileReadStream stream(path.CStr(), FileReadStream::DEFAULT_BUFFER_SIZE);
    if (!stream.IsOpen())
        return 0;
    uint8_t header[18];
    if (!CheckedRead(stream, header, 18))
        return 0;
    // Types 2 and 3 are plain colour and grey pixels, 10 and 11 the same packed in runs.
    const int idLength = header[0], mapType = header[1], type = header[2];
    const int w = header[12] | (header[13] << 8), h = header[14] | (header[15] << 8);
    // The low four bits of the last header byte give the number of alpha bits per pixel.
    const int bits = header[16], alpha = header[17] & 0x0F;
    // Only files without a colour map: any other map type is a colour-mapped file or not a targa at all.
    if (mapType != 0 || (type != 2 && type != 3 && type != 10 && type != 11))
        return 0;
    if ((bits != 8 && bits != 16 && bits != 24 && bits != 32) || (alpha != 0 && alpha != 8))
        return 0;
    if (!SideFits(w) || !SideFits(h))
        return 0;
    uint8_t id[255];
    // The id text is read only to move the stream on to the pixels. Its length is one byte, so it
    // always fits.
    if (!CheckedRead(stream, id, idLength))
        return 0;

    const int pixelBytes = bits / 8;
    const int64_t total = static_cast<int64_t>(w) * h;
    // The pixels must fit in what the file holds (a run-length packet gives at most 128 pixels), so a
    // lying size costs nothing.
    const int64_t least =
        type == 2 || type == 3 ? total * pixelBytes : (total + 127) / 128 * (1 + pixelBytes);
    // For 300 packed pixels of 24 bits, least is 3 packets of 4 bytes, so at least 12 bytes must
    // follow the header and the id.
    if (least > stream.Length() - 18 - idLength)
        return 0;
    std::unique_ptr<uint8_t[]> pixels(new (std::nothrow) uint8_t[static_cast<size_t>(total * pixelBytes)]);
    if (!pixels)
        return 0;
    if (type == 2 || type == 3)
    {
        if (!CheckedRead(stream, pixels.get(), static_cast<int>(total * pixelBytes)))
            return 0;
    }
    else
    {
        for (int64_t filled = 0; filled < total;)
        {
            uint8_t packet = 0;
            if (!CheckedRead(stream, &packet, 1))
                return 0;
            // The low seven bits hold the count less one: 0x83 is a run of 4 pixels.
            const int count = (packet & 0x7F) + 1;
            // A packet that runs past the last pixel is a damaged file.
            if (count > total - filled)
                return 0;
            uint8_t* to = pixels.get() + filled * pixelBytes;
            // With the high bit set, one stored pixel is repeated count times. Otherwise count
            // separate pixels follow.
            if (packet & 0x80)
            {
                if (!CheckedRead(stream, to, pixelBytes))
                    return 0;
                for (int i = 1; i < count; ++i)
                    std::memcpy(to + i * pixelBytes, to, static_cast<size_t>(pixelBytes));
            }
            else if (!CheckedRead(stream, to, count * pixelBytes))
                return 0;
            filled += count;
        }
    }
    data = std::move(pixels);
    bitsPerPixel = bits;
    alphaBits = alpha;
    width = w;
    height = h;
    // Grey is decided by the type alone. A 32-bit colour file counts as having alpha even when its
    // header states 0 alpha bits.
    format = (type == 3 || type == 11) ? FORMAT_GREY : (bits == 32 ? FORMAT_COLOR_ALPHA : FORMAT_COLOR);
    loaded = 1;
    return 1;
}

int Image::ReadJpeg(const String& path, std::unique_ptr<uint8_t[]>& pixels, int& w, int& h)
{
    FILE* file = GameFiles::Open(path.CStr(), "rb");
    if (!file)
        return 0;
    // The length is needed for the size check in DecodeJpeg, and the file must be back at its
    // start before libjpeg reads it.
    std::fseek(file, 0, SEEK_END);
    const int64_t fileSize = std::ftell(file);
    std::fseek(file, 0, SEEK_SET);
    JpegJob job{};
    // ftell gives -1 on failure, so this test refuses that case as well as an empty file.
    const bool decoded = fileSize > 0 && DecodeJpeg(job, file, fileSize);
    // Reached after success and failure alike, since errors inside libjpeg come back as false and
    // do not jump past this frame.
    std::fclose(file);
    if (!decoded)
        return 0;
    // The decoder gives the top row first, and the image keeps the bottom row first.
    FlipRows(job.pixels.get(), job.width, job.height, 3);
    pixels = std::move(job.pixels);
    w = job.width;
    h = job.height;
    return 1;
}

int Image::ReadGif(const String& path, std::unique_ptr<uint8_t[]>& pixels, int& w, int& h)
{
    FileReadStream stream(path.CStr(), FileReadStream::DEFAULT_BUFFER_SIZE);
    if (!stream.IsOpen())
        return 0;
    GifReader reader(stream);
    // Decoded into locals, so the caller's picture and size are untouched when the file is
    // refused.
    std::unique_ptr<uint8_t[]> decoded;
    int decodedWidth = 0, decodedHeight = 0;
    if (!reader.Read(decoded, decodedWidth, decodedHeight))
        return 0;
    FlipRows(decoded.get(), decodedWidth, decodedHeight, 3);
    pixels = std::move(decoded);
    w = decodedWidth;
    h = decodedHeight;
    return 1;
}

// Tells whether the file has a plausible BMP header. The letters BM alone are not enough, as
// another kind of file could begin with them.
int Image::IsBmp(const String& path)
{
    FileReadStream stream(path.CStr(), FileReadStream::DEFAULT_BUFFER_SIZE);
    uint8_t header[30];
    // 26 bytes are the file header of 14 and the smallest info header of 12. Longer info headers
    // need the 4 further bytes read below.
    if (!stream.IsOpen() || !CheckedRead(stream, header, 26) || header[0] != 'B' || header[1] != 'M')
        return 0;
    const uint32_t infoSize =
        header[14] | (header[15] << 8) | (header[16] << 16) | (static_cast<uint32_t>(header[17]) << 24);
    int64_t w, h;
    int planes, bits;
    // The 12-byte info header stores width and height in 16 bits each. The longer ones use signed
    // 32-bit values, which moves the planes and the depth 4 bytes further on.
    if (infoSize == 12)
    {
        w = header[18] | (header[19] << 8);
        h = header[20] | (header[21] << 8);
        planes = header[22] | (header[23] << 8);
        bits = header[24] | (header[25] << 8);
    }
    else if (infoSize >= 40 && infoSize <= 124 && CheckedRead(stream, header + 26, 4))
    {
        w = static_cast<int32_t>(header[18] | (header[19] << 8) | (header[20] << 16) |
                                 (static_cast<uint32_t>(header[21]) << 24));
        h = static_cast<int32_t>(header[22] | (header[23] << 8) | (header[24] << 16) |
                                 (static_cast<uint32_t>(header[25]) << 24));
        planes = header[26] | (header[27] << 8);
        bits = header[28] | (header[29] << 8);
    }
    else
        return 0;
    const bool knownDepth = bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
    // A negative height is valid and marks a file stored top row first, so only 0 is refused. The
    // width has no such meaning and must be positive.
    return w > 0 && h != 0 && planes == 1 && knownDepth ? 1 : 0;
}

void Image::FlipRows(uint8_t* pixels, int w, int h, int bytesPerPixel)
{
    const size_t rowBytes = static_cast<size_t>(w) * static_cast<size_t>(bytesPerPixel);
    // Rows are swapped in place from both ends towards the middle. With 5 rows, 0 and 4 then 1 and
    // 3 change places, and row 2 stays.
    for (int top = 0, bottom = h - 1; top < bottom; ++top, --bottom)
    {
        uint8_t* a = pixels + static_cast<size_t>(top) * rowBytes;
        uint8_t* b = pixels + static_cast<size_t>(bottom) * rowBytes;
        for (size_t i = 0; i < rowBytes; ++i)
        {
            const uint8_t t = a[i];
            a[i] = b[i];
            b[i] = t;
        }
    }
}

// Both inputs must be 24-bit pictures of the same w and h. Gives null when the memory is not
// there.
std::unique_ptr<uint8_t[]> Image::MergeAlpha(const uint8_t* colour, const uint8_t* alpha, int w, int h)
{
    const size_t count = static_cast<size_t>(w) * static_cast<size_t>(h);
    std::unique_ptr<uint8_t[]> merged(new (std::nothrow) uint8_t[count * 4]);
    if (!merged)
        return nullptr;
    for (size_t p = 0; p < count; ++p)
    {
        merged[p * 4] = colour[p * 3];
        merged[p * 4 + 1] = colour[p * 3 + 1];
        merged[p * 4 + 2] = colour[p * 3 + 2];
        // Only the first byte of each alpha pixel is used. In a grey picture all three are equal.
        merged[p * 4 + 3] = alpha[p * 3];
    }
    return merged;
}

// Builds the companion's name without its extension, which is handed back separately:
// pics\rock.jpg gives pics\rock_A and .jpg. Only a backslash separates folders. When there is
// none, slash stays -1 and the folder part is empty.
String Image::AlphaCompanionName(const String& path, String& extension)
{
    int slash = -1;
    for (int i = 0; i < path.Length(); ++i)
        if (path[i] == '\\')
            slash = i;
    const String dir = path.Left(slash + 1);
    const String name = path.Middle(slash + 1, path.Length() - slash - 1);
    // Searched in the name only, so a dot in a folder does not count. The last dot wins: a.b.jpg
    // becomes a.b_A.
    int dot = -1;
    for (int i = 0; i < name.Length(); ++i)
        if (name[i] == '.')
            dot = i;
    if (dot < 0)
    {
        // Load takes an empty extension as the sign to try only the bare companion name.
        extension.Clear();
        return dir + name + "_A";
    }
    extension = name.Middle(dot, name.Length() - dot);
    return dir + name.Left(dot) + "_A";
}

int Image::Load(const String& path)
{
    Release();
    if (ReadTarga(path))
        return 1;
    // Turned away here, before the JPEG and GIF readers are tried.
    if (IsBmp(path))
        return 0;

    // The companion is looked for first in the picture's own format, then in the other.
    Reader own = ReadJpeg, other = ReadGif;
    const char* ownExtension = ".JPG";
    const char* otherExtension = ".GIF";
    if (!ReadJpeg(path, data, width, height))
    {
        if (!ReadGif(path, data, width, height))
            return 0;
        // The picture turned out to be a GIF, so the search order for the companion is swapped.
        own = ReadGif;
        other = ReadJpeg;
        ownExtension = ".GIF";
        otherExtension = ".JPG";
    }
    // The image is complete from here on. Whatever goes wrong with the companion, Load returns 1
    // and the picture stays 24-bit.
    bitsPerPixel = 24;
    format = FORMAT_COLOR;
    loaded = 1;

    String extension;
    const String base = AlphaCompanionName(path, extension);
    std::unique_ptr<uint8_t[]> alpha;
    int alphaWidth = 0, alphaHeight = 0;
    // For a JPEG named rock.jpg this tries rock_A.JPG, rock_A.GIF, then rock_A read as JPEG and as
    // GIF, and stops at the first that decodes.
    const bool found =
        (!extension.IsEmpty() && (own(base + ownExtension, alpha, alphaWidth, alphaHeight) ||
                                  other(base + otherExtension, alpha, alphaWidth, alphaHeight))) ||
        own(base, alpha, alphaWidth, alphaHeight) || other(base, alpha, alphaWidth, alphaHeight);
    // The sizes must match exactly, because MergeAlpha pairs the pixels by index.
    if (!found || alphaWidth != width || alphaHeight != height)
        return 1;
    std::unique_ptr<uint8_t[]> merged = MergeAlpha(data.get(), alpha.get(), width, height);
    if (!merged)
        return 1;
    // The merged buffer replaces the 24-bit one, so depth, alpha bits and format have to change
    // together with it.
    data = std::move(merged);
    bitsPerPixel = 32;
    alphaBits = 8;
    format = FORMAT_COLOR_ALPHA;
    return 1;
}
