#pragma once

#include "assets/PictureRef.h"
#include "core/Color.h"
#include "core/Rect.h"
#include "core/String.h"
#include "core/Vector2.h"

#include <cstdint>
#include <memory>

class Gf2D;
class PictureCache;
class RecordReader;
class Surface;

// A picture file shared through the cache, with its colour key and the part of the file to draw.
class SpritePicture
{
public:
    SpritePicture() = default;
    SpritePicture(const SpritePicture&) = delete;
    SpritePicture& operator=(const SpritePicture&) = delete;

    // Halves away from zero, as every sprite position is rounded to a pixel.
    static int32_t Round(float value);

    // 1 when a cache was set before (it stays), 0 for a null cache, else stores it and returns 1.
    int SetCache(PictureCache* pictureCache);
    // Names the picture file and takes it from the cache. Without a cache the picture only keeps the name
    // (the dump tool and the asset builder read sprites that way) and 0 is returned.
    int Open(const String& path);
    void Close();
    Surface* GetSurface() const { return ref ? ref->GetSurface() : nullptr; }

    // The size of the rectangle when there is one, else of the surface (0 without one).
    int32_t Width() const;
    int32_t Height() const;

    void Draw(Gf2D& display, const Vector2& position, int useAlpha, float alpha) const;
    // point is relative to the picture's top-left corner.
    int InBounds(const Vector2& point) const;
    // Mode 0: opaque, unkeyed pixels (bounds only for an unkeyed picture without a mask); 1: bounds; 2:
    // pixels that differ from the key.
    int HitTest(const Vector2& point, int mode) const;

    int ReadFromStream(RecordReader& reader);

    const String& Name() const { return name; }
    Color Key() const { return key; }
    int UseKey() const { return useKey; }
    const Rect* GetRect() const { return rect.get(); }
    void SetKey(Color keyColor, int keyed)
    {
        key = keyColor;
        useKey = keyed;
    }
    void SetRect(const Rect* part) { rect = part ? std::make_unique<Rect>(*part) : nullptr; }

private:
    String name;
    std::unique_ptr<PictureRef> ref;
    Color key;
    int useKey = 0;
    std::unique_ptr<Rect> rect;
    PictureCache* cache = nullptr;
};
