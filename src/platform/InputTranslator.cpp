/*
 * Turns key, text and pointer reports into queued window messages, remembering between calls which
 * keys and mouse buttons are down. Key records each press in keys, and Text, MouseFlags and later
 * Key calls read the modifiers from there, so reports must be fed in the order they happened.
 * Pointer positions go through the letterbox into client coordinates before they are packed into
 * lParam. Switching to fullscreen is left to the caller, through the action Key returns.
 */
#include "platform/InputTranslator.h"

#include "platform/CodePage.h"
#include "platform/KeyMapping.h"
#include "platform/Letterbox.h"

#include <SDL2/SDL_mouse.h>
#include <SDL2/SDL_scancode.h>

// Key checks scancodes against SDL's count, while the header sizes keys with a literal 512; the
// two must agree.
static_assert(SDL_NUM_SCANCODES == 512);

void InputTranslator::SetClientSize(int width, int height)
{
    clientWidth = width;
    clientHeight = height;
}

bool InputTranslator::IsHeld(int scancodeA, int scancodeB) const
{
    return keys[scancodeA] != Released || keys[scancodeB] != Released;
}

InputTranslator::Action InputTranslator::Key(int scancode, bool down, bool repeat, bool numLock)
{
    if (scancode <= 0 || scancode >= SDL_NUM_SCANCODES)
        return None;
    const int vk = KeyMapping::VirtualKey(scancode, numLock);
    Press& press = keys[scancode];
    if (!down)
    {
        // Read before the reset below: if Alt is let go before the letter, the letter's release
        // must still go out as WM_SYSKEYUP.
        const bool system = press == SystemPress;
        press = Released;
        if (vk != 0)
            queue.Post(Message{system ? WM_SYSKEYUP : WM_KEYUP, static_cast<uintptr_t>(vk), 0});
        return None;
    }

    if (vk == 0)
        return None;
    // Alt's own press is not recorded yet at this point, so the scancode is tested as well as the
    // held state.
    const bool alt = scancode == SDL_SCANCODE_LALT || scancode == SDL_SCANCODE_RALT ||
                     IsHeld(SDL_SCANCODE_LALT, SDL_SCANCODE_RALT);
    if (!alt)
    {
        // This also overwrites SystemPress: a key still repeating after Alt is let go now sends
        // WM_KEYDOWN, so its release must be WM_KEYUP.
        press = GamePress;
        queue.Post(Message{WM_KEYDOWN, static_cast<uintptr_t>(vk), 0});
        // The keyboard layout turns Ctrl+letter into its control code (Ctrl+A = 1 ... Ctrl+Z = 26).
        if (vk >= 'A' && vk <= 'Z' && IsHeld(SDL_SCANCODE_LCTRL, SDL_SCANCODE_RCTRL))
            queue.Post(Message{WM_CHAR, static_cast<uintptr_t>(vk - 'A' + 1), 0});
        return None;
    }

    // A key that went down before Alt keeps GamePress, so its release still matches the WM_KEYDOWN
    // already sent.
    if (press != GamePress)
        press = SystemPress;
    queue.Post(Message{WM_SYSKEYDOWN, static_cast<uintptr_t>(vk), 0});
    // Without this, holding Alt+Enter would flip the display mode at every repeat.
    if (repeat)
        return None;
    if (vk == VK_RETURN)
        return ToggleFullscreen;
    // Alt+F4 closes the window, as the desktop's own handling of a system key does.
    if (vk == VK_F4)
        queue.Post(Message{WM_DESTROY, 0, 0});
    return None;
}

void InputTranslator::Text(const char* utf8)
{
    // Ctrl+letter is a command, queued with its key. Whatever the desktop types with Alt held is text: AltGr
    // gives "@", "{" and the euro sign on European layouts, and some desktops report AltGr as Ctrl+Alt.
    if (IsHeld(SDL_SCANCODE_LCTRL, SDL_SCANCODE_RCTRL) && !IsHeld(SDL_SCANCODE_LALT, SDL_SCANCODE_RALT))
        return;
    const std::string bytes = CodePage::FromUtf8Lenient(utf8);
    for (const char c : bytes)
    {
        // Where char is signed, a byte such as 0xA1 would widen to a huge wParam without the step
        // through unsigned char.
        if (c != 0)
            queue.Post(Message{WM_CHAR, static_cast<uintptr_t>(static_cast<unsigned char>(c)), 0});
    }
}

void InputTranslator::ToClient(int px, int py, int windowWidth, int windowHeight, int& cx, int& cy) const
{
    const Letterbox box = Letterbox::Fit(windowWidth, windowHeight, clientWidth, clientHeight);
    box.ToClient(px, py, clientWidth, clientHeight, cx, cy);
}

// With a 640 x 480 client in a 1280 x 960 window, pixel (100, 200) becomes (50, 100), packed as 50
// | 100 << 16.
intptr_t InputTranslator::ClientPoint(int px, int py, int windowWidth, int windowHeight) const
{
    int cx = 0;
    int cy = 0;
    ToClient(px, py, windowWidth, windowHeight, cx, cy);
    return MakeLParam(cx, cy);
}

uintptr_t InputTranslator::MouseFlags() const
{
    uintptr_t flags = 0;
    if (leftHeld)
        flags |= MK_LBUTTON;
    if (rightHeld)
        flags |= MK_RBUTTON;
    if (IsHeld(SDL_SCANCODE_LSHIFT, SDL_SCANCODE_RSHIFT))
        flags |= MK_SHIFT;
    if (IsHeld(SDL_SCANCODE_LCTRL, SDL_SCANCODE_RCTRL))
        flags |= MK_CONTROL;
    return flags;
}

void InputTranslator::MouseMove(int px, int py, int windowWidth, int windowHeight)
{
    queue.Post(Message{WM_MOUSEMOVE, MouseFlags(), ClientPoint(px, py, windowWidth, windowHeight)});
}

void InputTranslator::MouseButton(int button, bool down, int px, int py, int windowWidth, int windowHeight)
{
    uint32_t message = 0;
    if (button == SDL_BUTTON_LEFT)
    {
        // Set before MouseFlags runs, so a press carries its own MK_LBUTTON and a release does
        // not.
        leftHeld = down;
        message = down ? WM_LBUTTONDOWN : WM_LBUTTONUP;
    }
    else if (button == SDL_BUTTON_RIGHT)
    {
        rightHeld = down;
        message = down ? WM_RBUTTONDOWN : WM_RBUTTONUP;
    }
    else
    {
        return;
    }
    queue.Post(Message{message, MouseFlags(), ClientPoint(px, py, windowWidth, windowHeight)});
}
