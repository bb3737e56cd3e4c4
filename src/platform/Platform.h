#pragma once

#include "platform/Clock.h"
#include "platform/InputTranslator.h"
#include "platform/Message.h"
#include "platform/MessageQueue.h"

#include <cstdint>
#include <string>

// Everything the game asks of the desktop: one main window and its messages, the tick, the clipboard,
// the pointer, presenting a frame, and refusing a second copy. The entry picks the real backend
// (SdlPlatform) or the headless one (HeadlessPlatform) at start; nothing above it can tell them apart.
class Platform
{
public:
    // The size of every presented frame.
    static constexpr int FrameWidth = 640;
    static constexpr int FrameHeight = 480;

    virtual ~Platform();
    Platform(const Platform&) = delete;
    Platform& operator=(const Platform&) = delete;

    // The platform the program runs on, or null before it exists (the clipboard and message boxes reach
    // it from deep inside the game, as they reached the main window).
    static Platform* Current();

    // 1 when this is the only running copy of the game in that folder; 0 when another copy runs there
    // and has been asked to come to the front (the caller then ends with exit code 0).
    virtual int ClaimSingleInstance(const std::string& gameFolder) = 0;

    // The main window, created hidden. Its client area is 640 x 480, or 1280 x 960 with doubleSize, in
    // every display mode: mouse positions come in that area's coordinates. 0 when it cannot be created.
    virtual int CreateMainWindow(const char* title, int doubleSize) = 0;
    // Shows the window; the size (restored) and activation messages follow, as Windows sends them.
    void ShowMainWindow();
    int ClientWidth() const { return input.ClientWidth(); }
    int ClientHeight() const { return input.ClientHeight(); }
    int IsFullscreen() const { return fullscreen ? 1 : 0; }

    // PeekMessage: 1 and the oldest message, or 0 when there is none. GetMessage: waits for a message and
    // returns 0 for WM_QUIT; where nothing can ever arrive (headless) it returns WM_NULL instead of waiting.
    int PeekMessage(Message& msg);
    int GetMessage(Message& msg);
    // WM_QUIT with the exit code in wParam follows the messages already queued.
    void PostQuitMessage(int exitCode);

    uint32_t Tick() const { return clock.Tick(); }

    // Where the pointer is now, in client coordinates as mouse messages carry them, asked of the desktop
    // rather than taken from a message (none comes until the pointer moves). Outside the picture it is
    // held at the nearest edge. 0 when there is no window to ask about.
    int PointerPosition(int& x, int& y);

    virtual void SetCursorVisible(int visible) = 0;
    // A FrameWidth x FrameHeight RGB565 picture; pitch is the distance between rows in bytes.
    virtual int Present(const uint16_t* pixels, int pitch) = 0;
    // The blocking frame loop calls this after every pass: where a present does not wait for the display,
    // it sleeps until the next frame is due. A loop whose passes the browser schedules never calls it.
    virtual void PaceFrame() {}
    // Clipboard text as bytes in the game's code page (Windows-874).
    virtual int GetClipboardText(std::string& text) = 0;
    virtual int SetClipboardText(const std::string& text) = 0;

protected:
    explicit Platform(Clock clock);

    // Moves what the desktop has reported into the message queue.
    virtual void PumpEvents() = 0;
    // Waits until the desktop may have something; 0 when nothing can ever come.
    virtual int WaitForEvents() = 0;
    virtual void ShowWindow() = 0;
    virtual void ApplyFullscreen(bool on) = 0;
    // The pointer in pixels of the window and the window's size; 0 when the desktop cannot tell.
    virtual int QueryPointer(int& px, int& py, int& windowWidth, int& windowHeight) = 0;

    void SetClientSize(int doubleSize);
    void Perform(InputTranslator::Action action);

    MessageQueue queue;
    InputTranslator input{queue};
    Clock clock;
    bool fullscreen = false;
};
