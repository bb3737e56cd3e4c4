#include "assets/SpritePicture.h"

#include "assets/RecordReader.h"
#include "core/Constants.h"
#include "graphics/Gf2D.h"
#include "graphics/Surface.h"

int32_t SpritePicture::Round(float value)
{
    // A position from a hostile file may be huge; no pixel lies this far out, and the cast stays defined.
    constexpr float LIMIT = 1.0e9f;
    if (!(value > -LIMIT))
        return static_cast<int32_t>(-LIMIT);
    if (!(value < LIMIT))
        return static_cast<int32_t>(LIMIT);
    return static_cast<int32_t>(value >= 0.0f ? value + 0.5f : value - 0.5f);
}

int SpritePicture::SetCache(PictureCache* pictureCache)
{
    if (cache != nullptr)
        return 1;
    if (pictureCache == nullptr)
        return 0;
    cache = pictureCache;
    return 1;
}

int SpritePicture::Open(const String& path)
{
    name = path;
    ref.reset();
    if (cache == nullptr)
        return 0;
    ref = std::make_unique<PictureRef>(cache);
    return ref->Acquire(path);
}

void SpritePicture::Close()
{
    ref.reset();
    key = COLOR_BLACK;
    useKey = 0;
    name.Clear();
    rect.reset();
}

int32_t SpritePicture::Width() const
{
    if (rect)
        return rect->Width();
    const Surface* surface = GetSurface();
    return surface != nullptr ? surface->Width() : 0;
}

int32_t SpritePicture::Height() const
{
    if (rect)
        return rect->Height();
    const Surface* surface = GetSurface();
    return surface != nullptr ? surface->Height() : 0;
}

void SpritePicture::Draw(Gf2D& display, const Vector2& position, int useAlpha, float alpha) const
{
    Surface* surface = GetSurface();
    if (surface == nullptr)
        return;
    const int32_t x = Round(position.x);
    const int32_t y = Round(position.y);
    if (rect)
        display.DrawSurfacePart(surface, rect->left, rect->top, rect->Width(), rect->Height(), x, y, useKey,
                                key, useAlpha, alpha);
    else
        display.DrawSurface(surface, x, y, useKey, key, useAlpha, alpha);
}

int SpritePicture::InBounds(const Vector2& point) const
{
    const int32_t x = Round(point.x);
    const int32_t y = Round(point.y);
    return x >= 0 && x < Width() && y >= 0 && y < Height();
}

int SpritePicture::HitTest(const Vector2& point, int mode) const
{
    if (mode < 0 || mode > 2 || !InBounds(point))
        return 0;
    if (mode == 1)
        return 1;
    const Surface* surface = GetSurface();
    const bool hasMask = surface != nullptr && surface->GetDDSurface().HasMask();
    if (mode == 0 && useKey == 0 && !hasMask)
        return 1;
    // A rectangle may reach past its picture (or the picture failed to load): such pixels are not there to
    // hit.
    const int32_t px = Round(point.x) + (rect ? rect->left : 0);
    const int32_t py = Round(point.y) + (rect ? rect->top : 0);
    if (surface == nullptr || px < 0 || px >= surface->Width() || py < 0 || py >= surface->Height())
        return 0;
    // Compared as drawing compares them, in RGB565, so a key with low bits set still matches its pixels.
    const bool keyPixel = surface->GetPixel(px, py).ToRGB565() == key.ToRGB565();
    if (mode == 2)
        return !keyPixel;
    // Mode 0 hits the pixels the picture draws: opaque in its mask, and not the key when it is keyed.
    if (hasMask && surface->GetDDSurface().GetAlpha(px, py) == 0)
        return 0;
    return useKey == 0 || !keyPixel;
}

int SpritePicture::ReadFromStream(RecordReader& reader)
{
    PictureCache* const keep = cache;
    Close();
    cache = keep;

    String path;
    if (!reader.ReadString(path))
        return 0;
    Open(path);
    uint32_t keyValue = 0;
    reader.ReadUInt(keyValue);
    key = Color::FromRGB(keyValue);
    reader.ReadInt(useKey);
    int32_t hasRect = 0;
    reader.ReadInt(hasRect);
    if (hasRect == 1)
    {
        rect = std::make_unique<Rect>();
        reader.ReadInt(rect->left);
        reader.ReadInt(rect->top);
        reader.ReadInt(rect->right);
        reader.ReadInt(rect->bottom);
        // Far beyond any picture; it keeps the rectangle's width and height arithmetic from overflowing.
        constexpr int32_t LIMIT = 1 << 24;
        for (const int32_t edge : {rect->left, rect->top, rect->right, rect->bottom})
            if (edge < -LIMIT || edge > LIMIT)
                return 0;
        // A part of negative size is damage: its bounds would turn inside out.
        if (rect->Width() < 0 || rect->Height() < 0)
            return 0;
    }
    return 1;
}
