/*
 * Adds the shared resources to the scene manager and carries a drawn frame to the window: Render
 * draws the scene, PresentFrame presents the display, and ShowScreen passes the primary surface's
 * pixels to the platform.
 */
#include "app/SharedData.h"

#include "app/Scene.h"
#include "platform/Platform.h"

SharedData::~SharedData()
{
    // Scenes and sprites give their pictures back to the cache, so both go while it still exists.
    DeleteScenes();
    puzzleSprites.Clear();
}

void SharedData::SetWindow(Platform* shownIn, int doubleSize)
{
    window = shownIn;
    clientShift = doubleSize ? 1 : 0;
}

void SharedData::RefreshPointer()
{
    int x = 0;
    int y = 0;
    // Window pixels become game pixels: (300, 100) in a double-size window is (150, 50).
    if (window && window->PointerPosition(x, y))
        input.pointer = Point(x >> clientShift, y >> clientShift);
}

int SharedData::Render()
{
    const Scene* scene = Current();
    if (!scene || !scene->nextKey.IsEmpty())
        return 1;
    if (!SceneManager::Render())
        return 0;
    Current()->AfterRender();
    return PresentFrame();
}

int SharedData::PresentFrame()
{
    const int presented = display.Present();
    if (presented)
        ShowScreen();
    return presented;
}

void SharedData::ShowScreen()
{
    const PixelBuffer* screen = display.GetPrimary().Buffer();
    if (!window || !screen)
        return;
    int pitch = 0;
    const uint16_t* pixels = screen->Lock(pitch);
    if (!pixels)
        return;
    // Lock counts the pitch in 16-bit pixels but the window is given bytes: 640 becomes 1280.
    window->Present(pixels, pitch * static_cast<int>(sizeof(uint16_t)));
    screen->Unlock();
}
