#include "graphics/DDDisplay.h"

int DDDisplay::Init()
{
    screenWidth = DrawDevice::SCREEN_WIDTH;
    screenHeight = DrawDevice::SCREEN_HEIGHT;
    if (!device)
        return 0;
    CreatePrimary();
    return 1;
}

void DDDisplay::CreatePrimary()
{
    primary.Adopt(device, device->CreatePrimary());
    attachedBack.Adopt(device, device->CreateSurface(screenWidth, screenHeight));
}

void DDDisplay::PresentToScreen()
{
    PixelBuffer* screen = primary.Buffer();
    const PixelBuffer* frame = attachedBack.Buffer();
    if (!screen || !frame)
        return;
    // A lost screen shows its content again from the next present on; nothing is redrawn.
    if (screen->Copy(0, 0, *frame, 0, 0, screenWidth, screenHeight) == PIXEL_LOST)
        screen->Restore();
}
