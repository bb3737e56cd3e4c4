/*
 * Connects the game's message loop to a backend: PumpEvents fills the queue, and PeekMessage and
 * GetMessage empty it. The latest platform constructed is the one Current returns.
 */
#include "platform/Platform.h"

namespace
{
Platform* current = nullptr;
}

Platform::Platform(Clock clock) : clock(clock)
{
    current = this;
}

Platform::~Platform()
{
    // Destroying an older platform must not clear a newer one.
    if (current == this)
        current = nullptr;
}

Platform* Platform::Current()
{
    return current;
}

void Platform::SetClientSize(int doubleSize)
{
    const int scale = doubleSize ? 2 : 1;
    input.SetClientSize(FrameWidth * scale, FrameHeight * scale);
}

void Platform::ShowMainWindow()
{
    ShowWindow();
    queue.Post(Message{WM_SIZE, SIZE_RESTORED, MakeLParam(ClientWidth(), ClientHeight())});
    queue.Post(Message{WM_ACTIVATEAPP, 1, 0});
    queue.Post(Message{WM_ACTIVATE, WA_ACTIVE, 0});
    queue.Post(Message{WM_PAINT, 0, 0});
}

int Platform::PeekMessage(Message& msg)
{
    // The desktop is polled only once the queue is empty, so waiting messages go first.
    if (queue.Take(msg))
        return 1;
    PumpEvents();
    return queue.Take(msg);
}

int Platform::GetMessage(Message& msg)
{
    while (!PeekMessage(msg))
    {
        if (!WaitForEvents())
        {
            // Returning 1 with WM_NULL keeps the caller's loop running, as 0 would mean quit.
            msg = Message{WM_NULL, 0, 0};
            return 1;
        }
    }
    return msg.message == WM_QUIT ? 0 : 1;
}

void Platform::PostQuitMessage(int exitCode)
{
    queue.PostQuit(exitCode);
}

int Platform::PointerPosition(int& x, int& y)
{
    int px = 0;
    int py = 0;
    int windowWidth = 0;
    int windowHeight = 0;
    if (!QueryPointer(px, py, windowWidth, windowHeight))
        return 0;
    // x and y are written only when the query succeeds.
    input.ToClient(px, py, windowWidth, windowHeight, x, y);
    return 1;
}

void Platform::Perform(InputTranslator::Action action)
{
    if (action == InputTranslator::ToggleFullscreen)
    {
        fullscreen = !fullscreen;
        ApplyFullscreen(fullscreen);
    }
}
