#pragma once

#include "platform/Platform.h"

#include <vector>

// The platform without a desktop, for tests and scripted runs: no window, a clock that moves only when
// told, events injected as the desktop would report them (window pixels are client pixels here), and
// the last presented frame kept for inspection. It never claims the game folder, so runs can overlap.
class HeadlessPlatform : public Platform
{
public:
    HeadlessPlatform();

    int ClaimSingleInstance(const std::string& gameFolder) override;
    int CreateMainWindow(const char* title, int doubleSize) override;
    void SetCursorVisible(int visible) override;
    int Present(const uint16_t* pixels, int pitch) override;
    int GetClipboardText(std::string& text) override;
    int SetClipboardText(const std::string& text) override;

    void AdvanceClock(uint32_t milliseconds) { clock.Advance(milliseconds); }

    // scancode is an SDL_Scancode; NumLock is taken as on.
    void InjectKey(int scancode, bool down, bool repeat = false);
    void InjectText(const char* utf8);
    // The pointer follows what is injected: a move or a button takes it to that place.
    void InjectMouseMove(int x, int y);
    // button: 1 left, 3 right.
    void InjectMouseButton(int button, bool down, int x, int y);
    // Puts the pointer somewhere without a message, as a pointer that rests where it was when the window
    // opened. It starts in the middle of the window.
    void PlacePointer(int x, int y);
    // Window-level messages (minimise, activation, destroy, the cancel command) as they are.
    void InjectMessage(const Message& msg);

    // The last presented frame, FrameWidth x FrameHeight, rows packed; black before the first.
    const uint16_t* LastFrame() const { return frame.data(); }
    int FramesPresented() const { return framesPresented; }
    int IsCursorVisible() const { return cursorVisible ? 1 : 0; }

protected:
    void PumpEvents() override {}
    int WaitForEvents() override { return 0; }
    void ShowWindow() override {}
    void ApplyFullscreen(bool) override {}
    int QueryPointer(int& px, int& py, int& windowWidth, int& windowHeight) override;

private:
    std::vector<uint16_t> frame;
    int framesPresented = 0;
    bool cursorVisible = true;
    std::string clipboard;
    // In window pixels, which are client pixels here.
    int pointerX = FrameWidth / 2;
    int pointerY = FrameHeight / 2;
    bool windowCreated = false;
};
