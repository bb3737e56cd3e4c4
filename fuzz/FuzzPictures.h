#pragma once

#include "FuzzCheck.h"

#include "graphics/DDSurface.h"
#include "graphics/DrawDevice.h"
#include "graphics/PixelBuffer.h"
#include "platform/MessageBox.h"

// What the picture targets share: the drawing device exists and message boxes never wait.
inline void PreparePictures()
{
    static const bool prepared = []
    {
        DrawDevice::Create();
        MessageBox::SetRecorder([](const std::string&, const std::string&) {});
        return true;
    }();
    (void)prepared;
}

// A loaded surface keeps the promises of its size: within the limits, every pixel and mask level there, and
// drawing all of it onto another surface stays inside both.
inline void CheckSurface(const DDSurface& picture)
{
    const int w = picture.Width();
    const int h = picture.Height();
    FUZZ_CHECK(w >= 0 && h >= 0 && w <= PixelBuffer::MAX_SIDE && h <= PixelBuffer::MAX_SIDE);
    FUZZ_CHECK((w == 0) == (h == 0));
    if (w == 0)
        return;
    picture.GetPixel(w - 1, h - 1);
    const int level = picture.GetAlpha(w - 1, h - 1);
    FUZZ_CHECK(level >= 0 && level <= 63);
    DDSurface target;
    FUZZ_CHECK(target.Create(DrawDevice::Get(), 16, 16));
    target.BlitScaled(picture, 0, 0, w, h, 0, 0, 16, 16, 0, Color(), 1, 0.5f);
    target.Blit(picture, w - 8, h - 8, 8, 8, 4, 4, 1, Color(0, 0, 0), 1, 1.0f);
}
