/*
 * Checks that simulated desktop input turns into the Windows-style messages the game reads, with
 * no real window behind it. Most tests create a window, inject keys, text or mouse events, then
 * empty the queue with Drain and compare the whole list, so a missing, extra or misplaced message
 * fails. Held keys and buttons are state inside the platform: what is pressed early in a test
 * changes the kind or flags of later messages. The remaining tests cover the parts around the
 * queue: quitting, the clock, presented frames, the clipboard, the single-instance claim and the
 * pointer position.
 */
#include "platform/HeadlessPlatform.h"
#include "platform/KeyMapping.h"

#include "PlatformTestSupport.h"

#include <SDL2/SDL_mouse.h>
#include <SDL2/SDL_scancode.h>
#include <gtest/gtest.h>

#include <vector>

namespace
{
Message Key(uint32_t message, int vk)
{
    return Message{message, static_cast<uintptr_t>(vk), 0};
}

// Takes an int, not a char: where char is signed, a code-page byte such as 0xA1 would be
// sign-extended by the cast and no longer match.
Message Char(int byte)
{
    return Message{WM_CHAR, static_cast<uintptr_t>(byte), 0};
}

Message Mouse(uint32_t message, uintptr_t flags, int x, int y)
{
    return Message{message, flags, MakeLParam(x, y)};
}

class HeadlessPlatformTest : public ::testing::Test
{
protected:
    // Drains what creation may have queued, so a test's expected list starts with its own events.
    // It can be called again to switch the size. A failed ASSERT here leaves only this helper, not
    // the calling test.
    void Create(int doubleSize)
    {
        ASSERT_EQ(platform.CreateMainWindow("Tandoval", doubleSize), 1);
        Drain(platform);
    }

    void Press(SDL_Scancode scancode) { platform.InjectKey(scancode, true); }
    void Release(SDL_Scancode scancode) { platform.InjectKey(scancode, false); }

    HeadlessPlatform platform;
};
} // namespace

TEST_F(HeadlessPlatformTest, ShowingTheWindowSendsSizeActivateAndPaint)
{
    ASSERT_EQ(platform.CreateMainWindow("Tandoval", 1), 1);
    EXPECT_TRUE(Drain(platform).empty());
    platform.ShowMainWindow();
    // The size is that of the doubled window, 1280 x 960. The game hears its size and its
    // activation before it is asked to paint.
    const std::vector<Message> expected = {
        Message{WM_SIZE, SIZE_RESTORED, MakeLParam(1280, 960)},
        Message{WM_ACTIVATEAPP, 1, 0},
        Message{WM_ACTIVATE, WA_ACTIVE, 0},
        Message{WM_PAINT, 0, 0},
    };
    EXPECT_EQ(Drain(platform), expected);
}

TEST_F(HeadlessPlatformTest, ClientAreaAndFullscreenFollowTheDoubleSizeFlag)
{
    Create(0);
    EXPECT_EQ(platform.ClientWidth(), 640);
    EXPECT_EQ(platform.ClientHeight(), 480);
    EXPECT_EQ(platform.IsFullscreen(), 1);
    // Creating the window again on the same platform replaces the earlier mode: doubling means a
    // window, the plain size means fullscreen.
    Create(1);
    EXPECT_EQ(platform.ClientWidth(), 1280);
    EXPECT_EQ(platform.ClientHeight(), 960);
    EXPECT_EQ(platform.IsFullscreen(), 0);
}

TEST_F(HeadlessPlatformTest, BothShiftAndBothCtrlKeysArriveAsOneVirtualKey)
{
    Create(0);
    Press(SDL_SCANCODE_LSHIFT);
    Press(SDL_SCANCODE_RSHIFT);
    // The left key is still down here, yet a WM_KEYUP goes out. The two keys are not merged into
    // one held state, so two presses give two downs and two ups.
    Release(SDL_SCANCODE_RSHIFT);
    Release(SDL_SCANCODE_LSHIFT);
    Press(SDL_SCANCODE_RCTRL);
    Release(SDL_SCANCODE_RCTRL);
    const std::vector<Message> expected = {
        Key(WM_KEYDOWN, VK_SHIFT), Key(WM_KEYDOWN, VK_SHIFT),   Key(WM_KEYUP, VK_SHIFT),
        Key(WM_KEYUP, VK_SHIFT),   Key(WM_KEYDOWN, VK_CONTROL), Key(WM_KEYUP, VK_CONTROL),
    };
    EXPECT_EQ(Drain(platform), expected);
}

TEST_F(HeadlessPlatformTest, KeysAndTextArriveInTheOrderTheyHappen)
{
    Create(0);
    Press(SDL_SCANCODE_A);
    platform.InjectText("a");
    platform.InjectKey(SDL_SCANCODE_A, true, true); // auto-repeat
    platform.InjectText("a");
    Release(SDL_SCANCODE_A);
    // No text is injected with the arrow key, so it yields a down and an up but no WM_CHAR;
    // characters come only from the text events.
    Press(SDL_SCANCODE_LEFT);
    Release(SDL_SCANCODE_LEFT);
    const std::vector<Message> expected = {
        Key(WM_KEYDOWN, 'A'), Char('a'),           Key(WM_KEYDOWN, 'A'), Char('a'),
        Key(WM_KEYUP, 'A'),   Key(WM_KEYDOWN, 37), Key(WM_KEYUP, 37),
    };
    EXPECT_EQ(Drain(platform), expected);
}

TEST_F(HeadlessPlatformTest, TypedTextIsConvertedToTheGamesCodePage)
{
    // Input is UTF-8 and output is one WM_CHAR per code-page byte: the six bytes of the first
    // string become two messages.
    Create(0);
    // Thai ko kai and sara a (0xA1, 0xD0), the euro sign (0x80), then characters the code page lacks.
    platform.InjectText("\xE0\xB8\x81\xE0\xB8\xB0");
    platform.InjectText("\xE2\x82\xAC");
    // The y may directly follow \xA9 because it is not a hex digit; a letter from a to f there
    // would be read as part of the escape.
    platform.InjectText("x\xE4\xB8\xAD\xC3\xA9y"); // CJK is dropped, e-acute becomes e
    const std::vector<Message> expected = {Char(0xA1), Char(0xD0), Char(0x80),
                                           Char('x'),  Char('e'),  Char('y')};
    EXPECT_EQ(Drain(platform), expected);
}

TEST_F(HeadlessPlatformTest, CtrlLettersGiveControlCodesAndNoText)
{
    Create(0);
    // Ctrl stays down for the whole loop. Its own message is drained first, so each case sees only
    // what its letter causes.
    Press(SDL_SCANCODE_LCTRL);
    Drain(platform);
    struct Case
    {
        SDL_Scancode letter;
        int code;
    };
    // The code is the letter's place in the alphabet: A is 1, C is 3, V is 22 and X is 24.
    for (const Case c : {Case{SDL_SCANCODE_A, 1}, Case{SDL_SCANCODE_C, 3}, Case{SDL_SCANCODE_V, 22},
                         Case{SDL_SCANCODE_X, 24}})
    {
        Press(c.letter);
        platform.InjectText("q"); // whatever the desktop sends along is not typed text
        Release(c.letter);
        const int vk = KeyMapping::VirtualKey(c.letter, true);
        const std::vector<Message> expected = {Key(WM_KEYDOWN, vk), Char(c.code), Key(WM_KEYUP, vk)};
        EXPECT_EQ(Drain(platform), expected) << "code " << c.code;
    }
    // Not a letter: no control code.
    Press(SDL_SCANCODE_1);
    EXPECT_EQ(Drain(platform), std::vector<Message>{Key(WM_KEYDOWN, '1')});
    Release(SDL_SCANCODE_1);
    Release(SDL_SCANCODE_LCTRL);
    Drain(platform);
    // With Ctrl up again the same text that was dropped in the loop gets through, so the
    // suppression ends with the key.
    platform.InjectText("q");
    EXPECT_EQ(Drain(platform), std::vector<Message>{Char('q')});
}

// AltGr on a European layout: the keys stay system keys, the characters they type are text.
TEST_F(HeadlessPlatformTest, KeysPressedWithAltAreSystemKeysButWhatTheyTypeIsText)
{
    Create(0);
    Press(SDL_SCANCODE_RALT);
    Press(SDL_SCANCODE_Q);
    platform.InjectText("@");
    Release(SDL_SCANCODE_Q);
    Press(SDL_SCANCODE_E);
    platform.InjectText("\xE2\x82\xAC");
    Release(SDL_SCANCODE_E);
    Release(SDL_SCANCODE_RALT);
    const std::vector<Message> expected = {
        Key(WM_SYSKEYDOWN, VK_MENU), Key(WM_SYSKEYDOWN, 'Q'),   Char('@'),
        Key(WM_SYSKEYUP, 'Q'),       Key(WM_SYSKEYDOWN, 'E'),   Char(0x80),
        Key(WM_SYSKEYUP, 'E'),       Key(WM_SYSKEYUP, VK_MENU),
    };
    EXPECT_EQ(Drain(platform), expected);
    // Where AltGr comes as Ctrl+Alt, its text is typed too.
    Press(SDL_SCANCODE_LCTRL);
    Press(SDL_SCANCODE_RALT);
    Drain(platform);
    platform.InjectText("{");
    EXPECT_EQ(Drain(platform), std::vector<Message>{Char('{')});
}

TEST_F(HeadlessPlatformTest, AKeyReleasesTheWayItWasPressed)
{
    Create(0);
    // Held before Alt: the game saw it go down, so it sees it come up, even with Alt held by then.
    Press(SDL_SCANCODE_W);
    Press(SDL_SCANCODE_LALT);
    // Alt is down by now, so the repeat goes out as a system key, but it does not change how W is
    // released: the first press decides that.
    platform.InjectKey(SDL_SCANCODE_W, true, true);
    Release(SDL_SCANCODE_W);
    // Pressed with Alt: the game never saw it, also when Alt is let go first.
    Press(SDL_SCANCODE_S);
    Release(SDL_SCANCODE_LALT);
    Release(SDL_SCANCODE_S);
    const std::vector<Message> expected = {
        Key(WM_KEYDOWN, 'W'),    Key(WM_SYSKEYDOWN, VK_MENU), Key(WM_SYSKEYDOWN, 'W'), Key(WM_KEYUP, 'W'),
        Key(WM_SYSKEYDOWN, 'S'), Key(WM_SYSKEYUP, VK_MENU),   Key(WM_SYSKEYUP, 'S'),
    };
    EXPECT_EQ(Drain(platform), expected);
}

TEST_F(HeadlessPlatformTest, AltEnterTogglesFullscreenAndNeverActsAsReturn)
{
    Create(0);
    ASSERT_EQ(platform.IsFullscreen(), 1);
    Press(SDL_SCANCODE_LALT);
    Press(SDL_SCANCODE_RETURN);
    EXPECT_EQ(platform.IsFullscreen(), 0);
    // Only a fresh press toggles. Fullscreen goes from 1 to 0 on Return, stays 0 during the
    // repeat, and returns to 1 on the keypad's Enter.
    platform.InjectKey(SDL_SCANCODE_RETURN, true, true); // held: no flicker
    EXPECT_EQ(platform.IsFullscreen(), 0);
    Release(SDL_SCANCODE_RETURN);
    Press(SDL_SCANCODE_KP_ENTER);
    EXPECT_EQ(platform.IsFullscreen(), 1);
    Release(SDL_SCANCODE_KP_ENTER);
    Release(SDL_SCANCODE_LALT);
    // Alt itself arrives as WM_SYSKEYDOWN, so a single WM_KEYDOWN in this list would mean that an
    // Enter got through as a plain key.
    for (const Message& m : Drain(platform))
        EXPECT_NE(m.message, WM_KEYDOWN) << m;
    // Return alone is a plain key.
    Press(SDL_SCANCODE_RETURN);
    EXPECT_EQ(Drain(platform), std::vector<Message>{Key(WM_KEYDOWN, VK_RETURN)});
    EXPECT_EQ(platform.IsFullscreen(), 1);
}

TEST_F(HeadlessPlatformTest, AltF4ClosesTheWindow)
{
    Create(0);
    Press(SDL_SCANCODE_LALT);
    Press(SDL_SCANCODE_F4);
    const std::vector<Message> expected = {
        Key(WM_SYSKEYDOWN, VK_MENU),
        Key(WM_SYSKEYDOWN, VK_F4),
        Message{WM_DESTROY, 0, 0},
    };
    EXPECT_EQ(Drain(platform), expected);
}

TEST_F(HeadlessPlatformTest, MouseMessagesCarryClampedClientCoordinatesInBothSizes)
{
    for (const int doubleSize : {0, 1})
    {
        Create(doubleSize);
        const int w = platform.ClientWidth();
        const int h = platform.ClientHeight();
        // 641 % w is 1 in the 640-wide client area and 641 in the 1280-wide one, so the second
        // round also shows that x is not cut to the small size.
        platform.InjectMouseMove(641 % w, 301);
        // Each axis is clamped by itself to the last pixel inside: at width 640, x 690 becomes 639
        // and y -3 becomes 0.
        platform.InjectMouseButton(SDL_BUTTON_LEFT, true, w + 50, -3);
        platform.InjectMouseButton(SDL_BUTTON_RIGHT, true, -1, h);
        platform.InjectMouseButton(SDL_BUTTON_MIDDLE, true, 5, 5); // not the game's
        platform.InjectMouseButton(SDL_BUTTON_LEFT, false, w - 1, h - 1);
        platform.InjectMouseButton(SDL_BUTTON_RIGHT, false, 10, 20);
        // The flags give the state after the event: a press includes its own button, a release
        // does not. The middle button gives no message and leaves no flag in the later ones.
        const std::vector<Message> expected = {
            Mouse(WM_MOUSEMOVE, 0, 641 % w, 301),
            Mouse(WM_LBUTTONDOWN, MK_LBUTTON, w - 1, 0),
            Mouse(WM_RBUTTONDOWN, MK_LBUTTON | MK_RBUTTON, 0, h - 1),
            Mouse(WM_LBUTTONUP, MK_RBUTTON, w - 1, h - 1),
            Mouse(WM_RBUTTONUP, 0, 10, 20),
        };
        EXPECT_EQ(Drain(platform), expected) << "double size " << doubleSize;
    }
}

TEST_F(HeadlessPlatformTest, MouseMovesInARowMergeIntoTheLatest)
{
    Create(0);
    Press(SDL_SCANCODE_LSHIFT);
    // The 2000 moves leave a single message with the last position, x = 1999 % 640 = 79. Shift is
    // still held and shows up in the flags.
    for (int x = 0; x < 2000; ++x)
        platform.InjectMouseMove(x % 640, 7);
    platform.InjectMouseButton(SDL_BUTTON_LEFT, true, 3, 4);
    // Only neighbouring moves merge. The button press stands between this move and the earlier
    // one, so both stay and the press keeps its place in the order.
    platform.InjectMouseMove(5, 6);
    const std::vector<Message> expected = {
        Key(WM_KEYDOWN, VK_SHIFT),
        Mouse(WM_MOUSEMOVE, MK_SHIFT, 1999 % 640, 7),
        Mouse(WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, 3, 4),
        Mouse(WM_MOUSEMOVE, MK_LBUTTON | MK_SHIFT, 5, 6),
    };
    EXPECT_EQ(Drain(platform), expected);
}

TEST_F(HeadlessPlatformTest, QuitFollowsTheQueuedMessagesOnce)
{
    Create(0);
    platform.InjectMessage(Message{WM_DESTROY, 0, 0});
    platform.PostQuitMessage(3);
    Message msg;
    ASSERT_EQ(platform.GetMessage(msg), 1);
    EXPECT_EQ(msg.message, WM_DESTROY);
    // GetMessage returns 0 just for WM_QUIT, which ends a message loop, and wParam carries the
    // exit code. WM_DESTROY was queued before it and had to come out first.
    ASSERT_EQ(platform.GetMessage(msg), 0);
    EXPECT_EQ(msg.message, WM_QUIT);
    EXPECT_EQ(msg.wParam, 3u);
    // Nothing can arrive from a desktop that is not there: GetMessage does not wait for ever.
    ASSERT_EQ(platform.GetMessage(msg), 1);
    EXPECT_EQ(msg.message, WM_NULL);
    EXPECT_EQ(platform.PeekMessage(msg), 0);
}

TEST_F(HeadlessPlatformTest, AFullQueueDropsNewMessagesAndKeepsTheOldOnes)
{
    Create(0);
    // The messages are numbered through wParam, so the checks below can tell which were lost: the
    // last ten, while 0 to Capacity - 1 remain in order.
    for (int i = 0; i < MessageQueue::Capacity + 10; ++i)
        platform.InjectMessage(Message{WM_PAINT, static_cast<uintptr_t>(i), 0});
    const std::vector<Message> messages = Drain(platform);
    ASSERT_EQ(messages.size(), static_cast<size_t>(MessageQueue::Capacity));
    EXPECT_EQ(messages.front().wParam, 0u);
    EXPECT_EQ(messages.back().wParam, static_cast<uintptr_t>(MessageQueue::Capacity - 1));
}

TEST_F(HeadlessPlatformTest, TheClockMovesOnlyWhenAdvanced)
{
    // The clock needs no window and starts at 0. Reading it does not move it, so two readings
    // after 16 + 17 both give 33.
    EXPECT_EQ(platform.Tick(), 0u);
    platform.AdvanceClock(16);
    platform.AdvanceClock(17);
    EXPECT_EQ(platform.Tick(), 33u);
    EXPECT_EQ(platform.Tick(), 33u);
}

TEST_F(HeadlessPlatformTest, KeepsTheLastPresentedFrame)
{
    Create(0);
    EXPECT_EQ(platform.FramesPresented(), 0);
    EXPECT_EQ(platform.LastFrame()[0], 0);
    // A back buffer whose rows are packed, and one with a row pitch wider than the picture: the padding must
    // not leak into the frame.
    int presented = 0;
    for (const int pitchPixels : {640, 700})
    {
        // The padding keeps 0xFFFF, which the pattern cannot produce: its largest value is 639 * 7
        // + 479 * 13 + 700 = 11400. Adding the pitch makes the two rounds differ, so a stale frame
        // would fail too.
        std::vector<uint16_t> buffer(static_cast<size_t>(pitchPixels) * 480, 0xFFFF);
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 640; ++x)
                buffer[static_cast<size_t>(y) * pitchPixels + x] =
                    static_cast<uint16_t>(x * 7 + y * 13 + pitchPixels);
        // The pitch is given in bytes, two per pixel: 1280 or 1400. The same buffer presented
        // twice counts as two frames.
        ASSERT_EQ(platform.Present(buffer.data(), pitchPixels * 2), 1);
        ASSERT_EQ(platform.Present(buffer.data(), pitchPixels * 2), 1);
        presented += 2;
        EXPECT_EQ(platform.FramesPresented(), presented);
        const uint16_t* frame = platform.LastFrame();
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 640; ++x)
                ASSERT_EQ(frame[y * 640 + x], static_cast<uint16_t>(x * 7 + y * 13 + pitchPixels))
                    << pitchPixels << ": " << x << "," << y;
    }
}

TEST_F(HeadlessPlatformTest, ClipboardKeepsCodePageBytes)
{
    std::string text;
    EXPECT_EQ(platform.GetClipboardText(text), 0);
    // These are code-page bytes already, not UTF-8, and must come back unchanged.
    ASSERT_EQ(platform.SetClipboardText("\xA1\xD0 ok"), 1);
    EXPECT_EQ(platform.GetClipboardText(text), 1);
    EXPECT_EQ(text, "\xA1\xD0 ok");
}

TEST_F(HeadlessPlatformTest, NeverTakesPartInSingleInstance)
{
    HeadlessPlatform other;
    // Both platforms claim the same folder while both exist and both succeed, so one claim never
    // shuts out another.
    EXPECT_EQ(platform.ClaimSingleInstance("/tmp"), 1);
    EXPECT_EQ(other.ClaimSingleInstance("/tmp"), 1);
}

// The pointer is asked of the platform in the client coordinates the mouse messages use: it starts in the
// middle of the window, rests where it was put without a message, and goes where injected events take it.
TEST_F(HeadlessPlatformTest, ThePointerIsWhereItWasPutOrLastReported)
{
    int x = -1;
    int y = -1;
    // Before a window exists there is no client area to measure in, so the call reports 0.
    EXPECT_EQ(platform.PointerPosition(x, y), 0);
    Create(1);
    ASSERT_EQ(platform.PointerPosition(x, y), 1);
    EXPECT_EQ(std::make_pair(x, y), std::make_pair(640, 480));
    platform.PlacePointer(700, 20);
    EXPECT_TRUE(Drain(platform).empty());
    ASSERT_EQ(platform.PointerPosition(x, y), 1);
    EXPECT_EQ(std::make_pair(x, y), std::make_pair(700, 20));
    platform.InjectMouseMove(5, 900);
    platform.PointerPosition(x, y);
    EXPECT_EQ(std::make_pair(x, y), std::make_pair(5, 900));
    // A button event moves the pointer as well; 1279, 959 is the last pixel inside, so it is kept
    // as given.
    platform.InjectMouseButton(SDL_BUTTON_LEFT, true, 1279, 959);
    platform.PointerPosition(x, y);
    EXPECT_EQ(std::make_pair(x, y), std::make_pair(1279, 959));
    // Off the window it is held at the nearest edge, as a message's point would be.
    platform.PlacePointer(-40, 2000);
    platform.PointerPosition(x, y);
    EXPECT_EQ(std::make_pair(x, y), std::make_pair(0, 959));
}
