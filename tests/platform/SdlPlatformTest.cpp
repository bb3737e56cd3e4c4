/*
 * Drives SdlPlatform through a real SDL window and event queue. A test usually calls Create,
 * pushes hand-made SDL events that carry the window's id, then drains the platform and compares
 * the translated messages, in order, with a list. Others read the result back from SDL itself:
 * window flags and geometry, rendered pixels, cursor state and clipboard. Events take effect when
 * the platform is drained, so a Drain must stand between pushing keys and checking what they
 * changed.
 */
#include "platform/SdlPlatform.h"
#include "platform/KeyMapping.h"
#include "platform/QuitSignal.h"

#include "PlatformTestSupport.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <vector>

namespace
{
// The real backend on SDL's dummy video driver: a window, renderer and event queue without a display.
class SdlPlatformTest : public ::testing::Test
{
protected:
    // SDL reads this variable when its video part starts, so it must be set before the first
    // window is made.
    static void SetUpTestSuite() { setenv("SDL_VIDEODRIVER", "dummy", 1); }

    // Opens the window, fullscreen with a 640 x 480 client area for 0 or a 1280 x 960 window for
    // 1. The start-up messages are drained so that later comparisons see just what the test
    // pushed. A failed ASSERT leaves this helper, not the calling test.
    void Create(int doubleSize)
    {
        platform = std::make_unique<SdlPlatform>();
        ASSERT_EQ(platform->CreateMainWindow("Tandoval", doubleSize), 1) << SDL_GetError();
        platform->ShowMainWindow();
        Drain(*platform);
    }

    // Asked afresh on each call, because a test may replace the platform and with it the window.
    Uint32 WindowId() const { return SDL_GetWindowID(platform->Window()); }

    // NumLock travels in the event's modifier bits, not in a key of its own. It is on by default,
    // so keypad keys count as digits unless a test passes another state.
    void PushKey(SDL_Scancode scancode, bool down, Uint16 mod = KMOD_NUM)
    {
        SDL_Event event{};
        event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        event.key.windowID = WindowId();
        event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        event.key.keysym.scancode = scancode;
        event.key.keysym.mod = mod;
        SDL_PushEvent(&event);
    }

    void PushText(const char* utf8)
    {
        SDL_Event event{};
        event.type = SDL_TEXTINPUT;
        event.text.windowID = WindowId();
        // The event holds a fixed-size buffer; strlcpy cuts longer text to fit and always ends it
        // with a zero.
        SDL_strlcpy(event.text.text, utf8, sizeof event.text.text);
        SDL_PushEvent(&event);
    }

    void PushMouseMotion(int x, int y)
    {
        SDL_Event event{};
        event.type = SDL_MOUSEMOTION;
        event.motion.windowID = WindowId();
        event.motion.x = x;
        event.motion.y = y;
        SDL_PushEvent(&event);
    }

    void PushButton(Uint8 button, bool down, int x, int y)
    {
        SDL_Event event{};
        event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        event.button.windowID = WindowId();
        event.button.button = button;
        event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        event.button.x = x;
        event.button.y = y;
        SDL_PushEvent(&event);
    }

    // Takes the id as an argument so that a test can also send an event meant for some other
    // window.
    void PushWindowEvent(Uint8 which, Uint32 windowId)
    {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.windowID = windowId;
        event.window.event = which;
        SDL_PushEvent(&event);
    }

    std::unique_ptr<SdlPlatform> platform;
};
} // namespace

TEST_F(SdlPlatformTest, OpensFullscreenOrADoubleSizeWindowWithItsTitle)
{
    Create(0);
    EXPECT_STREQ(SDL_GetWindowTitle(platform->Window()), "Tandoval");
    EXPECT_TRUE(SDL_GetWindowFlags(platform->Window()) & SDL_WINDOW_FULLSCREEN_DESKTOP);
    EXPECT_EQ(platform->ClientWidth(), 640);
    EXPECT_EQ(platform->ClientHeight(), 480);

    // Create builds the new SdlPlatform before the assignment destroys the old one, so two objects
    // exist for a moment. The old one is gone before the new window is opened.
    Create(1);
    // SDL_WINDOW_FULLSCREEN_DESKTOP includes this bit, so the check rules out both kinds of
    // fullscreen.
    EXPECT_FALSE(SDL_GetWindowFlags(platform->Window()) & SDL_WINDOW_FULLSCREEN);
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(platform->Window(), &w, &h);
    EXPECT_EQ(w, 1280);
    EXPECT_EQ(h, 960);
    EXPECT_EQ(platform->ClientWidth(), 1280);
}

TEST_F(SdlPlatformTest, AltEnterSwitchesBetweenTheWholeDisplayAndACentredWindow)
{
    Create(0);
    SDL_Rect bounds;
    ASSERT_EQ(SDL_GetDisplayBounds(0, &bounds), 0);
    auto geometry = [this]
    {
        SDL_Rect r;
        SDL_GetWindowPosition(platform->Window(), &r.x, &r.y);
        SDL_GetWindowSize(platform->Window(), &r.w, &r.h);
        return r;
    };
    auto expectRect = [](const SDL_Rect& r, const SDL_Rect& e, int round)
    {
        EXPECT_EQ(r.x, e.x) << "round " << round;
        EXPECT_EQ(r.y, e.y) << "round " << round;
        EXPECT_EQ(r.w, e.w) << "round " << round;
        EXPECT_EQ(r.h, e.h) << "round " << round;
    };
    expectRect(geometry(), bounds, 0);
    // On a 1024 x 768 display at 0,0 this gives x = 192 and y = 144.
    const SDL_Rect centred{bounds.x + (bounds.w - 640) / 2, bounds.y + (bounds.h - 480) / 2, 640, 480};
    // Twice round: the second window must not come back with the size of the display it covered.
    for (int round = 1; round <= 2; ++round)
    {
        // Alt stays down from here until after the second Enter, so both presses in a round are
        // Alt+Enter: the first leaves fullscreen, the second returns to it.
        PushKey(SDL_SCANCODE_LALT, true);
        PushKey(SDL_SCANCODE_RETURN, true);
        PushKey(SDL_SCANCODE_RETURN, false);
        Drain(*platform);
        EXPECT_EQ(platform->IsFullscreen(), 0);
        EXPECT_FALSE(SDL_GetWindowFlags(platform->Window()) & SDL_WINDOW_FULLSCREEN);
        expectRect(geometry(), centred, round);

        PushKey(SDL_SCANCODE_RETURN, true);
        PushKey(SDL_SCANCODE_RETURN, false);
        PushKey(SDL_SCANCODE_LALT, false);
        Drain(*platform);
        EXPECT_EQ(platform->IsFullscreen(), 1);
        EXPECT_TRUE(SDL_GetWindowFlags(platform->Window()) & SDL_WINDOW_FULLSCREEN_DESKTOP);
        expectRect(geometry(), bounds, round);
    }
    // The client area, and so the mouse's coordinates, never changes with the mode.
    EXPECT_EQ(platform->ClientWidth(), 640);
    EXPECT_EQ(platform->ClientHeight(), 480);
}

// Creates the platform by hand, because Create would drain the very messages checked here.
TEST_F(SdlPlatformTest, ShowingTheWindowSendsSizeAndActivate)
{
    platform = std::make_unique<SdlPlatform>();
    ASSERT_EQ(platform->CreateMainWindow("Tandoval", 0), 1);
    platform->ShowMainWindow();
    const std::vector<Message> messages = Drain(*platform);
    // More messages may follow these three; the ASSERT keeps the indexing below within bounds.
    ASSERT_GE(messages.size(), 3u);
    EXPECT_EQ(messages[0], (Message{WM_SIZE, SIZE_RESTORED, MakeLParam(640, 480)}));
    EXPECT_EQ(messages[1], (Message{WM_ACTIVATEAPP, 1, 0}));
    EXPECT_EQ(messages[2], (Message{WM_ACTIVATE, WA_ACTIVE, 0}));
    for (const Message& m : messages)
        EXPECT_FALSE(m.message == WM_SIZE && m.wParam == SIZE_MINIMIZED) << m;
}

TEST_F(SdlPlatformTest, PresentsTheFrameLetterboxedAndSharp)
{
    Create(1);
    // A window wider than 4:3: the picture is 800 x 600 from x = 100, bars left and right.
    SDL_SetWindowSize(platform->Window(), 1000, 600);
    // Red on the left half, green on the right, a blue top row.
    std::vector<uint16_t> frame(640 * 480);
    // Pixels are RGB565: 0x001F is full blue, 0xF800 full red and 0x07E0 full green.
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x)
            frame[static_cast<size_t>(y) * 640 + x] = y == 0 ? 0x001F : x < 320 ? 0xF800 : 0x07E0;
    // The second argument is the row length in bytes, 1280 for 640 two-byte pixels. Nothing is
    // drained after the resize, so the frame must fit the new size without the test reading a
    // message first.
    ASSERT_EQ(platform->Present(frame.data(), 640 * 2), 1);

    SDL_Renderer* renderer = SDL_GetRenderer(platform->Window());
    int w = 0;
    int h = 0;
    ASSERT_EQ(SDL_GetRendererOutputSize(renderer, &w, &h), 0);
    ASSERT_EQ(w, 1000);
    ASSERT_EQ(h, 600);
    std::vector<uint16_t> shown(static_cast<size_t>(w) * h);
    ASSERT_EQ(SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGB565, shown.data(), w * 2), 0)
        << SDL_GetError();
    auto at = [&](int x, int y) { return shown[static_cast<size_t>(y) * w + x]; };
    // The picture covers columns 100 to 899, so 99 and 900 are the bar pixels that touch it; an
    // error of one column shows up here.
    for (int y = 0; y < h; y += 7)
    {
        EXPECT_EQ(at(0, y), 0) << y;
        EXPECT_EQ(at(99, y), 0) << y;
        EXPECT_EQ(at(900, y), 0) << y;
        EXPECT_EQ(at(999, y), 0) << y;
    }
    // Scale 1.25: the top row is one screen row and a seam; the halves meet at x = 500 with one blended
    // pixel at most, every other pixel exactly its game pixel's colour.
    EXPECT_EQ(at(100, 0), 0x001F);
    EXPECT_EQ(at(899, 0), 0x001F);
    // Starts at 2 to skip the blue row and the seam below it.
    for (int y = 2; y < h; y += 5)
    {
        for (int x = 100; x < 900; ++x)
        {
            // Game column 320 begins at 100 + 320 * 1.25 = 500, so the blended pixel may fall on
            // either side of that edge.
            const bool seam = x == 499 || x == 500;
            ASSERT_TRUE(seam || at(x, y) == (x < 500 ? 0xF800 : 0x07E0)) << x << "," << y << ": " << at(x, y);
        }
    }
}

TEST_F(SdlPlatformTest, MapsRealWindowPixelsIntoTheClientArea)
{
    Create(0);
    // Windowed at 800 x 480: the 640 x 480 picture sits between x = 80 and x = 719.
    PushKey(SDL_SCANCODE_LALT, true);
    PushKey(SDL_SCANCODE_RETURN, true);
    PushKey(SDL_SCANCODE_RETURN, false);
    PushKey(SDL_SCANCODE_LALT, false);
    Drain(*platform);
    ASSERT_EQ(platform->IsFullscreen(), 0);
    ASSERT_FALSE(SDL_GetWindowFlags(platform->Window()) & SDL_WINDOW_FULLSCREEN);
    // The window must have left fullscreen first, or this size would not apply to what is on
    // screen.
    SDL_SetWindowSize(platform->Window(), 800, 480);
    Drain(*platform);

    // The scale is 1, so x just loses 80: 719 becomes 639 and 400 becomes 320. Positions in the
    // bars clamp to the nearest edge, 10 to 0 and 790 to 639, while y passes unchanged.
    PushMouseMotion(80, 0);
    PushButton(SDL_BUTTON_LEFT, true, 719, 479);
    PushButton(SDL_BUTTON_LEFT, false, 10, 470);
    PushButton(SDL_BUTTON_RIGHT, true, 400, 240);
    PushButton(SDL_BUTTON_RIGHT, false, 790, 5);
    const std::vector<Message> expected = {
        Message{WM_MOUSEMOVE, 0, MakeLParam(0, 0)},
        Message{WM_LBUTTONDOWN, MK_LBUTTON, MakeLParam(639, 479)},
        Message{WM_LBUTTONUP, 0, MakeLParam(0, 470)},
        Message{WM_RBUTTONDOWN, MK_RBUTTON, MakeLParam(320, 240)},
        Message{WM_RBUTTONUP, 0, MakeLParam(639, 5)},
    };
    EXPECT_EQ(Drain(*platform), expected);
}

TEST_F(SdlPlatformTest, DoubleSizeClicksKeepTheirWindowPixels)
{
    Create(1);
    // Once SDL has seen the pointer move it places the buttons itself.
    PushMouseMotion(640, 300);
    // Odd coordinates show that no precision is lost: going through 640 x 480 would turn 641 into
    // 320 and back into 640.
    PushButton(SDL_BUTTON_LEFT, true, 641, 301);
    EXPECT_EQ(Drain(*platform),
              (std::vector<Message>{Message{WM_MOUSEMOVE, 0, MakeLParam(640, 300)},
                                    Message{WM_LBUTTONDOWN, MK_LBUTTON, MakeLParam(641, 301)}}));
}

// Key events and text events are translated separately: a key press gives WM_KEYDOWN alone, and
// WM_CHAR comes from the text event.
TEST_F(SdlPlatformTest, TranslatesKeysTextAndNumLock)
{
    Create(0);
    PushKey(SDL_SCANCODE_RSHIFT, true);
    PushKey(SDL_SCANCODE_A, true);
    PushText("A");
    PushKey(SDL_SCANCODE_A, false);
    PushKey(SDL_SCANCODE_RSHIFT, false);
    PushKey(SDL_SCANCODE_KP_8, true, KMOD_NUM);
    PushText("8");
    // The same key as above with NumLock off: 104, the keypad 8, becomes 38, the up arrow.
    PushKey(SDL_SCANCODE_KP_8, true, KMOD_NONE);
    // Three UTF-8 bytes form one character and must arrive as a single WM_CHAR, with its one-byte
    // code 0xA1.
    PushText("\xE0\xB8\x81");
    const std::vector<Message> expected = {
        Message{WM_KEYDOWN, VK_SHIFT, 0}, Message{WM_KEYDOWN, 'A', 0},    Message{WM_CHAR, 'A', 0},
        Message{WM_KEYUP, 'A', 0},        Message{WM_KEYUP, VK_SHIFT, 0}, Message{WM_KEYDOWN, 104, 0},
        Message{WM_CHAR, '8', 0},         Message{WM_KEYDOWN, 38, 0},     Message{WM_CHAR, 0xA1, 0},
    };
    EXPECT_EQ(Drain(*platform), expected);
}

TEST_F(SdlPlatformTest, WindowEventsBecomeWindowMessages)
{
    Create(0);
    PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED, WindowId());
    PushWindowEvent(SDL_WINDOWEVENT_RESTORED, WindowId());
    // A focus change gives two messages, and their order flips: WM_ACTIVATE comes first on loss,
    // WM_ACTIVATEAPP first on gain.
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST, WindowId());
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED, WindowId());
    PushWindowEvent(SDL_WINDOWEVENT_EXPOSED, WindowId());
    PushWindowEvent(SDL_WINDOWEVENT_CLOSE, WindowId() + 100); // another window's (a message box)
    // Closing the window gives WM_DESTROY, while the SDL_QUIT below gives the cancel command. The
    // close event before this one adds nothing to the list, as its id belongs to another window.
    PushWindowEvent(SDL_WINDOWEVENT_CLOSE, WindowId());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    const std::vector<Message> expected = {
        Message{WM_SIZE, SIZE_MINIMIZED, 0},
        Message{WM_SIZE, SIZE_RESTORED, MakeLParam(640, 480)},
        Message{WM_ACTIVATE, WA_INACTIVE, 0},
        Message{WM_ACTIVATEAPP, 0, 0},
        Message{WM_ACTIVATEAPP, 1, 0},
        Message{WM_ACTIVATE, WA_ACTIVE, 0},
        Message{WM_PAINT, 0, 0},
        Message{WM_DESTROY, 0, 0},
        Message{WM_COMMAND, IDCANCEL, 0},
    };
    EXPECT_EQ(Drain(*platform), expected);
}

// SIGTERM and SIGINT reach the game as the cancel command, once however many come; the process lives on to
// shut down in order.
TEST_F(SdlPlatformTest, AQuitSignalBecomesTheCancelCommandOnce)
{
    Create(0);
    // raise returns after the handler has run, so both signals are already noted when the queue is
    // drained.
    raise(SIGTERM);
    raise(SIGINT);
    EXPECT_EQ(Drain(*platform), (std::vector<Message>{Message{WM_COMMAND, IDCANCEL, 0}}));
    raise(SIGTERM);
    EXPECT_TRUE(Drain(*platform).empty());
    // The signal state is kept outside the platform object, so it is reset here for whatever test
    // runs next.
    QuitSignal::Clear();
}

TEST_F(SdlPlatformTest, HidesThePointerWhileRunning)
{
    Create(0);
    platform->SetCursorVisible(0);
    // SDL_QUERY reads the cursor state without changing it.
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
    platform->SetCursorVisible(1);
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
}

TEST_F(SdlPlatformTest, ClipboardSpeaksTheGamesCodePage)
{
    Create(0);
    ASSERT_EQ(platform->SetClipboardText("\xA1 x"), 1);
    // SDL allocates this copy and the caller must release it with SDL_free.
    char* utf8 = SDL_GetClipboardText();
    EXPECT_STREQ(utf8, "\xE0\xB8\x81 x");
    SDL_free(utf8);

    ASSERT_EQ(SDL_SetClipboardText("\xE0\xB8\xB0\xE4\xB8\xAD!"), 0); // sara a, a CJK character, '!'
    std::string text;
    EXPECT_EQ(platform->GetClipboardText(text), 1);
    // The CJK character has no code in the game's code page and is dropped, leaving its neighbours
    // in place.
    EXPECT_EQ(text, "\xD0!");
    // A pasted name keeps its accented letters as their base letters.
    ASSERT_EQ(SDL_SetClipboardText("Zo\xC3\xAB"), 0);
    EXPECT_EQ(platform->GetClipboardText(text), 1);
    // The earlier contents of text are replaced, not added to.
    EXPECT_EQ(text, "Zoe");
}

TEST_F(SdlPlatformTest, GetMessageWaitsForTheNextMessage)
{
    Create(0);
    // Queued beforehand, so the GetMessage call below has something to return and does not wait.
    PushKey(SDL_SCANCODE_ESCAPE, true);
    Message msg;
    ASSERT_EQ(platform->GetMessage(msg), 1);
    EXPECT_EQ(msg, (Message{WM_KEYDOWN, 27, 0}));
    platform->PostQuitMessage(0);
    // 0 marks the quit message and ends a message loop, yet msg is still filled in.
    EXPECT_EQ(platform->GetMessage(msg), 0);
    EXPECT_EQ(msg.message, WM_QUIT);
}
