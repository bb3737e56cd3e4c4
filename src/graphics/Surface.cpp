/*
 * Keeps a pixel store, its size and an optional GC together. Creating or loading starts with
 * Release, which drops the GC too, so CreateGC has to be called afterwards.
 */
#include "graphics/Surface.h"

#include "core/Log.h"

#include <new>

int Surface::Create(int w, int h)
{
    Release();
    const int created = pixels.Create(DrawDevice::Get(), w, h);
    width = w;
    height = h;
    return created;
}

int Surface::LoadFromFile(const String& path)
{
    Release();
    if (!pixels.LoadFromImage(DrawDevice::Get(), path))
        pixels.LoadFromBmp(DrawDevice::Get(), path);
    width = pixels.Width();
    height = pixels.Height();
    return 1;
}

void Surface::Release()
{
    // The GC was handed this surface by Select, so it goes before the pixels.
    ReleaseGC();
    pixels.Release();
    width = 0;
    height = 0;
}

int Surface::CreateGC()
{
    ReleaseGC();
    gc.reset(new (std::nothrow) GC());
    if (!gc)
    {
        WriteLog("Error : Create GC failed in Surface::CreateGC");
        return 0;
    }
    gc->Select(this);
    return 1;
}

void Surface::ReleaseGC()
{
    gc.reset();
}
