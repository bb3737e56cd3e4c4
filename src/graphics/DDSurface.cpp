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

// The clipping rule of the plain, additive and tinted draws, after the cut to the source.
bool Place(const DDSurface& dest, const DDSurface& source, int sx, int sy, int w, int h, int dx, int dy,
           Block& block)
{
    if (!dest.Buffer() || !source.Buffer())
        return false;
    int64_t x = sx, y = sy, bw = w, bh = h, px = dx, py = dy;
    if (!CutToSource(x, y, bw, bh, px, py, source.Width(), source.Height(), false))
        return false;
    const int64_t destWidth = dest.Width(), destHeight = dest.Height();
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
    ownedMask = std::move(levels);
    mask = ownedMask.get();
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

const uint8_t* DDSurface::MaskRow(const DDSurface& source, int blockX, int blockY, int row, int blockWidth,
                                  uint8_t* reversed) const
{
    if (!source.maskMirrored)
        return source.mask + static_cast<size_t>(blockY + row) * source.width + blockX;
    // The scratch copy's column i shows the source column kept last minus i: its mask bytes are the borrowed
    // mask's row read backwards from where this surface's bookkeeping says the drawn rectangle ends.
    const uint8_t* last = source.mask + static_cast<size_t>(mirrorMaskY + row) * mirrorMaskStride +
                          mirrorMaskX + blockWidth - 1;
    for (int i = 0; i < blockWidth; ++i)
        reversed[i] = last[-i];
    return reversed;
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
    const uint32_t keyMatch = KeyMatch(useKey, key);
    const int level = BlitRows::LevelFromAlpha(alpha), scale = BlitRows::MaskScale(alpha);
    if (!source.hasMask && (level <= 0 || level >= 64))
        return 1;
    Locked<PixelBuffer> out(surface.get());
    Locked<const PixelBuffer> in(source.surface.get());
    std::unique_ptr<uint8_t[]> reversed(source.maskMirrored ? new (std::nothrow) uint8_t[b.w] : nullptr);
    if (!out || !in || (source.maskMirrored && !reversed))
        return 1;
    for (int r = 0; r < b.h; ++r)
    {
        uint16_t* d = out.Row(b.dy + r) + b.dx;
        const uint16_t* s = in.Row(b.sy + r) + b.sx;
        if (source.hasMask)
        {
            const uint8_t* m = MaskRow(source, b.sx, b.sy, r, b.w, reversed.get());
            if (additive)
                BlitRows::AddMasked(d, s, m, b.w, scale, keyMatch);
            else
                BlitRows::BlendMasked(d, s, m, b.w, scale, keyMatch);
        }
        else if (additive)
            BlitRows::Add(d, s, b.w, level, keyMatch);
        else if (level == 63)
            BlitRows::CopyKeyed(d, s, b.w, keyMatch);
        else
            BlitRows::Blend(d, s, b.w, level, keyMatch);
    }
    return 1;
}

int DDSurface::BlitTinted(const DDSurface& source, int sx, int sy, int w, int h, int dx, int dy, int,
                          Color key, Color tint)
{
    if (key == MAGENTA_KEY)
        return 0;
    Block b;
    if (!Place(*this, source, sx, sy, w, h, dx, dy, b))
        return 1;
    Locked<PixelBuffer> out(surface.get());
    Locked<const PixelBuffer> in(source.surface.get());
    std::unique_ptr<uint8_t[]> reversed(source.maskMirrored ? new (std::nothrow) uint8_t[b.w] : nullptr);
    if (!out || !in || (source.maskMirrored && !reversed))
        return 1;
    const uint16_t p = tint.ToRGB565();
    // The key applies whether or not the caller asked for it.
    const uint32_t keyMatch = key.ToRGB565();
    for (int r = 0; r < b.h; ++r)
    {
        uint16_t* d = out.Row(b.dy + r) + b.dx;
        const uint16_t* s = in.Row(b.sy + r) + b.sx;
        if (source.hasMask)
        {
            BlitRows::TintMasked(d, s, MaskRow(source, b.sx, b.sy, r, b.w, reversed.get()), b.w, p);
        }
        else
            BlitRows::Tint(d, s, b.w, p, keyMatch);
    }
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
    if (px > width || py > height || px + bw < 0 || py + bh < 0)
        return 1;
    // A cut at the destination's right edge takes columns from the left of the source, and the other way
    // round.
    const int64_t cutRight = px + bw > width ? px + bw - width : 0;
    const int64_t cutLeft = px < 0 ? -px : 0;
    const int64_t cutTop = py < 0 ? -py : 0;
    const int64_t cutBottom = py + bh > height ? py + bh - height : 0;
    const int64_t keptWidth = bw - cutLeft - cutRight, keptHeight = bh - cutTop - cutBottom;
    if (keptWidth <= 0 || keptHeight <= 0)
        return 1;

    // A tinted mirrored draw always goes through the scratch copy: the plain mirrored copy cannot tint.
    if (!useAlpha && !source.hasMask && !tintMirrored)
    {
        surface->CopyMirrored(static_cast<int>(px + cutLeft), static_cast<int>(py + cutTop), *source.surface,
                              static_cast<int>(x + cutRight), static_cast<int>(y + cutTop),
                              static_cast<int>(keptWidth), static_cast<int>(keptHeight), true,
                              key.ToRGB565());
        return 1;
    }

    DDSurface scratch;
    if (!scratch.Create(device, static_cast<int>(bw), static_cast<int>(bh)))
        return 1;
    scratch.surface->CopyMirrored(0, 0, *source.surface, static_cast<int>(x), static_cast<int>(y),
                                  static_cast<int>(bw), static_cast<int>(bh), false, 0);
    // The scratch copy reads the source's own mask through the bookkeeping below; it never owns it.
    scratch.mask = source.mask;
    scratch.hasMask = source.hasMask;
    scratch.maskMirrored = 1;
    mirrorMaskX = static_cast<int>(x + cutRight);
    mirrorMaskY = static_cast<int>(y + cutTop);
    mirrorMaskStride = source.width;

    const int ox = static_cast<int>(px), oy = static_cast<int>(py);
    const int sw = static_cast<int>(bw), sh = static_cast<int>(bh);
    if (additive == 1)
        BlitAdditive(scratch, 0, 0, sw, sh, ox, oy, useKey, key, useAlpha, alpha);
    else if (tintMirrored)
        BlitTinted(scratch, 0, 0, sw, sh, ox, oy, useKey, key, tintMirroredColor);
    else
        Blit(scratch, 0, 0, sw, sh, ox, oy, useKey, key, useAlpha, alpha);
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
    if (scaledWidth <= 0 || scaledHeight <= 0)
        return 1;

    DDSurface scratch;
    if (!scratch.Create(device, static_cast<int>(scaledWidth), static_cast<int>(scaledHeight)))
        return 1;
    scratch.surface->CopyStretched(0, 0, scratch.width, scratch.height, *source.surface, static_cast<int>(x),
                                   static_cast<int>(y), static_cast<int>(bw), static_cast<int>(bh));
    if (source.hasMask)
    {
        // The mask is resampled with the pixels, so every scaled pixel keeps the level of the pixel it shows.
        std::unique_ptr<uint8_t[]> levels(new (std::nothrow)
                                              uint8_t[static_cast<size_t>(scratch.width) * scratch.height]);
        if (!levels)
            return 1;
        for (int r = 0; r < scratch.height; ++r)
        {
            const uint8_t* from =
                source.mask +
                static_cast<size_t>(y + PixelBuffer::StretchIndex(r, scratch.height, static_cast<int>(bh))) *
                    source.width +
                x;
            uint8_t* to = levels.get() + static_cast<size_t>(r) * scratch.width;
            for (int i = 0; i < scratch.width; ++i)
                to[i] = from[PixelBuffer::StretchIndex(i, scratch.width, static_cast<int>(bw))];
        }
        scratch.SetMask(std::move(levels));
    }
    Blit(scratch, 0, 0, scratch.width, scratch.height, static_cast<int>(dx + left),
         static_cast<int>(dy + top), useKey, key, useAlpha, alpha);
    return 1;
}

int DDSurface::BlitRotated(const DDSurface& source, int sx, int sy, int w, int h, int dx, int dy, int,
                           Color key, int, float)
{
    if (!surface || !source.surface || w <= 0 || h <= 0)
        return 1;
    // The angle is worked out in double and kept in float, as the turning animation was tuned with.
    const double angle = rotationDegrees * 0.017453117;
    const float c = static_cast<float>(std::cos(angle));
    const float s = static_cast<float>(std::sin(angle));

    DDSurface scratch;
    if (!scratch.Create(device, w, h))
        return 1;
    scratch.Blit(source, sx, sy, w, h, 0, 0, 0, Color(), 0, 1.0f);
    scratch.Snapshot();
    const uint16_t* picture = scratch.snapshot.get();
    if (!picture)
        return 1;
    const int pitch = scratch.snapshotPitch;

    Locked<PixelBuffer> out(surface.get());
    if (!out)
        return 1;
    const int cx = static_cast<int>(w * 0.5), cy = static_cast<int>(h * 0.5);
    const uint32_t k = key.ToRGB565();
    // Only the part of the box inside this surface is visited.
    const int firstRow = dy < 0 ? -dy : 0, firstColumn = dx < 0 ? -dx : 0;
    const int64_t rowEnd = static_cast<int64_t>(height) - dy, columnEnd = static_cast<int64_t>(width) - dx;
    const int lastRow = static_cast<int>(rowEnd < h ? rowEnd : h);
    const int lastColumn = static_cast<int>(columnEnd < w ? columnEnd : w);
    for (int i = firstRow; i < lastRow; ++i)
    {
        const int di = i - cy;
        const int a = static_cast<int>(di * static_cast<double>(s) + cy);
        const int bOffset = static_cast<int>(di * static_cast<double>(c));
        uint16_t* row = out.Row(dy + i);
        for (int j = firstColumn; j < lastColumn; ++j)
        {
            const int dj = j - cx;
            const int xs = static_cast<int>(dj * static_cast<double>(s) + cx + bOffset);
            const int ys = static_cast<int>(a - dj * static_cast<double>(c));
            const bool inside = xs >= 0 && xs < w && ys >= 0 && ys < h;
            const uint32_t p = inside ? picture[static_cast<size_t>(ys) * pitch + xs] : k;
            row[dx + j] = static_cast<uint16_t>(p == k ? row[dx + j] : p);
        }
    }
    return 1;
}
