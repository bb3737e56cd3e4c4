#pragma once

#include "platform/FramePacer.h"
#include "platform/Letterbox.h"
#include "platform/Platform.h"
#include "platform/SharpScaler.h"
#include "platform/SingleInstance.h"

#include <memory>

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
union SDL_Event;

// The real desktop through SDL2. Fullscreen on the desktop's own mode (the frame is scaled, never the
// screen switched), or a 1280 x 960 window in double size; Alt+Enter switches between the two. Frames
// are scaled sharply into a letterbox here (SharpScaler) and shown through a streaming texture of the
// letterbox's size, copied without further scaling, on vsync; the loop sleeps between frames where vsync does
// not hold it.
class SdlPlatform : public Platform
{
public:
    SdlPlatform();
    ~SdlPlatform() override;

    int ClaimSingleInstance(const std::string& gameFolder) override;
    int CreateMainWindow(const char* title, int doubleSize) override;
    void SetCursorVisible(int visible) override;
    int Present(const uint16_t* pixels, int pitch) override;
    void PaceFrame() override;
    int GetClipboardText(std::string& text) override;
    int SetClipboardText(const std::string& text) override;

    // For message boxes, which belong to the window.
    SDL_Window* Window() const { return window.get(); }

protected:
    void PumpEvents() override;
    int WaitForEvents() override;
    void ShowWindow() override;
    void ApplyFullscreen(bool on) override;
    int QueryPointer(int& px, int& py, int& windowWidth, int& windowHeight) override;
    // The desktop opens full screen unless the game asks for double size.
    virtual bool StartsFullscreen(int doubleSize) const { return !doubleSize; }
    // Moves every event SDL has into the message queue; false when there was none.
    bool PollEvents();

private:
    struct SdlDeleter
    {
        void operator()(SDL_Window* w) const;
        void operator()(SDL_Renderer* r) const;
        void operator()(SDL_Texture* t) const;
    };

    void Translate(const SDL_Event& event);
    void TranslateButton(const SDL_Event& event);
    void TranslateWindowEvent(const SDL_Event& event);
    void Raise();
    // Fullscreen is asked of the window manager; where there is none, nobody resizes the window, while
    // SDL draws for the whole display. A window that already covers the display is right either way.
    void CoverDisplay();

    // Where the frame goes in the renderer's output.
    Letterbox OutputBox() const;
    // The texture and the scaler follow the letterbox's size; 0 when no texture can be made.
    int FitTexture();
    // The display's refresh rate, for pacing frames where vsync does not.
    void MeasureRefresh();

    bool videoStarted = false;
    bool presented = false;
    bool quitPosted = false;
    FramePacer pacer;
    SharpScaler scaler;
    bool active = true;
    // Whether SDL has reported the pointer moving over the window since it opened.
    bool pointerSeen = false;
    std::unique_ptr<SDL_Window, SdlDeleter> window;
    std::unique_ptr<SDL_Renderer, SdlDeleter> renderer;
    std::unique_ptr<SDL_Texture, SdlDeleter> texture;
    SingleInstance instance;
};
