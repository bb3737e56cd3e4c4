#pragma once

#include <cstddef>
#include <vector>

// Float samples in -1..1, interleaved by channel: what the synthesiser and the music renderer work on before
// the result is written as 16-bit PCM.
class AudioBuffer
{
public:
    AudioBuffer() = default;
    AudioBuffer(int channels, int sampleRate, int frames);

    int Channels() const { return channels; }
    int SampleRate() const { return sampleRate; }
    int Frames() const { return channels > 0 ? static_cast<int>(samples.size()) / channels : 0; }
    double Seconds() const { return sampleRate > 0 ? static_cast<double>(Frames()) / sampleRate : 0.0; }

    float& At(int frame, int channel)
    {
        return samples[static_cast<std::size_t>(frame) * channels + channel];
    }
    float At(int frame, int channel) const
    {
        return samples[static_cast<std::size_t>(frame) * channels + channel];
    }
    std::vector<float>& Samples() { return samples; }
    const std::vector<float>& Samples() const { return samples; }

    float Peak() const;
    float Rms() const;
    void Scale(float gain);

    // Brings the loudest sample to `peak` (a silent buffer stays silent).
    void NormalisePeak(float peak);
    // Aims at an average level of `rms` without letting any sample pass `peakLimit`, so that tracks with
    // different arrangements sound equally loud.
    void NormaliseLoudness(float rms, float peakLimit);

    // Makes a loop of exactly `loopFrames` frames: everything past the loop end (the release and reverb
    // tail of its last notes) is added onto its start, where it sounds when the loop comes round again.
    // Returns false when the buffer is shorter than the loop or the tail is longer than the loop.
    bool FoldTail(int loopFrames);

private:
    int channels = 0;
    int sampleRate = 0;
    std::vector<float> samples;
};
