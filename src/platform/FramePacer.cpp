#include "platform/FramePacer.h"

namespace
{
constexpr int DEFAULT_REFRESH_RATE = 60;
constexpr int64_t MICROSECONDS = 1000000;
} // namespace

void FramePacer::SetRefreshRate(int refreshRate)
{
    period = MICROSECONDS / (refreshRate > 0 ? refreshRate : DEFAULT_REFRESH_RATE);
}

int64_t FramePacer::FramePresented(int64_t now)
{
    const int64_t early = started ? due - now : 0;
    // Early by no more than the slack, the present waited for the refresh itself.
    const int64_t sleep = early > SLACK ? early : 0;
    due = now + sleep + period;
    started = true;
    return sleep;
}
