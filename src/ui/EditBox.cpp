/*
 * Edits one line of text held in name, with a selection that runs between anchor and caret in
 * either order and is empty when they are equal. Update feeds the typed codes to TakeCode while
 * the box is focused and enabled, then lets the pointer place or drag the caret. TakeCode builds
 * each edited text as a whole and commits it through Replace. Reselect then refreshes
 * selectedText, which PaintWith draws over the selection bar. Widths are measured in FONT_NORMAL
 * throughout, so hit testing, the length check and painting work from the same numbers.
 */
#include "ui/EditBox.h"

#include "app/InputState.h"
#include "app/KeyCode.h"
#include "assets/Font.h"
#include "assets/Sprite.h"
#include "assets/SpriteItem.h"
#include "core/Constants.h"
#include "graphics/BlitRows.h"
#include "graphics/Gf2D.h"
#include "platform/Platform.h"
#include "ui/Toolkit.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace
{
// Codes up to this are bytes of text; the editing keys come above it.
constexpr int32_t LAST_CHARACTER_CODE = 1000;
// A letter typed with Ctrl arrives as its place in the alphabet: A is 1 and V is 22.
constexpr int32_t CTRL_A = 1;
constexpr int32_t CTRL_C = 3;
constexpr int32_t CTRL_V = 22;
constexpr int32_t CTRL_X = 24;

const Color SELECTION_COLOR = COLOR_BLACK;
const Color DISABLED_SELECTION_COLOR(64, 64, 64);
const String CARET("|");

// Where the platform has no clipboard (no platform at all), copy and paste share this one.
std::string& OwnClipboard()
{
    static std::string text;
    return text;
}

void SetClipboard(const std::string& text)
{
    if (Platform* platform = Platform::Current())
        platform->SetClipboardText(text);
    else
        OwnClipboard() = text;
}

int GetClipboard(std::string& text)
{
    if (Platform* platform = Platform::Current())
        return platform->GetClipboardText(text);
    text = OwnClipboard();
    return 1;
}
} // namespace

void EditBox::Update(float dt, InputState& input, int& handled, const Vector2& origin)
{
    if (!IsVisible())
        return;
    Control::Update(dt, input, handled, origin);
    if (handled)
        return;
    const Pointer pointer = ReadPointer(input, origin);
    if (focused && IsEnabled())
    {
        blink += dt;
        const int shift = input.held[KeyCode::Shift];
        const int ctrl = input.held[KeyCode::Control];
        int32_t code = 0;
        // Several keys can arrive in one frame. They are applied in order, each starting from the
        // text and caret the one before it left, while shift and ctrl are read once for the whole
        // frame.
        while (input.TakeTyped(code))
            TakeCode(code, shift, ctrl);
        // Needed here as well as at the end, because a frame without pointer events returns just
        // below.
        Reselect();
    }
    else
    {
        // Starting from 0 makes the caret visible as soon as the box gets the focus.
        blink = 0.0f;
    }
    if (!pointer.Any())
        return;
    const Point local = ScreenToLocal(pointer.position);
    // The press first: a tap brings its release in the same frame, and that release must end the
    // selection the press began, or the box would hold on to the next click elsewhere.
    if (pointer.down)
    {
        if (HitTestScreen(pointer.position))
        {
            focused = 1;
            handled = 1;
            // The selection starts empty at the press. Dragging then moves only the caret, and the
            // anchor stays behind as the fixed end.
            caret = anchor = IndexAt(local);
            selecting = 1;
        }
        else
        {
            // handled is left alone, so the same press can still reach the control it landed on.
            focused = 0;
        }
    }
    if (selecting)
    {
        if (pointer.up)
        {
            handled = 1;
            selecting = 0;
        }
        // selecting is asked again because the release above may have cleared it; a move in the
        // same frame as the release no longer shifts the caret.
        if (selecting && pointer.moved)
        {
            handled = 1;
            // There is no hit test here, so the drag goes on outside the box: left of the text
            // gives index 0, right of it the length.
            caret = IndexAt(local);
        }
    }
    Reselect();
}

void EditBox::TakeCode(int32_t code, int shift, int ctrl)
{
    // The text is split around the selection. For "abcdef" with anchor 4 and caret 1, start is 1,
    // count is 3, left is "a" and right is "ef". With nothing selected, left and right together
    // are the whole text.
    const int32_t length = name.Length();
    const int32_t start = std::min(anchor, caret);
    const int32_t count = std::abs(caret - anchor);
    const String left = name.Left(start);
    const String right = name.Middle(start + count, -1);
    if (code >= 0 && code <= LAST_CHARACTER_CODE)
    {
        // With Ctrl held no byte is inserted: codes other than the four shortcuts are dropped.
        if (ctrl)
        {
            switch (code)
            {
            case CTRL_A:
                anchor = 0;
                caret = length;
                break;
            case CTRL_C:
                CopySelection();
                break;
            case CTRL_X:
                // The copy comes first, because it reads the selection out of name, which the
                // removal changes.
                CopySelection();
                RemoveSelection(left, right, start);
                break;
            case CTRL_V:
            {
                std::string pasted;
                if (!GetClipboard(pasted))
                    break;
                // The clipboard's text ends at its first zero byte.
                pasted.resize(std::min(pasted.size(), pasted.find('\0')));
                if (pasted.empty())
                    break;
                const String middle(pasted.data(), static_cast<int32_t>(pasted.size()));
                // Pasted text replaces the selection and goes in whole or not at all. With
                // maxLength 10 and 8 bytes of text, pasting 3 is refused (11), but with 2 bytes
                // selected it is taken (9).
                const String joined = left + middle + right;
                // The length limit holds for pasted text as for typed text.
                if ((maxLength == -1 || joined.Length() <= maxLength) && Fits(joined))
                    Replace(joined, start + middle.Length());
                break;
            }
            default:
                return;
            }
            // 1.0 is the start of a visible half second, so the caret stays shown right after the
            // shortcut.
            blink = 1.0f;
            return;
        }
        // left and right leave the selection out, so a typed byte takes its place.
        const String typed = left + static_cast<char>(code) + right;
        if ((maxLength == -1 || length < maxLength) && Fits(typed))
        {
            Replace(typed, start + 1);
            blink = 1.0f;
        }
        return;
    }
    switch (code)
    {
    case KeyCode::TypedDelete:
        // Shift+Delete is a second way to cut.
        if (shift)
        {
            CopySelection();
            RemoveSelection(left, right, start);
        }
        else if (count > 0)
        {
            Replace(left + right, start);
        }
        else if (!right.IsEmpty())
        {
            // Without a selection the caret stands at the start of right, so its first byte goes
            // and the caret stays.
            const String rest = left + right.Middle(1, -1);
            if (Fits(rest))
                Replace(rest, start);
        }
        break;
    case KeyCode::TypedBackspace:
        if (count > 0)
        {
            Replace(left + right, start);
        }
        else if (!left.IsEmpty())
        {
            // The byte before the caret goes and the caret follows it: "abc" with the caret at 2
            // becomes "ac" with the caret at 1.
            const String rest = left.Left(left.Length() - 1) + right;
            if (Fits(rest))
                Replace(rest, start - 1);
        }
        break;
    case KeyCode::TypedEnd:
        caret = length;
        // With Shift the anchor stays, so the selection stretches from it to the end of the text;
        // Home does the same towards the start.
        if (!shift)
            anchor = length;
        break;
    case KeyCode::TypedHome:
        caret = 0;
        if (!shift)
            anchor = 0;
        break;
    case KeyCode::TypedLeft:
        if (shift)
        {
            // Only the caret moves, so the selection grows or shrinks, and passing the anchor
            // turns it round.
            if (caret > 0)
                --caret;
        }
        else
        {
            // A selection collapses to its left edge without a further step: anchor 2 and caret 5
            // both become 2. With none the caret steps back by one, and the clamp holds it at 0.
            caret = anchor = std::clamp(count > 0 ? start : start - 1, 0, length);
        }
        break;
    case KeyCode::TypedRight:
        if (shift)
        {
            if (caret < length)
                ++caret;
        }
        else
        {
            // The mirror of the left key: anchor 2 and caret 5 both become 5, the right edge of
            // the selection.
            caret = anchor = std::clamp(count > 0 ? start + count : start + 1, 0, length);
        }
        break;
    default:
        return;
    }
    blink = 1.0f;
}

// Leaves nothing selected. It does not touch selectedText, so Reselect has to run before the next
// paint; Update sees to that after the last typed code.
void EditBox::Replace(const String& text, int32_t at)
{
    name = text;
    caret = anchor = std::clamp(at, 0, name.Length());
}

void EditBox::RemoveSelection(const String& left, const String& right, int32_t start)
{
    const String rest = left + right;
    if (Fits(rest))
        Replace(rest, start);
}

// Nothing selected leaves the clipboard as it was (a cut of nothing, too, so it loses nothing).
void EditBox::CopySelection() const
{
    const int32_t start = std::min(anchor, caret);
    const int32_t count = std::abs(caret - anchor);
    if (count > 0)
        SetClipboard(std::string(name.CStr() + start, static_cast<size_t>(count)));
}

// The text must be strictly narrower than the area: in an area 100 wide, 99 fits and 100 does not.
// Without a font the text counts as 0 wide.
int EditBox::Fits(const String& text) const
{
    const Font* font = Toolkit::CurrentFont(Toolkit::FONT_NORMAL);
    const Rect area = GetTextArea();
    return (font ? font->TextWidth(text) : 0) < area.right - area.left ? 1 : 0;
}

// Measures count bytes beginning at byte first, so both the text before the caret and a stretch in
// the middle can be asked for.
int32_t EditBox::WidthOf(int32_t first, int32_t count) const
{
    const Font* font = Toolkit::CurrentFont(Toolkit::FONT_NORMAL);
    return font ? font->TextWidth(name.CStr() + first, count) : 0;
}

int32_t EditBox::IndexAt(const Point& local) const
{
    const Rect area = GetTextArea();
    const int32_t length = name.Length();
    // The text stands centred in the area.
    const int32_t x = local.x - (area.right - area.left - WidthOf(0, length)) / 2 - area.left;
    // PaintWith shifts the drawing by the same offset, so a press finds the letter where it is
    // seen.
    const int32_t offset = BlitRows::Trunc(GetTextOffset().x);
    // The border between two indices is the middle of a letter. With letters 10 wide, x 14 gives
    // index 1 (10 + 5 > 14) and x 16 gives index 2, so the caret lands at the nearer side of the
    // letter.
    for (int32_t i = 0; i < length; ++i)
        if (WidthOf(0, i) + WidthOf(i, 1) / 2 + offset > x)
            return i;
    return length;
}

// The lengths are compared first, so the byte comparison stays inside both strings. Equal bytes at
// another place need no new copy, since only the content is painted.
void EditBox::Reselect()
{
    const int32_t start = std::min(anchor, caret);
    const int32_t count = std::abs(caret - anchor);
    if (selectedText.Length() != count ||
        std::char_traits<char>::compare(selectedText.CStr(), name.CStr() + start,
                                        static_cast<size_t>(count)) != 0)
        selectedText = name.Middle(start, count);
}

// Text set from code is stored as it is, without asking maxLength or Fits. name must change before
// the clamps, which use its new length.
void EditBox::SetName(const String& text)
{
    name = text;
    caret = std::clamp(caret, 0, name.Length());
    anchor = std::clamp(anchor, 0, name.Length());
    Reselect();
}

// An override moves the painted text, and its x also moves the hit testing in IndexAt.
Vector2 EditBox::GetTextOffset() const
{
    return VECTOR_ZERO;
}

Rect EditBox::GetTextArea() const
{
    // With a frame of its own the whole box is text area; otherwise the corner items set the
    // insets, and a corner that is absent leaves its two sides at the box edge.
    if (normalFrame)
        return Rect(0, 0, width, height);
    // Inside the corners of the default frame.
    int left = 0;
    int top = 0;
    int right = width;
    int bottom = height;
    const Sprite* frame = Toolkit::DefaultSprite("BUTTON_001_N");
    Rect bounds;
    if (const SpriteItem* topLeft = frame ? frame->GetItem(0) : nullptr;
        topLeft && topLeft->GetBounds(bounds, time))
    {
        // Bounds that begin at -4 put the area's left edge at 4.
        left -= bounds.left;
        top -= bounds.top;
    }
    if (const SpriteItem* bottomRight = frame ? frame->GetItem(3) : nullptr;
        bottomRight && bottomRight->GetBounds(bounds, time))
    {
        // The inset is the far edge of the item's bounds: begin -2 and width 8 move the right edge
        // in by 6.
        right -= bounds.Width() + bounds.left;
        bottom -= bounds.Height() + bounds.top;
    }
    return Rect(left, top, right, bottom);
}

void EditBox::Paint(Gf2D& display)
{
    PaintWith(display, Toolkit::FONT_NORMAL, Toolkit::FONT_SELECTED, Toolkit::FONT_DISABLED);
}

void EditBox::PaintWith(Gf2D& display, int normalFont, int selectedFont, int disabledFont)
{
    if (!IsVisible())
        return;
    const int enabledNow = IsEnabled();
    const Sprite* frame = enabledNow ? (normalFrame ? normalFrame : Toolkit::DefaultSprite("EDIT_001_N"))
                                     : (disabledFrame ? disabledFrame : Toolkit::DefaultSprite("EDIT_001_D"));
    DrawFrame(display, frame, 0, 0, width, height, time, 1);

    const Rect area = GetTextArea();
    // The shift and the clip below last until PopState, so nothing in between may return early.
    display.PushState();
    display.Translate(GetTextOffset(), 1);
    display.IntersectClipLeft(area.left);
    display.IntersectClipTop(area.top);
    display.IntersectClipRight(area.right);
    display.IntersectClipBottom(area.bottom);
    DrawText(display, enabledNow ? normalFont : disabledFont, name, STYLE_CENTRED, area);

    const Font* measure = Toolkit::CurrentFont(Toolkit::FONT_NORMAL);
    const int32_t start = std::min(anchor, caret);
    const int32_t count = std::abs(caret - anchor);
    // A selection stays visible after the focus is lost; the caret does not.
    if (measure && (focused || count > 0))
    {
        // The same centring as in IndexAt: text 40 wide in an area 100 wide begins 30 from its
        // left edge.
        const int32_t textLeft = area.left + (area.right - area.left - measure->TextWidth(name)) / 2;
        const int32_t textTop = area.top + (area.bottom - area.top - measure->TextHeight(name)) / 2;
        if (count > 0)
        {
            // The bar covers letters already drawn, so the selected ones are drawn again on top in
            // their own font.
            const int32_t selectionLeft = textLeft + WidthOf(0, start);
            display.FillRect(selectionLeft, textTop, WidthOf(start, count), measure->LineHeight() + 1,
                             enabledNow ? SELECTION_COLOR : DISABLED_SELECTION_COLOR);
            FontOrNormal(enabledNow ? selectedFont : disabledFont)
                ->DrawText(display, selectionLeft, textTop, selectedText, Color(), 1, 1.0f);
        }
        // Visible in the first half of every second, and right after every key.
        if (focused && BlitRows::Trunc(2.0 * blink) % 2 == 0)
        {
            // Half the caret's width is taken off so that it straddles the border between two
            // letters: 4 wide at 50, it is drawn from 48.
            const int32_t caretX = textLeft + WidthOf(0, caret) - measure->TextWidth(CARET) / 2;
            FontOrNormal(count > 0 ? selectedFont : normalFont)
                ->DrawText(display, caretX, textTop, CARET, Color(), 1, 1.0f);
        }
    }
    display.PopState();
}

void EditBox::SetNormalFrame(const Sprite* sprite)
{
    normalFrame = sprite;
}

void EditBox::SetDisabledFrame(const Sprite* sprite)
{
    disabledFrame = sprite;
}

const Sprite* EditBox::GetNormalFrame() const
{
    return normalFrame;
}

const Sprite* EditBox::GetDisabledFrame() const
{
    return disabledFrame;
}
