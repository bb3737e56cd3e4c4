#include "platform/SdlPlatform.h"

#include "platform/CodePage.h"
#include "platform/Letterbox.h"
#include "platform/QuitSignal.h"

#include <SDL2/SDL.h>

#include <chrono>
#include <cstring>
#include <thread>

namespace
{
// How long GetMessage sleeps between looks at the single-instance socket.
constexpr int WaitSliceMs = 100;
// An inactive window runs no frames and has no vsync to wait on; this keeps its polling off the CPU.
constexpr int InactivePollMs = 10;
// A double-size window opens at the same place as it always has.
constexpr int WindowPosition = 100;

// OpenGL drawn by the CPU (Mesa's llvmpipe and softpipe, as on a virtual X server): every frame is then
// rasterised and copied twice, where SDL's own software renderer copies it once into shared memory.
bool IsSoftwareGl(SDL_Renderer* renderer)
{
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0 || std::strncmp(info.name, "opengl", 6) != 0)
        return false;

    using GetString = const unsigned char* (*)(unsigned int);
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    constexpr unsigned int GL_RENDERER_NAME = 0x1F01;
    const char* name = getString ? reinterpret_cast<const char*>(getString(GL_RENDERER_NAME)) : nullptr;
    if (!name)
        return false;
    for (const char* software : {"llvmpipe", "softpipe", "Software Rasterizer", "swrast"})
        if (std::strstr(name, software))
            return true;
    return false;
}

// The first renderer SDL offers, on vsync where it can; SDL's software renderer instead of OpenGL drawn by
// the CPU, unless the player named a renderer (SDL_RENDER_DRIVER).
SDL_Renderer* CreateRenderer(SDL_Window* window)
{
    // The software renderer's window surface in shared memory, not in yet another texture.
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC);
    // A driver without vsync still shows the game, paced by the loop.
    if (!renderer)
        renderer = SDL_CreateRenderer(window, -1, 0);
    const char* named = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    if (!renderer || (named && *named) || !IsSoftwareGl(renderer))
        return renderer;
    SDL_DestroyRenderer(renderer);
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    return renderer ? renderer : SDL_CreateRenderer(window, -1, 0);
}
} // namespace

void SdlPlatform::SdlDeleter::operator()(SDL_Window* w) const
{
    SDL_DestroyWindow(w);
}

void SdlPlatform::SdlDeleter::operator()(SDL_Renderer* r) const
{
    SDL_DestroyRenderer(r);
}

void SdlPlatform::SdlDeleter::operator()(SDL_Texture* t) const
{
    SDL_DestroyTexture(t);
}

SdlPlatform::SdlPlatform() : Platform(Clock::Real())
{
    // Our own handlers: SDL's would only queue a quit, which a message box never reads.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    QuitSignal::Install();
}

SdlPlatform::~SdlPlatform()
{
    if (!videoStarted)
        return;
    SDL_ShowCursor(SDL_ENABLE);
    texture.reset();
    renderer.reset();
    window.reset();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

int SdlPlatform::ClaimSingleInstance(const std::string& gameFolder)
{
    return instance.Claim(gameFolder);
}

int SdlPlatform::CreateMainWindow(const char* title, int doubleSize)
{
    if (!videoStarted)
    {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
            return 0;
        videoStarted = true;
    }
    SetClientSize(doubleSize);
    fullscreen = StartsFullscreen(doubleSize);
    SDL_Rect place{WindowPosition, WindowPosition, ClientWidth(), ClientHeight()};
    if (fullscreen && SDL_GetDisplayBounds(0, &place) != 0)
        place = SDL_Rect{SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, ClientWidth(), ClientHeight()};
    const Uint32 flags = SDL_WINDOW_HIDDEN | (fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    window.reset(SDL_CreateWindow(title, place.x, place.y, place.w, place.h, flags));
    if (window)
        renderer.reset(CreateRenderer(window.get()));
    if (!renderer || !FitTexture())
    {
        renderer.reset();
        window.reset();
        return 0;
    }
    MeasureRefresh();
    return 1;
}

void SdlPlatform::MeasureRefresh()
{
    SDL_DisplayMode mode;
    const int display = SDL_GetWindowDisplayIndex(window.get());
    pacer.SetRefreshRate(display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 ? mode.refresh_rate
                                                                                        : 0);
}

void SdlPlatform::ShowWindow()
{
    if (!window)
        return;
    SDL_ShowWindow(window.get());
    SDL_RaiseWindow(window.get());
    SDL_StartTextInput();
}

void SdlPlatform::ApplyFullscreen(bool on)
{
    if (!window)
        return;
    if (on)
    {
        CoverDisplay();
        SDL_SetWindowFullscreen(window.get(), SDL_WINDOW_FULLSCREEN_DESKTOP);
        return;
    }
    SDL_SetWindowFullscreen(window.get(), 0);
    SDL_SetWindowSize(window.get(), ClientWidth(), ClientHeight());
    const int display = SDL_GetWindowDisplayIndex(window.get());
    SDL_SetWindowPosition(window.get(), SDL_WINDOWPOS_CENTERED_DISPLAY(display),
                          SDL_WINDOWPOS_CENTERED_DISPLAY(display));
}

int SdlPlatform::QueryPointer(int& px, int& py, int& windowWidth, int& windowHeight)
{
    if (!window)
        return 0;
    SDL_GetWindowSize(window.get(), &windowWidth, &windowHeight);
    if (pointerSeen && SDL_GetMouseFocus() == window.get())
    {
        SDL_GetMouseState(&px, &py);
        return 1;
    }
    // SDL knows nothing of a pointer it has not seen move over the window: ask the desktop itself.
    int windowX = 0;
    int windowY = 0;
    SDL_GetWindowPosition(window.get(), &windowX, &windowY);
    SDL_GetGlobalMouseState(&px, &py);
    px -= windowX;
    py -= windowY;
    return 1;
}

void SdlPlatform::CoverDisplay()
{
    SDL_Rect bounds;
    if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window.get()), &bounds) != 0)
        return;
    SDL_SetWindowPosition(window.get(), bounds.x, bounds.y);
    SDL_SetWindowSize(window.get(), bounds.w, bounds.h);
}

void SdlPlatform::SetCursorVisible(int visible)
{
    if (videoStarted)
        SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

Letterbox SdlPlatform::OutputBox() const
{
    int outputWidth = 0;
    int outputHeight = 0;
    SDL_GetRendererOutputSize(renderer.get(), &outputWidth, &outputHeight);
    return Letterbox::Fit(outputWidth, outputHeight, FrameWidth, FrameHeight);
}

int SdlPlatform::FitTexture()
{
    const Letterbox box = OutputBox();
    // Before the window has a size the frame is shown at its own.
    const int width = box.width > 0 ? box.width : FrameWidth;
    const int height = box.height > 0 ? box.height : FrameHeight;
    if (texture && scaler.TargetWidth() == width && scaler.TargetHeight() == height)
        return 1;
    texture.reset(SDL_CreateTexture(renderer.get(), SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                    width, height));
    if (!texture)
        return 0;
    SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeNearest);
    scaler.Configure(FrameWidth, FrameHeight, width, height);
    return 1;
}

int SdlPlatform::Present(const uint16_t* pixels, int pitch)
{
    if (!renderer || !pixels || !FitTexture())
        return 0;
    void* scaled = nullptr;
    int scaledPitch = 0;
    if (SDL_LockTexture(texture.get(), nullptr, &scaled, &scaledPitch) != 0)
        return 0;
    scaler.Scale(pixels, pitch, static_cast<uint32_t*>(scaled), scaledPitch);
    SDL_UnlockTexture(texture.get());
    const Letterbox box = OutputBox();
    const SDL_Rect target{box.x, box.y, scaler.TargetWidth(), scaler.TargetHeight()};
    SDL_SetRenderDrawColor(renderer.get(), 0, 0, 0, 255);
    SDL_RenderClear(renderer.get());
    SDL_RenderCopy(renderer.get(), texture.get(), nullptr, &target);
    SDL_RenderPresent(renderer.get());
    presented = true;
    return 1;
}

void SdlPlatform::PaceFrame()
{
    if (!presented)
        return;
    presented = false;
    const auto now = std::chrono::duration_cast<std::chrono::microseconds>(
        std::chrono::steady_clock::now().time_since_epoch());
    const int64_t sleep = pacer.FramePresented(now.count());
    if (sleep > 0)
        std::this_thread::sleep_for(std::chrono::microseconds(sleep));
}

int SdlPlatform::GetClipboardText(std::string& text)
{
    text.clear();
    if (!videoStarted || !SDL_HasClipboardText())
        return 0;
    char* utf8 = SDL_GetClipboardText();
    if (!utf8)
        return 0;
    text = CodePage::FromUtf8Lenient(utf8);
    SDL_free(utf8);
    return 1;
}

int SdlPlatform::SetClipboardText(const std::string& text)
{
    if (!videoStarted)
        return 0;
    return SDL_SetClipboardText(CodePage::ToUtf8Lenient(text).c_str()) == 0 ? 1 : 0;
}

void SdlPlatform::Raise()
{
    if (!window)
        return;
    if (SDL_GetWindowFlags(window.get()) & SDL_WINDOW_MINIMIZED)
        SDL_RestoreWindow(window.get());
    SDL_RaiseWindow(window.get());
}

void SdlPlatform::PumpEvents()
{
    if (instance.TakeRaiseRequest())
        Raise();
    // Asked to end by a signal: the cancel command, once.
    if (QuitSignal::Requested() && !quitPosted)
    {
        quitPosted = true;
        queue.Post(Message{WM_COMMAND, IDCANCEL, 0});
    }
    if (!PollEvents() && videoStarted && !active)
        SDL_WaitEventTimeout(nullptr, InactivePollMs);
}

bool SdlPlatform::PollEvents()
{
    if (!videoStarted)
        return false;
    SDL_Event event;
    bool any = false;
    while (SDL_PollEvent(&event))
    {
        Translate(event);
        any = true;
    }
    return any;
}

int SdlPlatform::WaitForEvents()
{
    if (videoStarted)
        SDL_WaitEventTimeout(nullptr, WaitSliceMs);
    else
        SDL_Delay(WaitSliceMs);
    return 1;
}

void SdlPlatform::Translate(const SDL_Event& event)
{
    int windowWidth = 0;
    int windowHeight = 0;
    switch (event.type)
    {
    case SDL_QUIT:
        // Asked to end from outside the window (the session, a signal): the cancel command.
        queue.Post(Message{WM_COMMAND, IDCANCEL, 0});
        break;
    case SDL_WINDOWEVENT:
        TranslateWindowEvent(event);
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        Perform(input.Key(event.key.keysym.scancode, event.type == SDL_KEYDOWN, event.key.repeat != 0,
                          (event.key.keysym.mod & KMOD_NUM) != 0));
        break;
    case SDL_TEXTINPUT:
        input.Text(event.text.text);
        break;
    case SDL_MOUSEMOTION:
        pointerSeen = true;
        SDL_GetWindowSize(window.get(), &windowWidth, &windowHeight);
        input.MouseMove(event.motion.x, event.motion.y, windowWidth, windowHeight);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        TranslateButton(event);
        break;
    default:
        break;
    }
}

void SdlPlatform::TranslateButton(const SDL_Event& event)
{
    int px = event.button.x;
    int py = event.button.y;
    int windowWidth = 0;
    int windowHeight = 0;
    SDL_GetWindowSize(window.get(), &windowWidth, &windowHeight);
    // SDL gives a button the place of the last motion it saw; before the first one that is the corner,
    // so a click of a pointer that has rested since the window opened is placed where it really is.
    if (!pointerSeen)
        QueryPointer(px, py, windowWidth, windowHeight);
    input.MouseButton(event.button.button, event.type == SDL_MOUSEBUTTONDOWN, px, py, windowWidth,
                      windowHeight);
}

void SdlPlatform::TranslateWindowEvent(const SDL_Event& event)
{
    if (!window || event.window.windowID != SDL_GetWindowID(window.get()))
        return;
    switch (event.window.event)
    {
    case SDL_WINDOWEVENT_CLOSE:
        queue.Post(Message{WM_DESTROY, 0, 0});
        break;
    // A hidden window gets no vsync to pace it, so it stops like a minimised one.
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN:
        queue.Post(Message{WM_SIZE, SIZE_MINIMIZED, 0});
        break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SHOWN:
        queue.Post(Message{WM_SIZE, SIZE_RESTORED, MakeLParam(ClientWidth(), ClientHeight())});
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        active = true;
        queue.Post(Message{WM_ACTIVATEAPP, 1, 0});
        queue.Post(Message{WM_ACTIVATE, WA_ACTIVE, 0});
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        active = false;
        queue.Post(Message{WM_ACTIVATE, WA_INACTIVE, 0});
        queue.Post(Message{WM_ACTIVATEAPP, 0, 0});
        break;
    case SDL_WINDOWEVENT_EXPOSED:
        queue.Post(Message{WM_PAINT, 0, 0});
        break;
    default:
        break;
    }
}
