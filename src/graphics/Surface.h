#pragma once

#include "core/Color.h"
#include "core/String.h"
#include "graphics/DDSurface.h"
#include "graphics/GC.h"

#include <memory>

// A picture: its pixel store and, once CreateGC was called, the GC that draws onto it. Every picture of
// the game is one: the back buffer, each loaded picture file, the scratch pictures of fonts and scenes.
class Surface
{
public:
    Surface() = default;
    ~Surface() = default;
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;

    // A black picture on the program's drawing device; 0 when it cannot be made.
    int Create(int w, int h);
    // TGA, JPEG, GIF or BMP. Always 1: a file that cannot be read leaves an empty 0 x 0 picture, after
    // the BMP reader has logged it (and, for a missing file, shown "Some File are Missing").
    int LoadFromFile(const String& path);
    void Release();
    int CreateGC();
    void ReleaseGC();
    GC* GetGC() { return gc.get(); }
    const GC* GetGC() const { return gc.get(); }
    Color GetPixel(int x, int y) const { return pixels.GetPixel(x, y); }
    int Width() const { return width; }
    int Height() const { return height; }

    DDSurface& GetDDSurface() { return pixels; }
    const DDSurface& GetDDSurface() const { return pixels; }

private:
    DDSurface pixels;
    int width = 0;
    int height = 0;
    std::unique_ptr<GC> gc;
};
