/*
 * Stands in for the desktop with state held in memory. Injected keys, text and mouse events pass
 * through the shared input translator, while InjectMessage posts straight to the queue. Presented
 * pixels and clipboard text are copied into members that callers can read back.
 */
#include "platform/HeadlessPlatform.h"

#include <cstddef>
#include <cstring>

// The frame gets its full size here and is never resized, so the pointer from LastFrame stays
// valid while this object lives.
HeadlessPlatform::HeadlessPlatform()
    : Platform(Clock::Virtual()), frame(static_cast<size_t>(FrameWidth) * FrameHeight, 0)
{
}

int HeadlessPlatform::ClaimSingleInstance(const std::string&)
{
    return 1;
}

int HeadlessPlatform::CreateMainWindow(const char*, int doubleSize)
{
    // Must come before the pointer is centred, which reads the client size: 1280 x 960 gives 640,
    // 480.
    SetClientSize(doubleSize);
    fullscreen = !doubleSize;
    windowCreated = true;
    pointerX = ClientWidth() / 2;
    pointerY = ClientHeight() / 2;
    return 1;
}

void HeadlessPlatform::SetCursorVisible(int visible)
{
    cursorVisible = visible != 0;
}

int HeadlessPlatform::Present(const uint16_t* pixels, int pitch)
{
    if (!pixels)
        return 0;
    const size_t rowBytes = FrameWidth * sizeof(uint16_t);
    // The pitch counts bytes, so rows are stepped through a byte pointer: with a pitch of 1536,
    // row 2 is read at byte 3072 and stored at pixel 1280.
    const auto* row = reinterpret_cast<const unsigned char*>(pixels);
    // Rows without padding are one block.
    if (pitch == static_cast<int>(rowBytes))
        std::memcpy(frame.data(), row, rowBytes * FrameHeight);
    else
        for (int y = 0; y < FrameHeight; ++y)
            std::memcpy(&frame[static_cast<size_t>(y) * FrameWidth],
                        row + static_cast<std::ptrdiff_t>(y) * pitch, rowBytes);
    ++framesPresented;
    return 1;
}

int HeadlessPlatform::GetClipboardText(std::string& text)
{
    text = clipboard;
    // Setting an empty text therefore reads back as no text.
    return clipboard.empty() ? 0 : 1;
}

int HeadlessPlatform::SetClipboardText(const std::string& text)
{
    clipboard = text;
    return 1;
}

void HeadlessPlatform::InjectKey(int scancode, bool down, bool repeat)
{
    Perform(input.Key(scancode, down, repeat, true));
}

void HeadlessPlatform::InjectText(const char* utf8)
{
    input.Text(utf8);
}

void HeadlessPlatform::InjectMouseMove(int x, int y)
{
    PlacePointer(x, y);
    input.MouseMove(x, y, ClientWidth(), ClientHeight());
}

void HeadlessPlatform::InjectMouseButton(int button, bool down, int x, int y)
{
    PlacePointer(x, y);
    input.MouseButton(button, down, x, y, ClientWidth(), ClientHeight());
}

void HeadlessPlatform::PlacePointer(int x, int y)
{
    pointerX = x;
    pointerY = y;
}

int HeadlessPlatform::QueryPointer(int& px, int& py, int& windowWidth, int& windowHeight)
{
    // The pointer fields hold values even before there is a window, so the flag decides; on 0 the
    // outputs stay untouched.
    if (!windowCreated)
        return 0;
    px = pointerX;
    py = pointerY;
    windowWidth = ClientWidth();
    windowHeight = ClientHeight();
    return 1;
}

void HeadlessPlatform::InjectMessage(const Message& msg)
{
    queue.Post(msg);
}
