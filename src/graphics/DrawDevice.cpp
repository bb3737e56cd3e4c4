/*
 * Keeps one device in a function-local static owner that Create fills, Get looks into and Release
 * empties. A pointer from Get must not be used after Release, which destroys the device.
 */
#include "graphics/DrawDevice.h"

namespace
{
std::unique_ptr<DrawDevice>& TheDevice()
{
    static std::unique_ptr<DrawDevice> device;
    return device;
}
} // namespace

int DrawDevice::Create()
{
    if (!TheDevice())
        TheDevice().reset(new DrawDevice());
    return 1;
}

void DrawDevice::Release()
{
    TheDevice().reset();
}

DrawDevice* DrawDevice::Get()
{
    return TheDevice().get();
}

std::unique_ptr<PixelBuffer> DrawDevice::CreateSurface(int width, int height) const
{
    return PixelBuffer::Create(width, height);
}

std::unique_ptr<PixelBuffer> DrawDevice::CreatePrimary() const
{
    return PixelBuffer::Create(SCREEN_WIDTH, SCREEN_HEIGHT);
}
