#pragma once

#include "ui/Form.h"

#include <cstdint>

class SpriteButton;
class SpriteSlideBar;

// An up button, a track with a thumb, and a down button, stacked from the top. The position runs over
// 0 .. range; holding a button (or the track above or below the thumb) moves it one step per frame, and
// the thumb can be dragged. The listener hears of it at most every REPEAT_SECONDS.
class ScrollBar : public Form
{
public:
    static constexpr int32_t TRACK_ID = 0x10001;
    static constexpr int32_t UP_ID = 0x20001;
    static constexpr int32_t DOWN_ID = 0x20002;
    static constexpr int32_t THUMB_ID = 0x20003;
    static constexpr float REPEAT_SECONDS = 0.1f;

    ScrollBar();

    void Update(float dt, InputState& input, int& handled, const Vector2& origin) override;
    int OnEvent(int32_t controlId, int code, int px, int py) override;
    // Stacks the up button, the track and the down button from the top; the track takes what the buttons
    // leave of the height.
    void SetSize(const Vector2& size) override;
    // The thumb shows only while there is something to scroll.
    void SetEnabled(int flag) override;

    // The position stays where it is unless it lies beyond the new range. The thumb shows only for a range
    // above 0.
    virtual void SetRange(int32_t pixels);
    virtual int32_t GetScrollPosition() const;
    // Kept inside 0 .. range; the thumb follows.
    void SetScrollPosition(int32_t value);

    int32_t GetRange() const { return range; }
    SpriteSlideBar* GetTrack() const { return track; }
    SpriteButton* GetUpButton() const { return upButton; }
    SpriteButton* GetDownButton() const { return downButton; }
    SpriteButton* GetThumb() const { return thumb; }

private:
    // Puts the thumb on the track for the position.
    void PlaceThumb();
    // Pixels of track per position; 0 when nothing scrolls.
    float Step() const;

    SpriteSlideBar* track = nullptr;
    SpriteButton* upButton = nullptr;
    SpriteButton* downButton = nullptr;
    SpriteButton* thumb = nullptr;
    int32_t range = 0;
    int32_t position = 0;
    int scrolling = 0;
    int draggingThumb = 0;
    // The pointer's height on the bar when it was last over the track.
    int32_t grabOffset = 0;
    // Where inside the thumb it was taken hold of.
    int32_t thumbGrab = 0;
    float repeatTime = 0.0f;
};
