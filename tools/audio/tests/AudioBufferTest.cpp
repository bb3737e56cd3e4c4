/*
 * Works through the sample arithmetic with small hand-made buffers: folding a tail onto a loop's
 * start, scaling to an average level under a peak ceiling, and an envelope's level over time.
 * Exact sums are compared directly, while levels that come from curves are held to narrow ranges.
 */
#include "AudioBuffer.h"
#include "Envelope.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

TEST(AudioBuffer, FoldTailAddsWhatRingsPastTheLoopOntoItsStart)
{
    AudioBuffer b(2, 10, 7);
    for (int i = 0; i < 7; ++i)
    {
        // The right channel mirrors the left, so a fold that mixed the channels up would show.
        b.At(i, 0) = static_cast<float>(i + 1);
        b.At(i, 1) = -static_cast<float>(i + 1);
    }
    // Frames 5 and 6 hold 6 and 7 and land on frames 0 and 1, giving 7 and 9.
    ASSERT_TRUE(b.FoldTail(5));
    ASSERT_EQ(b.Frames(), 5);
    const float left[] = {1 + 6, 2 + 7, 3, 4, 5};
    for (int i = 0; i < 5; ++i)
    {
        EXPECT_FLOAT_EQ(b.At(i, 0), left[i]) << i;
        EXPECT_FLOAT_EQ(b.At(i, 1), -left[i]) << i;
    }
}

TEST(AudioBuffer, FoldTailRefusesBuffersThatDoNotMakeOneLoop)
{
    AudioBuffer shortOne(1, 10, 4);
    EXPECT_FALSE(shortOne.FoldTail(5));
    AudioBuffer longTail(1, 10, 11);
    EXPECT_FALSE(longTail.FoldTail(5)); // a tail longer than the loop would overlap itself
    EXPECT_FALSE(longTail.FoldTail(0));
    EXPECT_EQ(longTail.Frames(), 11);
    // A tail as long as the loop, 10 = 5 + 5, is the longest accepted.
    AudioBuffer exact(1, 10, 10);
    EXPECT_TRUE(exact.FoldTail(5));
}

TEST(AudioBuffer, LoudnessAimsAtTheAverageButNeverPassesThePeakLimit)
{
    AudioBuffer quiet(1, 100, 100);
    for (int i = 0; i < 100; ++i)
        quiet.At(i, 0) = 0.01f * std::sin(i * 0.3f);
    quiet.NormaliseLoudness(0.1f, 0.9f);
    EXPECT_NEAR(quiet.Rms(), 0.1f, 1e-4f);

    AudioBuffer spiky(1, 100, 100); // one loud click in silence: the peak limit decides
    spiky.At(50, 0) = 0.2f;
    // The click's average level is 0.2 / 10 = 0.02, so reaching 0.1 needs a gain of 5 and a peak
    // of 1.0; the limit holds the gain to 4.5.
    spiky.NormaliseLoudness(0.1f, 0.9f);
    EXPECT_FLOAT_EQ(spiky.Peak(), 0.9f);

    AudioBuffer silent(1, 100, 10);
    silent.NormaliseLoudness(0.1f, 0.9f);
    silent.NormalisePeak(0.5f);
    EXPECT_EQ(silent.Peak(), 0.0f);
}

TEST(Envelope, StartsAndEndsAtZeroAndHoldsInBetween)
{
    Envelope e;
    e.attack = 0.01f;
    e.decay = 0.05f;
    e.sustain = 0.5f;
    e.release = 0.02f;
    const float length = 0.2f;
    // The span runs five release times past the note: 0.2 + 5 * 0.02.
    EXPECT_FLOAT_EQ(e.Span(length), 0.3f);
    struct Case
    {
        float t, low, high;
    };
    const Case cases[] = {
        {-0.01f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f},   {0.005f, 0.49f, 0.51f}, {0.01f, 0.99f, 1.0f},
        {0.19f, 0.5f, 0.53f}, {0.22f, 0.18f, 0.2f}, {0.299f, 0.0f, 0.001f}, {0.3f, 0.0f, 0.0f},
    };
    for (const Case& c : cases)
    {
        float level = e.Level(c.t, length);
        EXPECT_GE(level, c.low) << c.t;
        EXPECT_LE(level, c.high) << c.t;
    }
}
