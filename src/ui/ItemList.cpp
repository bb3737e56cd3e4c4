/*
 * Shows a scrolling column of text rows and turns the pointer's position into a hovered and a
 * selected row, where -1 means none. Update and Paint share one geometry: row i begins at the
 * area's top plus scrollOffset.y plus i times itemHeight. Scrolling down makes scrollOffset.y more
 * negative, and the scroll methods undo a step that would pass either end.
 */
#include "ui/ItemList.h"

#include "assets/Font.h"
#include "graphics/BlitRows.h"
#include "graphics/Gf2D.h"
#include "ui/SpriteFace.h"
#include "ui/Toolkit.h"

void ItemList::Update(float dt, InputState& input, int& handled, const Vector2& origin)
{
    if (!IsVisible())
        return;
    Control::Update(dt, input, handled, origin);
    if (handled)
        return;
    const Pointer pointer = ReadPointer(input, origin);
    if (!pointer.down && !pointer.moved)
        return;
    if (!HitTestScreen(pointer.position))
    {
        // The mouse has gone: no row is under it any more.
        if (pointer.moved)
            hoverIndex = -1;
        return;
    }
    const Point local = ScreenToLocal(pointer.position);
    const Rect area = GetTextArea();
    if (!area.Contains(local))
    {
        hoverIndex = -1;
        return;
    }
    // The inverse of Paint's row position. With the area's top at 10, an offset of -20 and rows 16
    // high, y 30 gives 40 / 16, which is row 2. itemHeight must not be 0.
    const int32_t row = (local.y - area.top - BlitRows::Trunc(scrollOffset.y)) / itemHeight;
    if (pointer.down)
    {
        // A press below the last row keeps the old selection, yet EVENT_SELECT is still sent. The
        // index is set before the event, so the listener already reads the new row.
        if (row < Count())
            selectedIndex = row;
        handled = 1;
        Send(EVENT_SELECT, pointer.position);
    }
    if (pointer.moved)
    {
        hoverIndex = row < Count() ? row : -1;
        handled = 1;
    }
}

void ItemList::Paint(Gf2D& display)
{
    if (!IsVisible())
        return;
    const int enabledNow = IsEnabled();
    const Sprite* frame = enabledNow ? (normalFrame ? normalFrame : Toolkit::DefaultSprite("LIST_001_N"))
                                     : (disabledFrame ? disabledFrame : Toolkit::DefaultSprite("LIST_001_D"));
    DrawFrame(display, frame, 0, 0, width, height, time, 1);

    const Rect area = GetTextArea();
    const int32_t areaWidth = area.right - area.left;
    const int32_t firstTop = area.top + BlitRows::Trunc(scrollOffset.y);
    display.PushState();
    display.IntersectClipLeft(area.left);
    display.IntersectClipTop(area.top);
    display.IntersectClipRight(area.right);
    display.IntersectClipBottom(area.bottom);
    // The selection is filled after the hover bar and so lies over it on a row that has both;
    // pictures and text come last.
    if (hoverIndex != -1)
        display.FillRect(area.left, firstTop + itemHeight * hoverIndex, areaWidth, itemHeight, hoverColor);
    if (selectedIndex != -1)
        display.FillRect(area.left, firstTop + itemHeight * selectedIndex, areaWidth, itemHeight,
                         selectColor);
    const int font = enabledNow ? Toolkit::FONT_NORMAL : Toolkit::FONT_DISABLED;
    const int textStyle = GetTextStyle();
    for (int32_t i = 0; i < Count(); ++i)
    {
        const int32_t rowTop = firstTop + itemHeight * i;
        // Rows scrolled out of the area are not drawn.
        if (rowTop + itemHeight <= area.top || rowTop >= area.bottom)
            continue;
        SpriteFace::Draw(display, GetItemPicture(i), area.left, rowTop, time);
        // A row too long for the area is cut after its last whole letter rather than at both ends.
        const Font* rowFont = FontOrNormal(font);
        // Without a font nothing can be measured, and the whole text is kept.
        const int32_t fitting = rowFont ? rowFont->FittingLength(texts[i], areaWidth) : texts[i].Length();
        DrawText(display, font, fitting < texts[i].Length() ? texts[i].Left(fitting) : texts[i], textStyle,
                 Rect(area.left, rowTop, area.right, rowTop + itemHeight));
    }
    display.PopState();
}

void ItemList::SetNormalFrame(const Sprite* sprite)
{
    normalFrame = sprite;
}

void ItemList::SetDisabledFrame(const Sprite* sprite)
{
    disabledFrame = sprite;
}

const Sprite* ItemList::GetNormalFrame() const
{
    return normalFrame;
}

const Sprite* ItemList::GetDisabledFrame() const
{
    return disabledFrame;
}

void ItemList::ScrollUp(int32_t pixels)
{
    // A step that would pass the top is undone whole, not shortened: from -5, a step of 8 gives 3
    // and goes back to -5.
    scrollOffset.y += static_cast<float>(pixels);
    if (scrollOffset.y > 0.0f)
        scrollOffset.y -= static_cast<float>(pixels);
}

void ItemList::ScrollDown(int32_t pixels)
{
    // With an area 100 high and 10 rows of 16, an offset of -48 leaves 112 and stands; -64 would
    // leave 96, so that step is undone. Rows that do not fill the area cannot be scrolled down at
    // all.
    scrollOffset.y -= static_cast<float>(pixels);
    const Rect area = GetTextArea();
    // The last row's bottom may not rise above the area's bottom.
    if (static_cast<float>(area.bottom - area.top) >
        scrollOffset.y + static_cast<float>(itemHeight) * static_cast<float>(Count()))
        scrollOffset.y += static_cast<float>(pixels);
}

// Hit testing, painting and the scroll limit all ask here, so an override moves them together.
Rect ItemList::GetTextArea() const
{
    return GetClientArea();
}

// Plain lists have no pictures; an override picks one by row index.
const Sprite* ItemList::GetItemPicture(int32_t) const
{
    return nullptr;
}

int ItemList::GetTextStyle() const
{
    return style;
}
