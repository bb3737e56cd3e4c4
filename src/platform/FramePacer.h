#pragma once

#include <cstdint>

// When the next frame is due. Where a present waits for the display's vertical blank, frames already come
// once a refresh and nothing is added; where it returns at once (no vsync, a virtual X server, some drivers),
// the loop sleeps until one refresh after the last frame instead of spinning a core. A frame that comes late
// starts the next refresh from itself: the game never hurries to catch up.
class FramePacer
{
public:
    // Refresh rate in Hz; 0 (unknown) counts as 60.
    explicit FramePacer(int refreshRate = 0) { SetRefreshRate(refreshRate); }

    void SetRefreshRate(int refreshRate);
    int64_t PeriodMicroseconds() const { return period; }

    // A frame was presented at `now` (microseconds of any steady clock): how long to sleep before the next.
    int64_t FramePresented(int64_t now);

private:
    // A present that blocked on vsync may return this much before the refresh we expected.
    static constexpr int64_t SLACK = 2000;

    int64_t period = 0;
    int64_t due = 0;
    bool started = false;
};
