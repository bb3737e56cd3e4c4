#pragma once

#include "graphics/PixelBuffer.h"

#include <memory>

// The one drawing object of the process, our own stand-in for the DirectDraw object: every surface and
// the screen buffers are made by it. The game creates it before the display and releases it at exit;
// while it does not exist no surface can be created.
class DrawDevice
{
public:
    static constexpr int SCREEN_WIDTH = 640;
    static constexpr int SCREEN_HEIGHT = 480;

    // Creates the process-wide device (once; a second call keeps the first). 1 when it exists afterwards.
    static int Create();
    static void Release();
    // The device, or null before Create and after Release.
    static DrawDevice* Get();

    DrawDevice(const DrawDevice&) = delete;
    DrawDevice& operator=(const DrawDevice&) = delete;

    // An off-screen picture; null when the size is refused or the memory is not there.
    std::unique_ptr<PixelBuffer> CreateSurface(int width, int height) const;
    // The screen buffer, 640 x 480. It lives in memory until a window shows it.
    std::unique_ptr<PixelBuffer> CreatePrimary() const;

private:
    DrawDevice() = default;
};
