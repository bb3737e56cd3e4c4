#pragma once

#include "graphics/DDSurface.h"
#include "graphics/DrawDevice.h"

// The screen side of the display: the screen buffer and the back buffer attached to it, both 640 x 480.
// A finished frame is copied into the attached back buffer and from there onto the screen buffer, which a
// window shows.
class DDDisplay
{
public:
    DDDisplay() = default;
    DDDisplay(const DDDisplay&) = delete;
    DDDisplay& operator=(const DDDisplay&) = delete;

    // Makes the screen buffers on the device; 0 without a device.
    int Init();
    void CreatePrimary();
    // Copies the attached back buffer onto the screen buffer, restoring the screen buffer when it was lost.
    void PresentToScreen();

    DDSurface& GetPrimary() { return primary; }
    const DDSurface& GetPrimary() const { return primary; }

protected:
    DrawDevice* device = nullptr;
    DDSurface attachedBack;
    DDSurface primary;
    int screenWidth = DrawDevice::SCREEN_WIDTH;
    int screenHeight = DrawDevice::SCREEN_HEIGHT;
};
