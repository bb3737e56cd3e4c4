/*
 * Turns presses on two buttons, a track and a thumb into a position within 0 .. range. Update lets
 * the parts take the input first, then reads which one is hovered and either steps the position or
 * drags the thumb. Stepping sets the thumb from the position through PlaceThumb, while dragging
 * works the position out from the thumb; both rest on Step. The listener is told by events and
 * reads the position itself.
 */
#include "ui/ScrollBar.h"

#include "graphics/BlitRows.h"
#include "ui/SpriteButton.h"
#include "ui/SpriteSlideBar.h"

#include <algorithm>
#include <memory>

namespace
{
// The bar owns the part; the returned pointer is only for reaching it.
template <typename T> T* MakePart(Form& bar, int32_t id, float x, float y, float w, float h)
{
    auto part = std::make_unique<T>();
    T* raw = part.get();
    part->SetId(id);
    part->SetPosition(Vector2(x, y));
    part->SetSize(Vector2(w, h));
    part->SetListener(&bar);
    bar.AddChild(std::move(part));
    return raw;
}
} // namespace

ScrollBar::ScrollBar()
{
    upButton = MakePart<SpriteButton>(*this, UP_ID, 0.0f, 0.0f, 20.0f, 20.0f);
    track = MakePart<SpriteSlideBar>(*this, TRACK_ID, 0.0f, 20.0f, 20.0f, 100.0f);
    // Added after the track, so that it is drawn over it and gets the input before it.
    thumb = MakePart<SpriteButton>(*this, THUMB_ID, 0.0f, 20.0f, 20.0f, 10.0f);
    downButton = MakePart<SpriteButton>(*this, DOWN_ID, 0.0f, 120.0f, 20.0f, 20.0f);
}

// A track of 100 with a thumb of 10 has 90 pixels of travel, so a range of 180 gives 0.5.
float ScrollBar::Step() const
{
    if (range <= 0)
        return 0.0f;
    return (track->GetSize().y - thumb->GetSize().y) / static_cast<float>(range);
}

// At 0.5 pixels per position, position 45 lies 22.5 pixels down, cut to 22; on a track starting at
// 20 the thumb stands at 42.
void ScrollBar::PlaceThumb()
{
    if (range <= 0)
        return;
    const Vector2 trackAt = track->GetPosition();
    thumb->SetPosition(Vector2(
        trackAt.x, trackAt.y + static_cast<float>(BlitRows::Trunc(static_cast<float>(position) * Step()))));
}

void ScrollBar::SetRange(int32_t pixels)
{
    range = std::max(pixels, 0);
    position = std::clamp(position, 0, range);
    thumb->SetVisible(range > 0 ? 1 : 0);
    PlaceThumb();
}

int32_t ScrollBar::GetScrollPosition() const
{
    return position;
}

void ScrollBar::SetScrollPosition(int32_t value)
{
    position = std::clamp(value, 0, range);
    PlaceThumb();
}

// Reads the buttons' present heights, so they have to be sized beforehand. A height of 50 with two
// buttons of 20 leaves a track of 10; too small a height gives a track of 0, not a negative one.
void ScrollBar::SetSize(const Vector2& size)
{
    Form::SetSize(size);
    const float upHeight = upButton->GetSize().y;
    const float downHeight = downButton->GetSize().y;
    const float trackHeight = std::max(size.y - upHeight - downHeight, 0.0f);
    upButton->SetPosition(Vector2(0.0f, 0.0f));
    track->SetPosition(Vector2(0.0f, upHeight));
    track->SetSize(Vector2(track->GetSize().x, trackHeight));
    downButton->SetPosition(Vector2(0.0f, upHeight + trackHeight));
    PlaceThumb();
}

void ScrollBar::SetEnabled(int flag)
{
    Form::SetEnabled(flag);
    thumb->SetVisible(range > 0 ? 1 : 0);
}

int ScrollBar::OnEvent(int32_t, int code, int, int)
{
    if (code == EVENT_UP)
    {
        scrolling = 0;
        draggingThumb = 0;
    }
    else if (code == EVENT_LEAVE)
    {
        // Leaving a part ends the stepping but not a drag, so the thumb still follows a pointer
        // that slips off it.
        scrolling = 0;
    }
    return 1;
}

void ScrollBar::Update(float dt, InputState& input, int& handled, const Vector2& origin)
{
    if (!IsVisible())
        return;
    repeatTime += dt;
    const Pointer pointer = ReadPointer(input, origin);
    Form::Update(dt, input, handled, origin);
    if (!IsEnabled())
    {
        // A disabled bar does not scroll, whatever its parts last saw.
        scrolling = 0;
        draggingThumb = 0;
        return;
    }
    const Point local = ScreenToLocal(pointer.position);
    const int onThumb = thumb->IsVisible() && thumb->IsHovered();
    if (upButton->IsHovered() || track->IsHovered() || onThumb || downButton->IsHovered())
    {
        if (pointer.down)
        {
            scrolling = 1;
            if (onThumb)
            {
                draggingThumb = 1;
                // Keeps the held point under the pointer: a press at 47 on a thumb at 42 stores 5,
                // and moving to 60 puts the top at 55.
                thumbGrab = local.y - BlitRows::Trunc(thumb->GetPosition().y);
            }
        }
        if (pointer.up)
            scrolling = 0;
    }
    // Wherever the button goes up, the thumb is let go.
    if (draggingThumb && pointer.up)
    {
        draggingThumb = 0;
        handled = 1;
    }

    if (scrolling)
    {
        if (track->IsHovered() && pointer.Any() && local.y >= 0)
            grabOffset = local.y;
        int direction = 0;
        if (upButton->IsHovered())
        {
            direction = -1;
        }
        else if (downButton->IsHovered())
        {
            direction = 1;
        }
        else if (track->IsHovered() && !draggingThumb && !onThumb)
        {
            // The thumb walks towards the pointer and stops under it.
            const int32_t thumbTop = BlitRows::Trunc(thumb->GetPosition().y);
            const int32_t thumbHeight = BlitRows::Trunc(thumb->GetSize().y);
            const int32_t middle = thumbTop + thumbHeight / 2;
            // No step while the pointer's height lies within the thumb, or the thumb would jitter
            // around it.
            if (grabOffset < thumbTop || grabOffset > thumbTop + thumbHeight)
                direction = grabOffset < middle ? -1 : 1;
        }
        if (direction != 0)
        {
            position = direction < 0 ? std::max(0, position - 1) : std::min(range, position + 1);
            PlaceThumb();
            handled = 1;
            // The position steps every frame, but reports wait for the timer. It also runs while
            // nothing is pressed, so the first step after a pause is reported at once.
            if (repeatTime > REPEAT_SECONDS)
            {
                Send(direction < 0 ? EVENT_LINE_UP : EVENT_LINE_DOWN, pointer.position);
                repeatTime = 0.0f;
            }
        }
    }

    if (draggingThumb && pointer.Any())
    {
        const Vector2 trackAt = track->GetPosition();
        const int32_t trackTop = BlitRows::Trunc(trackAt.y);
        const int32_t trackBottom = trackTop + BlitRows::Trunc(track->GetSize().y);
        const int32_t thumbHeight = BlitRows::Trunc(thumb->GetSize().y);
        // The upper limit is applied last, so a thumb taller than the track stays at the track's
        // top.
        const int32_t top = std::max(std::min(local.y - thumbGrab, trackBottom - thumbHeight), trackTop);
        thumb->SetPosition(Vector2(trackAt.x, static_cast<float>(top)));
        const float step = Step();
        int32_t now = 0;
        // Touching the bottom gives the whole range, which the cut division could miss. Elsewhere
        // a top of 65 on a track from 20 at 0.5 per position gives 90.
        if (top + thumbHeight >= trackBottom)
            now = range;
        else if (step > 0.0f)
            now = std::min(BlitRows::Trunc(static_cast<float>(top - trackTop) / step), range);
        // A drag reports on a change of position only and does not wait for the timer.
        if (now != position)
        {
            position = now;
            Send(EVENT_THUMB_MOVED, pointer.position);
        }
    }
}
