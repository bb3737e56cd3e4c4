#include "graphics/DDSurface.h"

#include "core/FileReadStream.h"
#include "core/Log.h"
#include "core/PackedFileReadStream.h"
#include "core/StreamIO.h"
#include "graphics/BlitRows.h"
#include "graphics/Image.h"
#include "platform/MessageBox.h"

#include <cmath>
#include <cstring>
#include <new>

namespace
{
// Holds a buffer locked for one operation; Buffer is PixelBuffer or const PixelBuffer.
template <typename Buffer> class Locked
{
public:
    explicit Locked(Buffer* buffer) : owner(buffer), pixels(buffer ? buffer->Lock(pitch) : nullptr) {}
    ~Locked()
    {
        if (pixels)
            owner->Unlock();
    }
    Locked(const Locked&) = delete;
    Locked& operator=(const Locked&) = delete;

    auto Row(int y) const { return pixels + static_cast<size_t>(y) * pitch; }
    explicit operator bool() const { return pixels != nullptr; }

private:
    Buffer* owner;
    int pitch = 0;
    decltype(owner->Lock(pitch)) pixels;
};

// The part of a draw that lands: source top-left, destination top-left, size (both above 0).
struct Block
{
    int sx, sy, dx, dy, w, h;
};

// Cuts a source rectangle to the source surface. The destination moves by what is cut at the side of the
// source that lands at the destination's left (the source's right side when drawn mirrored) and at the top.
bool CutToSource(int64_t& sx, int64_t& sy, int64_t& w, int64_t& h, int64_t& dx, int64_t& dy, int sourceWidth,
                 int sourceHeight, bool mirrored)
{
    if (sx < 0)
    {
        w += sx;
        if (!mirrored)
            dx -= sx;
        sx = 0;
    }
    if (sx + w > sourceWidth)
    {
        if (mirrored)
            dx += sx + w - sourceWidth;
        w = sourceWidth - sx;
    }
    if (sy < 0)
    {
        h += sy;
        dy -= sy;
        sy = 0;
    }
    if (sy + h > sourceHeight)
        h = sourceHeight - sy;
    return w > 0 && h > 0;
}

// The clipping rule of the plain, additive and tinted draws: a source rectangle (x, y, bw, bh) that lies
// inside its source, drawn at (px, py) onto a destination of destWidth x destHeight.
bool Clip(int64_t x, int64_t y, int64_t bw, int64_t bh, int64_t px, int64_t py, int64_t destWidth,
          int64_t destHeight, Block& block)
{
    if (px > destWidth || py > destHeight || px + bw < 0 || py + bh < 0)
        return false;
    int64_t right = px + bw, bottom = py + bh, srcRight = x + bw, srcBottom = y + bh;
    if (right > destWidth)
    {
        srcRight -= right - destWidth;
        right = destWidth;
    }
    if (px < 0)
    {
        x -= px;
        px = 0;
    }
    if (bottom > destHeight)
    {
        srcBottom -= bottom - destHeight;
        bottom = destHeight;
    }
    if (py < 0)
    {
        y -= py;
        py = 0;
    }
    if (srcRight - x <= 0 || srcBottom - y <= 0)
        return false;
    block = {static_cast<int>(x),
             static_cast<int>(y),
             static_cast<int>(px),
             static_cast<int>(py),
             static_cast<int>(srcRight - x),
             static_cast<int>(srcBottom - y)};
    return true;
}

// The cut to the source, then the clipping rule.
bool Place(const DDSurface& dest, const DDSurface& source, int sx, int sy, int w, int h, int dx, int dy,
           Block& block)
{
    if (!dest.Buffer() || !source.Buffer())
        return false;
    int64_t x = sx, y = sy, bw = w, bh = h, px = dx, py = dy;
    return CutToSource(x, y, bw, bh, px, py, source.Width(), source.Height(), false) &&
           Clip(x, y, bw, bh, px, py, dest.Width(), dest.Height(), block);
}

uint32_t KeyMatch(int useKey, Color key)
{
    return useKey ? key.ToRGB565() : BlitRows::NO_KEY;
}

// The software path of the plain and additive draws: a masked source, or an alpha other than exactly 1.0.
bool NeedsBlend(const DDSurface& source, int& useAlpha, float& alpha)
{
    if (source.HasMask())
    {
        if (!useAlpha)
            alpha = 1.0f;
        useAlpha = 1;
    }
    return useAlpha && !(alpha == 1.0f && !source.HasMask());
}

uint16_t Rgb565(uint32_t r, uint32_t g, uint32_t b)
{
    return static_cast<uint16_t>(((r & 0xF8) << 8) | ((g & 0xFC) << 3) | (b >> 3));
}

uint32_t Little32(const uint8_t* p)
{
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

void CopyBlock(PixelBuffer& dest, const PixelBuffer& source, const Block& b, int useKey, Color key)
{
    if (useKey)
        dest.CopyKeyed(b.dx, b.dy, source, b.sx, b.sy, b.w, b.h, key.ToRGB565());
    else
        dest.Copy(b.dx, b.dy, source, b.sx, b.sy, b.w, b.h);
}

// What every row of one software draw does: the kernel and its arguments, chosen once per draw.
struct RowKernel
{
    enum Kind
    {
        NOTHING,
        COPY,
        BLEND,
        BLEND_MASKED,
        ADD,
        ADD_MASKED,
        TINT,
        TINT_MASKED,
    };
    Kind kind = NOTHING;
    uint32_t keyMatch = BlitRows::NO_KEY;
    int level = 0; // BLEND, ADD
    int scale = 0; // the masked kinds
    uint16_t tint = 0;

    // n pixels of a row from n source pixels and their mask bytes.
    void Draw(uint16_t* d, const uint16_t* s, const uint8_t* m, int n) const
    {
        switch (kind)
        {
        case NOTHING:
            break;
        case COPY:
            BlitRows::CopyKeyed(d, s, n, keyMatch);
            break;
        case BLEND:
            BlitRows::Blend(d, s, n, level, keyMatch);
            break;
        case BLEND_MASKED:
            BlitRows::BlendMasked(d, s, m, n, scale, keyMatch);
            break;
        case ADD:
            BlitRows::Add(d, s, n, level, keyMatch);
            break;
        case ADD_MASKED:
            BlitRows::AddMasked(d, s, m, n, scale, keyMatch);
            break;
        case TINT:
            BlitRows::Tint(d, s, n, tint, keyMatch);
            break;
        case TINT_MASKED:
            BlitRows::TintMasked(d, s, m, n, tint);
            break;
        }
    }
};

// The rows of a plain or additive draw: a copy unless NeedsBlend, then the blend of the mask or the alpha.
RowKernel BlendKernel(const DDSurface& source, int useKey, Color key, int useAlpha, float alpha,
                      bool additive)
{
    RowKernel k;
    k.keyMatch = KeyMatch(useKey, key);
    if (!NeedsBlend(source, useAlpha, alpha))
    {
        k.kind = RowKernel::COPY;
        return k;
    }
    k.level = BlitRows::LevelFromAlpha(alpha);
    k.scale = BlitRows::MaskScale(alpha);
    if (source.HasMask())
        k.kind = additive ? RowKernel::ADD_MASKED : RowKernel::BLEND_MASKED;
    else if (k.level <= 0 || k.level >= 64)
        k.kind = RowKernel::NOTHING;
    else if (additive)
        k.kind = RowKernel::ADD;
    else
        k.kind = k.level == 63 ? RowKernel::COPY : RowKernel::BLEND;
    return k;
}

// The rows of a tinted draw: drawn where the mask is above 20, or else where the source is not the key (asked
// for or not).
RowKernel TintKernel(const DDSurface& source, Color key, Color tint)
{
    RowKernel k;
    k.kind = source.HasMask() ? RowKernel::TINT_MASKED : RowKernel::TINT;
    k.keyMatch = key.ToRGB565();
    k.tint = tint.ToRGB565();
    return k;
}

// Source rows that are not read in place (mirrored, stretched) are gathered a piece at a time into buffers on
// the stack, so no draw needs a scratch picture.
constexpr int PIECE = 256;

// Draws a block of w x h pixels at (dx, dy) of `out`: fetch(row, first, count, pixels, levels, s, m) points s
// and m at the source pixels and mask bytes (null without a mask) of `count` pixels of block row `row` from
// block column `first`, in place or gathered into pixels and levels.
template <typename Fetch>
void DrawBlock(const Locked<PixelBuffer>& out, int dx, int dy, int w, int h, const RowKernel& kernel,
               Fetch fetch)
{
    uint16_t pixels[PIECE];
    uint8_t levels[PIECE];
    for (int r = 0; r < h; ++r)
        for (int first = 0; first < w; first += PIECE)
        {
            const int count = w - first < PIECE ? w - first : PIECE;
            const uint16_t* s = nullptr;
            const uint8_t* m = nullptr;
            fetch(r, first, count, pixels, levels, s, m);
            kernel.Draw(out.Row(dy + r) + dx + first, s, m, count);
        }
}

// The rows of a block whose source rows are read in place.
void DrawInPlace(DDSurface& dest, const DDSurface& source, const Block& b, const RowKernel& kernel)
{
    Locked<PixelBuffer> out(dest.Buffer());
    Locked<const PixelBuffer> in(source.Buffer());
    if (!out || !in || kernel.kind == RowKernel::NOTHING)
        return;
    const uint8_t* mask = source.Mask();
    DrawBlock(out, b.dx, b.dy, b.w, b.h, kernel,
              [&](int r, int first, int, uint16_t*, uint8_t*, const uint16_t*& s, const uint8_t*& m)
              {
                  s = in.Row(b.sy + r) + b.sx + first;
                  m = mask ? mask + static_cast<size_t>(b.sy + r) * source.Width() + b.sx + first : nullptr;
              });
}

// The source index of each destination pixel of a run of n showing m source pixels, from pixel `first` on,
// stepped without a division per pixel: (2 i + 1) m / (2 n) for pixel i, as PixelBuffer::StretchIndex.
class StretchSteps
{
public:
    StretchSteps(int first, int n, int m)
        : denominator(2 * static_cast<int64_t>(n)), step(2 * static_cast<int64_t>(m) / denominator),
          stepRest(2 * static_cast<int64_t>(m) % denominator),
          index(static_cast<int64_t>(2 * static_cast<int64_t>(first) + 1) * m / denominator),
          rest(static_cast<int64_t>(2 * static_cast<int64_t>(first) + 1) * m % denominator)
    {
    }
    int Index() const { return static_cast<int>(index); }
    void Next()
    {
        index += step;
        rest += stepRest;
        if (rest >= denominator)
        {
            rest -= denominator;
            ++index;
        }
    }

private:
    int64_t denominator, step, stepRest, index, rest;
};
} // namespace

int DDSurface::Create(DrawDevice* onDevice, int w, int h)
{
    device = onDevice;
    width = w;
    height = h;
    snapshot.reset();
    snapshotPitch = 0;
    SetMask(nullptr);
    surface = onDevice ? onDevice->CreateSurface(w, h) : nullptr;
    return surface ? 1 : 0;
}

void DDSurface::Adopt(DrawDevice* onDevice, std::unique_ptr<PixelBuffer> buffer)
{
    Release();
    device = onDevice;
    surface = std::move(buffer);
    width = surface ? surface->Width() : 0;
    height = surface ? surface->Height() : 0;
}

void DDSurface::Release()
{
    surface.reset();
    snapshot.reset();
    snapshotPitch = 0;
    SetMask(nullptr);
    width = 0;
    height = 0;
}

void DDSurface::SetMask(std::unique_ptr<uint8_t[]> levels)
{
    mask = std::move(levels);
    hasMask = mask ? 1 : 0;
}

void DDSurface::Snapshot()
{
    snapshot.reset();
    snapshotPitch = 0;
    Locked<const PixelBuffer> pixels(surface.get());
    if (!pixels)
        return;
    const int pitch = surface->Pitch();
    const size_t words = static_cast<size_t>(pitch) * static_cast<size_t>(height);
    snapshot.reset(new (std::nothrow) uint16_t[words]);
    if (!snapshot)
        return;
    std::memcpy(snapshot.get(), pixels.Row(0), words * sizeof(uint16_t));
    snapshotPitch = pitch;
}

int DDSurface::LoadFromImage(DrawDevice* onDevice, const String& path)
{
    Image image;
    if (!image.Load(path))
        return 0;
    Create(onDevice, image.width, image.height);
    Locked<PixelBuffer> out(surface.get());
    if (!out)
        return 1;
    const bool grey = image.format == Image::FORMAT_GREY;
    const int pixelBytes = image.bitsPerPixel / 8;
    // 32-bit pixels carry alpha, and so do 16-bit grey ones (grey, then alpha).
    std::unique_ptr<uint8_t[]> levels;
    if (image.alphaBits > 0 && (image.bitsPerPixel == 32 || (image.bitsPerPixel == 16 && grey)))
        levels.reset(new (std::nothrow) uint8_t[static_cast<size_t>(width) * height]);
    for (int y = 0; y < height; ++y)
    {
        // The image keeps its bottom row first.
        const uint8_t* from = image.data.get() + static_cast<size_t>(height - 1 - y) * width * pixelBytes;
        uint16_t* to = out.Row(y);
        uint8_t* level = levels ? levels.get() + static_cast<size_t>(y) * width : nullptr;
        if (pixelBytes >= 3)
            for (int x = 0; x < width; ++x, from += pixelBytes)
                to[x] = Rgb565(from[2], from[1], from[0]);
        else if (pixelBytes == 2 && grey)
            for (int x = 0; x < width; ++x, from += 2)
                to[x] = Rgb565(from[0], from[0], from[0]);
        else if (pixelBytes == 2)
            for (int x = 0; x < width; ++x, from += 2)
            {
                // 1555: the attribute bit is dropped and green widened to six bits.
                const uint32_t v = from[0] | (from[1] << 8);
                const uint32_t green = (v >> 5) & 31;
                to[x] = static_cast<uint16_t>((((v >> 10) & 31) << 11) |
                                              (((green << 1) | (green >> 4)) << 5) | (v & 31));
            }
        else
            for (int x = 0; x < width; ++x)
                to[x] = Rgb565(from[x], from[x], from[x]);
        if (level)
        {
            const uint8_t* alpha =
                image.data.get() + static_cast<size_t>(height - 1 - y) * width * pixelBytes + pixelBytes - 1;
            for (int x = 0; x < width; ++x)
                level[x] = alpha[static_cast<size_t>(x) * pixelBytes] >> 2;
        }
    }
    SetMask(std::move(levels));
    return 1;
}

int DDSurface::LoadFromBmp(DrawDevice* onDevice, const String& path)
{
    Release();
    const String failure = String("Error : Create Bitmap failed at Surface::LoadFromBmp(") + path + ")";
    PackedFileReadStream packed(path.CStr());
    FileReadStream plain;
    FileReadStream* stream = &packed;
    if (!packed.IsOpen())
    {
        plain.Open(path.CStr(), FileReadStream::DEFAULT_BUFFER_SIZE);
        stream = &plain;
    }
    if (!stream->IsOpen())
    {
        WriteLog(failure);
        MessageBox::Show("Some File are Missing", "");
        return 0;
    }

    uint8_t fileHeader[14] = {}, info[40] = {};
    const bool headers = CheckedRead(*stream, fileHeader, 14) && CheckedRead(*stream, info, 40);
    const int64_t offset = Little32(fileHeader + 10);
    const int64_t w = static_cast<int32_t>(Little32(info + 4)), h = static_cast<int32_t>(Little32(info + 8));
    const int bits = info[14] | (info[15] << 8);
    const uint32_t compression = Little32(info + 16);
    const int64_t rows = h < 0 ? -h : h;
    const int64_t rowBytes = ((bits / 8) * w + 3) / 4 * 4;
    // Only plain 16-, 24- and 32-bit files, whose pixels lie inside the file.
    const bool valid =
        headers && fileHeader[0] == 'B' && fileHeader[1] == 'M' && Little32(fileHeader + 6) == 0 &&
        Little32(info) >= 40 && w > 0 && w <= PixelBuffer::MAX_SIDE && rows > 0 &&
        rows <= PixelBuffer::MAX_SIDE && (bits == 16 || bits == 24 || bits == 32) &&
        (compression == 0 || compression == 3) && offset >= 54 && offset <= stream->Length() &&
        rowBytes * rows <= stream->Length() - offset && stream->SeekSet(static_cast<int>(offset));
    if (!valid)
    {
        WriteLog(failure);
        return 0;
    }
    const size_t bytes = static_cast<size_t>(rowBytes * rows);
    std::unique_ptr<uint8_t[]> file(new (std::nothrow) uint8_t[bytes]);
    if (!file)
    {
        WriteLog(failure);
        MessageBox::Show("Some File are Missing", "");
        return 0;
    }
    if (!CheckedRead(*stream, file.get(), static_cast<int>(bytes)))
    {
        WriteLog(failure);
        return 0;
    }
    stream->Close();

    Create(onDevice, static_cast<int>(w), static_cast<int>(rows));
    Locked<PixelBuffer> out(surface.get());
    if (!out)
        return 1;
    const int pixelBytes = bits / 8;
    for (int r = 0; r < height; ++r)
    {
        // Files keep the bottom row first unless the height is negative.
        const uint8_t* from = file.get() + static_cast<size_t>(r) * static_cast<size_t>(rowBytes);
        uint16_t* to = out.Row(h < 0 ? r : height - 1 - r);
        if (bits == 16)
            for (int x = 0; x < width; ++x)
                to[x] = static_cast<uint16_t>(from[2 * x] | (from[2 * x + 1] << 8));
        else
            for (int x = 0; x < width; ++x, from += pixelBytes)
                to[x] = Rgb565(from[2], from[1], from[0]);
    }
    return 1;
}

Color DDSurface::GetPixel(int x, int y) const
{
    Locked<const PixelBuffer> pixels(surface.get());
    if (!pixels || x < 0 || y < 0 || x >= width || y >= height)
        return Color();
    return Color::FromRGB565(pixels.Row(y)[x]);
}

void DDSurface::SetPixel(int x, int y, Color color)
{
    Locked<PixelBuffer> pixels(surface.get());
    if (!pixels || x < 0 || y < 0 || x >= width || y >= height)
        return;
    pixels.Row(y)[x] = color.ToRGB565();
}

int DDSurface::GetAlpha(int x, int y) const
{
    if (!hasMask || x < 0 || y < 0 || x >= width || y >= height)
        return 0;
    return mask[static_cast<size_t>(y) * width + x];
}

void DDSurface::FillRect(int left, int top, int right, int bottom, Color color)
{
    const int l = left < 0 ? 0 : left, t = top < 0 ? 0 : top;
    const int r = right > width ? width : right, b = bottom > height ? height : bottom;
    if (surface && l < r && t < b)
        surface->Fill(l, t, r - l, b - t, color.ToRGB565());
}

void DDSurface::Clear(Color color)
{
    FillRect(0, 0, width, height, color);
}

int DDSurface::Blit(const DDSurface& source, int sx, int sy, int w, int h, int dx, int dy, int useKey,
                    Color key, int useAlpha, float alpha)
{
    return BlitBlended(source, sx, sy, w, h, dx, dy, useKey, key, useAlpha, alpha, false);
}

int DDSurface::BlitAdditive(const DDSurface& source, int sx, int sy, int w, int h, int dx, int dy, int useKey,
                            Color key, int useAlpha, float alpha)
{
    return BlitBlended(source, sx, sy, w, h, dx, dy, useKey, key, useAlpha, alpha, true);
}

int DDSurface::BlitBlended(const DDSurface& source, int sx, int sy, int w, int h, int dx, int dy, int useKey,
                           Color key, int useAlpha, float alpha, bool additive)
{
    if (key == MAGENTA_KEY)
        return 0;
    Block b;
    if (!Place(*this, source, sx, sy, w, h, dx, dy, b))
        return 1;
    if (!NeedsBlend(source, useAlpha, alpha))
    {
        CopyBlock(*surface, *source.surface, b, useKey, key);
        return 1;
    }
    DrawInPlace(*this, source, b, BlendKernel(source, useKey, key, useAlpha, alpha, additive));
    return 1;
}

int DDSurface::BlitTinted(const DDSurface& source, int sx, int sy, int w, int h, int dx, int dy, int,
                          Color key, Color tint)
{
    if (key == MAGENTA_KEY)
        return 0;
    Block b;
    if (Place(*this, source, sx, sy, w, h, dx, dy, b))
        DrawInPlace(*this, source, b, TintKernel(source, key, tint));
    return 1;
}

int DDSurface::BlitMirrored(const DDSurface& source, int sx, int sy, int w, int h, int dx, int dy, int useKey,
                            Color key, int useAlpha, float alpha, int additive)
{
    if (key == MAGENTA_KEY)
        return 0;
    if (!surface || !source.surface)
        return 1;
    int64_t x = sx, y = sy, bw = w, bh = h, px = dx, py = dy;
    if (!CutToSource(x, y, bw, bh, px, py, source.width, source.height, true))
        return 1;
    // The mirrored rectangle is clipped as a picture of bw x bh of its own: block column i shows source
    // column x + bw - 1 - (b.sx + i), so a cut at the destination's right edge takes columns from the left of
    // the source, and the other way round.
    Block b;
    if (!Clip(0, 0, bw, bh, px, py, width, height, b))
        return 1;
    const int lastColumn = static_cast<int>(x + bw - 1) - b.sx, top = static_cast<int>(y) + b.sy;

    // A tinted mirrored draw always blends in software: the plain mirrored copy cannot tint.
    if (!useAlpha && !source.hasMask && !tintMirrored)
    {
        surface->CopyMirrored(b.dx, b.dy, *source.surface, lastColumn - b.w + 1, top, b.w, b.h, true,
                              key.ToRGB565());
        return 1;
    }
    if (&source == this)
    {
        // The source must not change under its own draw: draw from a copy of it.
        DDSurface copy;
        if (copy.CopyOf(source))
            BlitMirrored(copy, sx, sy, w, h, dx, dy, useKey, key, useAlpha, alpha, additive);
        return 1;
    }
    const RowKernel kernel = additive == 1  ? BlendKernel(source, useKey, key, useAlpha, alpha, true)
                             : tintMirrored ? TintKernel(source, key, tintMirroredColor)
                                            : BlendKernel(source, useKey, key, useAlpha, alpha, false);
    Locked<PixelBuffer> out(surface.get());
    Locked<const PixelBuffer> in(source.surface.get());
    if (!out || !in || kernel.kind == RowKernel::NOTHING)
        return 1;
    DrawBlock(out, b.dx, b.dy, b.w, b.h, kernel,
              [&](int r, int first, int count, uint16_t* pixels, uint8_t* levels, const uint16_t*& s,
                  const uint8_t*& m)
              {
                  // Block columns first .. first + count - 1 show source columns lastColumn - first down to
                  // lastColumn - first - count + 1.
                  const int from = lastColumn - first - count + 1;
                  BlitRows::Reverse(pixels, in.Row(top + r) + from, count);
                  s = pixels;
                  if (!source.hasMask)
                      return;
                  BlitRows::Reverse(
                      levels, source.Mask() + static_cast<size_t>(top + r) * source.width + from, count);
                  m = levels;
              });
    return 1;
}

int DDSurface::BlitScaled(const DDSurface& source, int sx, int sy, int w, int h, int dx, int dy, int newWidth,
                          int newHeight, int useKey, Color key, int useAlpha, float alpha)
{
    if (key == MAGENTA_KEY)
        return 0;
    if (!surface || !source.surface || w <= 0 || h <= 0 || newWidth <= 0 || newHeight <= 0)
        return 1;
    // A source rectangle reaching outside the source keeps its scale: the part of the new size that shows
    // the cut-off source is cut off too.
    int64_t x = sx, y = sy, bw = w, bh = h, px = 0, py = 0;
    if (!CutToSource(x, y, bw, bh, px, py, source.width, source.height, false))
        return 1;
    const int64_t left = px * newWidth / w, top = py * newHeight / h;
    const int64_t scaledWidth = (px + bw) * newWidth / w - left,
                  scaledHeight = (py + bh) * newHeight / h - top;
    // The scaled picture is drawn as a picture of its own would be, and none may be larger than this.
    if (scaledWidth <= 0 || scaledHeight <= 0 || scaledWidth > PixelBuffer::MAX_SIDE ||
        scaledHeight > PixelBuffer::MAX_SIDE)
        return 1;
    Block b;
    if (!Clip(0, 0, scaledWidth, scaledHeight, dx + left, dy + top, width, height, b))
        return 1;
    if (&source == this)
    {
        DDSurface copy;
        if (copy.CopyOf(source))
            BlitScaled(copy, sx, sy, w, h, dx, dy, newWidth, newHeight, useKey, key, useAlpha, alpha);
        return 1;
    }
    // Every scaled pixel shows the source pixel under its centre, with that pixel's mask level.
    const int sw = static_cast<int>(scaledWidth), sh = static_cast<int>(scaledHeight);
    const int columns = static_cast<int>(bw), rows = static_cast<int>(bh);
    const RowKernel kernel = BlendKernel(source, useKey, key, useAlpha, alpha, false);
    Locked<PixelBuffer> out(surface.get());
    Locked<const PixelBuffer> in(source.surface.get());
    if (!out || !in || kernel.kind == RowKernel::NOTHING)
        return 1;
    // The source columns of the piece last gathered: a block one piece wide works them out once.
    int pieceColumns[PIECE];
    int piece = -1;
    DrawBlock(out, b.dx, b.dy, b.w, b.h, kernel,
              [&](int r, int first, int count, uint16_t* pixels, uint8_t* levels, const uint16_t*& s,
                  const uint8_t*& m)
              {
                  if (first != piece)
                  {
                      StretchSteps column(b.sx + first, sw, columns);
                      for (int i = 0; i < count; ++i, column.Next())
                          pieceColumns[i] = column.Index();
                      piece = first;
                  }
                  const int row = static_cast<int>(y) + PixelBuffer::StretchIndex(b.sy + r, sh, rows);
                  BlitRows::Gather(pixels, in.Row(row) + x, pieceColumns, count);
                  s = pixels;
                  if (!source.hasMask)
                      return;
                  BlitRows::Gather(levels, source.Mask() + static_cast<size_t>(row) * source.width + x,
                                   pieceColumns, count);
                  m = levels;
              });
    return 1;
}

int DDSurface::BlitRotated(const DDSurface& source, int sx, int sy, int w, int h, int dx, int dy, int,
                           Color key, int, float)
{
    if (!surface || !source.surface || w <= 0 || h <= 0 || w > PixelBuffer::MAX_SIDE ||
        h > PixelBuffer::MAX_SIDE)
        return 1;
    // The angle is worked out in double and kept in float, as the turning animation was tuned with.
    const double angle = rotationDegrees * 0.017453117;
    const float c = static_cast<float>(std::cos(angle));
    const float s = static_cast<float>(std::sin(angle));

    // The picture turned is the source rectangle drawn plainly into a black box (masked pixels blended over
    // the black), in memory this surface keeps for its rotated draws.
    const size_t words = static_cast<size_t>(w) * static_cast<size_t>(h);
    if (turnBoxWords < words)
    {
        turnBox.reset(new (std::nothrow) uint16_t[words]);
        turnBoxWords = turnBox ? words : 0;
    }
    Locked<PixelBuffer> out(surface.get());
    Locked<const PixelBuffer> in(source.surface.get());
    if (!turnBox || !out || !in)
        return 1;
    uint16_t* const picture = turnBox.get();
    std::memset(picture, 0, words * sizeof(uint16_t));
    int64_t x = sx, y = sy, bw = w, bh = h, px = 0, py = 0;
    Block b;
    if (CutToSource(x, y, bw, bh, px, py, source.width, source.height, false) &&
        Clip(x, y, bw, bh, px, py, w, h, b))
    {
        const RowKernel kernel = BlendKernel(source, 0, Color(), 0, 1.0f, false);
        for (int r = 0; r < b.h; ++r)
            kernel.Draw(picture + static_cast<size_t>(b.dy + r) * w + b.dx, in.Row(b.sy + r) + b.sx,
                        source.Mask() ? source.Mask() + static_cast<size_t>(b.sy + r) * source.width + b.sx
                                      : nullptr,
                        b.w);
    }

    const int cx = static_cast<int>(w * 0.5), cy = static_cast<int>(h * 0.5);
    const uint32_t k = key.ToRGB565();
    // Only the part of the box inside this surface is visited.
    const int firstRow = dy < 0 ? -dy : 0, firstColumn = dx < 0 ? -dx : 0;
    const int64_t rowEnd = static_cast<int64_t>(height) - dy, columnEnd = static_cast<int64_t>(width) - dx;
    const int lastRow = static_cast<int>(rowEnd < h ? rowEnd : h);
    const int lastColumn = static_cast<int>(columnEnd < w ? columnEnd : w);
    // Per column, the parts of the box position that do not change down the column: the same double values
    // the whole sums start from, so every pixel lands exactly where the sums put it.
    double across[PIECE], down[PIECE];
    for (int first = firstColumn; first < lastColumn; first += PIECE)
    {
        const int count = lastColumn - first < PIECE ? lastColumn - first : PIECE;
        for (int j = 0; j < count; ++j)
        {
            const int dj = first + j - cx;
            across[j] = dj * static_cast<double>(s) + cx;
            down[j] = dj * static_cast<double>(c);
        }
        for (int i = firstRow; i < lastRow; ++i)
        {
            const int di = i - cy;
            const int a = static_cast<int>(di * static_cast<double>(s) + cy);
            const int bOffset = static_cast<int>(di * static_cast<double>(c));
            uint16_t* row = out.Row(dy + i) + dx + first;
            for (int j = 0; j < count; ++j)
            {
                const int xs = static_cast<int>(across[j] + bOffset);
                const int ys = static_cast<int>(a - down[j]);
                // Branch-free: where the box pixel lands is random to the branch predictor.
                const bool inside = (xs >= 0) & (xs < w) & (ys >= 0) & (ys < h);
                const uint32_t p = inside ? picture[inside ? static_cast<size_t>(ys) * w + xs : 0] : k;
                row[j] = static_cast<uint16_t>(p == k ? row[j] : p);
            }
        }
    }
    return 1;
}

int DDSurface::CopyOf(const DDSurface& other)
{
    if (!Create(other.device, other.width, other.height))
        return 0;
    Locked<PixelBuffer> out(surface.get());
    Locked<const PixelBuffer> in(other.surface.get());
    if (!out || !in)
        return 0;
    for (int r = 0; r < height; ++r)
        std::memcpy(out.Row(r), in.Row(r), sizeof(uint16_t) * static_cast<size_t>(width));
    if (other.hasMask)
    {
        const size_t bytes = static_cast<size_t>(width) * static_cast<size_t>(height);
        std::unique_ptr<uint8_t[]> levels(new (std::nothrow) uint8_t[bytes]);
        if (!levels)
            return 0;
        std::memcpy(levels.get(), other.Mask(), bytes);
        SetMask(std::move(levels));
    }
    return 1;
}
