#include "MusicRenderer.h"
#include "WavFile.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
// A loop whose organ chord is held right up to the loop point, so its release and the reverb ring on into
// the next round: the case where a plain cut clicks.
const char* const heldChord = R"({
  "tempo": 120, "beatsPerBar": 4,
  "sections": { "A": 4 },
  "form": ["A"],
  "tracks": [
    { "name": "Organ", "gmProgram": 17, "gate": 1.0, "reverb": 100,
      "parts": { "A": "r:2 C3+G3+C4:2_1_1_1 |" } }
  ]
})";

float Jump(const AudioBuffer& b, int from, int to)
{
    float jump = 0.0f;
    for (int c = 0; c < b.Channels(); ++c)
        jump = std::max(jump, std::fabs(b.At(to, c) - b.At(from, c)));
    return jump;
}

float Level(const AudioBuffer& b, int from, int frames)
{
    double sum = 0.0;
    for (int i = from; i < from + frames; ++i)
        for (int c = 0; c < b.Channels(); ++c)
            sum += b.At(i, c) * b.At(i, c);
    return static_cast<float>(std::sqrt(sum / (frames * b.Channels())));
}

// The step between neighbouring samples that the music itself makes most of the time.
float TypicalStep(const AudioBuffer& b)
{
    std::vector<float> steps;
    for (int i = 1; i < b.Frames(); ++i)
        steps.push_back(Jump(b, i - 1, i));
    std::sort(steps.begin(), steps.end());
    return steps[steps.size() * 99 / 100];
}
} // namespace

TEST(MusicRenderer, LoopIsCutAtTheLastBarLineAndRunsOnWithoutAClick)
{
    TempDir dir;
    Song song;
    std::string error;
    ASSERT_TRUE(song.Parse(heldChord, error)) << error;
    MusicRenderer renderer(TANDOVAL_FLUIDSYNTH, TANDOVAL_SOUNDFONT, 22050);
    AudioBuffer loop;
    ASSERT_TRUE(renderer.Render(song, dir / "held.mid", dir / "held.wav", loop, error)) << error;
    EXPECT_EQ(loop.Channels(), 2);
    EXPECT_EQ(loop.SampleRate(), 22050);
    EXPECT_EQ(loop.Frames(), 8 * 22050); // four bars at 120
    EXPECT_GT(loop.Rms(), 0.05f);
    EXPECT_LE(loop.Peak(), 0.89f + 1e-6f);

    // Across the seam neither the waveform jumps nor the level drops (20 ms either side).
    int last = loop.Frames() - 1;
    int window = 441;
    EXPECT_LE(Jump(loop, last, 0), TypicalStep(loop));
    float before = Level(loop, loop.Frames() - window, window);
    float after = Level(loop, 0, window);
    EXPECT_GT(before, 0.05f);
    EXPECT_NEAR(after / before, 1.0f, 0.25f);

    // The same render cut without the fold leaves a gap at the seam: the check above can tell.
    AudioBuffer raw;
    ASSERT_TRUE(WavFile::Load(dir / "held.wav", raw));
    ASSERT_GT(raw.Frames(), loop.Frames());
    EXPECT_LT(Level(raw, 0, window), 0.1f * Level(raw, loop.Frames() - window, window));
}

TEST(MusicRenderer, ReportsAMissingSynthesiser)
{
    TempDir dir;
    Song song;
    std::string error;
    ASSERT_TRUE(song.Parse(heldChord, error)) << error;
    MusicRenderer renderer(dir / "no-such-fluidsynth", TANDOVAL_SOUNDFONT, 22050);
    AudioBuffer loop;
    EXPECT_FALSE(renderer.Render(song, dir / "held.mid", dir / "held.wav", loop, error));
    EXPECT_EQ(loop.Frames(), 0);
}
