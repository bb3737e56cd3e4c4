#include "platform/FramePacer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace
{
// The loop as the desktop runs it on a virtual clock: each frame takes `work` microseconds, then its present
// takes `present(frame, end of work)` more; the pacer's sleep follows. Returns each frame's sleep.
template <typename PresentTime>
std::vector<int64_t> RunFrames(FramePacer& pacer, int frames, int64_t work, PresentTime present)
{
    std::vector<int64_t> sleeps;
    int64_t now = 0;
    for (int frame = 0; frame < frames; ++frame)
    {
        now += work;
        now += present(frame, now);
        const int64_t sleep = pacer.FramePresented(now);
        sleeps.push_back(sleep);
        now += sleep;
    }
    return sleeps;
}
} // namespace

TEST(FramePacerTest, TheRefreshRateGivesThePeriodAndSixtyHertzWhenUnknown)
{
    const struct
    {
        int rate;
        int64_t period;
    } cases[] = {{0, 16666}, {-1, 16666}, {60, 16666}, {75, 13333}, {144, 6944}};
    for (const auto& c : cases)
        EXPECT_EQ(FramePacer(c.rate).PeriodMicroseconds(), c.period) << c.rate;
}

// Without vsync a present returns at once: every frame then sleeps out the rest of its refresh, so frames
// start one period apart however short the work.
TEST(FramePacerTest, APresentThatReturnsAtOnceSleepsOutTheRestOfTheRefresh)
{
    FramePacer pacer(60);
    const std::vector<int64_t> sleeps = RunFrames(pacer, 10, 1000, [](int, int64_t) { return 50; });
    EXPECT_EQ(sleeps[0], 0);
    for (size_t i = 1; i < sleeps.size(); ++i)
        EXPECT_EQ(sleeps[i], 16666 - 1050) << i;
}

// With vsync the present itself waits for the next refresh, a little early or late; nothing is added.
TEST(FramePacerTest, APresentThatWaitsForTheRefreshIsNeverDelayed)
{
    FramePacer pacer(60);
    const std::vector<int64_t> sleeps = RunFrames(pacer, 60, 3000,
                                                  [](int frame, int64_t now)
                                                  {
                                                      const int64_t jitter = frame % 2 ? 900 : -900;
                                                      const int64_t refresh = 16666 * ((now + 16665) / 16666);
                                                      return refresh + jitter - now;
                                                  });
    for (size_t i = 0; i < sleeps.size(); ++i)
        EXPECT_EQ(sleeps[i], 0) << i;
}

// A slow frame is not made up for with short ones: the next frame still gets its whole refresh.
TEST(FramePacerTest, ALateFrameStartsTheNextRefreshFromItself)
{
    FramePacer pacer(60);
    EXPECT_EQ(pacer.FramePresented(0), 0);
    EXPECT_EQ(pacer.FramePresented(50000), 0);
    EXPECT_EQ(pacer.FramePresented(51000), 16666 - 1000);
    // A frame only just early enough to pass for a blocked present is not held either.
    EXPECT_EQ(pacer.FramePresented(51000 + 15666 + 16666 - 2000), 0);
}
