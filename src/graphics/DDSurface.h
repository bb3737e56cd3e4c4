#pragma once

#include "core/Color.h"
#include "core/String.h"
#include "graphics/DrawDevice.h"
#include "graphics/PixelBuffer.h"

#include <cstdint>
#include <memory>

// The one key colour no draw accepts (the rotated draw excepted): a draw asked to key it out draws nothing.
constexpr Color MAGENTA_KEY(255, 0, 255);

// The pixel store of a picture: an RGB565 buffer made by the drawing device, an optional alpha mask of
// levels 0..63 (width x height bytes, no padding), and every pixel and drawing operation. Drawing
// operations draw the source onto this surface. A surface without a buffer draws nothing and nothing is
// drawn onto it.
class DDSurface
{
public:
    DDSurface() = default;
    ~DDSurface() = default;
    DDSurface(const DDSurface&) = delete;
    DDSurface& operator=(const DDSurface&) = delete;

    // Makes a black buffer of the size on the device; 0 when it cannot (no device, size refused), the
    // surface then has no buffer.
    int Create(DrawDevice* onDevice, int w, int h);
    // Frees buffer, mask and snapshot; the size becomes 0 x 0.
    void Release();
    // A private copy of the pixels, pitch x height words.
    void Snapshot();
    // Decodes a TGA, JPEG or GIF picture (with its alpha companion); 0 when the decoders decline the file.
    int LoadFromImage(DrawDevice* onDevice, const String& path);
    // Reads a Windows BMP file, plain or packed; 0 when it cannot be read.
    int LoadFromBmp(DrawDevice* onDevice, const String& path);

    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color color);
    // The mask level at (x, y); 0 without a mask or outside the surface.
    int GetAlpha(int x, int y) const;
    // right and bottom exclusive; the part inside the surface is filled.
    void FillRect(int left, int top, int right, int bottom, Color color);
    void Clear(Color color);
    // Gives the surface a mask of width x height levels (null removes it).
    void SetMask(std::unique_ptr<uint8_t[]> levels);

    // The drawing modes. The source rectangle (sx, sy, w, h) lands with its top-left at (dx, dy); the part
    // of it outside the source is cut off first (moving the destination by what is cut at the left or top),
    // then the block is clipped to this surface. Each returns 0 only for MAGENTA_KEY.
    int Blit(const DDSurface& source, int sx, int sy, int w, int h, int dx, int dy, int useKey, Color key,
             int useAlpha, float alpha);
    int BlitAdditive(const DDSurface& source, int sx, int sy, int w, int h, int dx, int dy, int useKey,
                     Color key, int useAlpha, float alpha);
    int BlitTinted(const DDSurface& source, int sx, int sy, int w, int h, int dx, int dy, int useKey,
                   Color key, Color tint);
    int BlitMirrored(const DDSurface& source, int sx, int sy, int w, int h, int dx, int dy, int useKey,
                     Color key, int useAlpha, float alpha, int additive);
    int BlitScaled(const DDSurface& source, int sx, int sy, int w, int h, int dx, int dy, int newWidth,
                   int newHeight, int useKey, Color key, int useAlpha, float alpha);
    int BlitRotated(const DDSurface& source, int sx, int sy, int w, int h, int dx, int dy, int useKey,
                    Color key, int useAlpha, float alpha);

    // Takes a buffer made elsewhere by the device (the screen buffers).
    void Adopt(DrawDevice* onDevice, std::unique_ptr<PixelBuffer> buffer);

    int Width() const { return width; }
    int Height() const { return height; }
    int HasMask() const { return hasMask; }
    // The mask levels, width x height bytes; null without a mask.
    const uint8_t* Mask() const { return mask.get(); }
    DrawDevice* Device() const { return device; }
    PixelBuffer* Buffer() { return surface.get(); }
    const PixelBuffer* Buffer() const { return surface.get(); }
    const uint16_t* SnapshotPixels() const { return snapshot.get(); }
    int SnapshotPitch() const { return snapshotPitch; }

    // Set by the GC around a tinted mirrored draw onto this surface.
    int tintMirrored = 0;
    int tintMirroredActive = 0;
    Color tintMirroredColor;
    // Set by callers around a rotated draw; the rotated draw onto this surface turns by rotationDegrees.
    int rotateEnabled = 0;
    int rotationDegrees = 90;

private:
    DrawDevice* device = nullptr;
    std::unique_ptr<PixelBuffer> surface;
    std::unique_ptr<uint16_t[]> snapshot;
    std::unique_ptr<uint8_t[]> mask;
    int hasMask = 0;
    int width = 0;
    int height = 0;
    int snapshotPitch = 0;
    // The picture a rotated draw onto this surface turns, kept so that turning a block allocates nothing.
    std::unique_ptr<uint16_t[]> turnBox;
    size_t turnBoxWords = 0;

    int BlitBlended(const DDSurface& source, int sx, int sy, int w, int h, int dx, int dy, int useKey,
                    Color key, int useAlpha, float alpha, bool additive);
    // Makes this surface a copy of `other`, pixels and mask: the source of a draw onto itself that must not
    // change under it. 0 when it cannot.
    int CopyOf(const DDSurface& other);
};
