/*
 * Measures and changes the level of interleaved float samples, and folds the tail of a loop onto
 * its start. Both normalisers measure first and then apply one gain to all samples, which keeps
 * the balance between channels.
 */
#include "AudioBuffer.h"

#include <algorithm>
#include <cmath>

// A negative frame count gives an empty buffer.
AudioBuffer::AudioBuffer(int channels, int sampleRate, int frames)
    : channels(channels), sampleRate(sampleRate), samples(static_cast<size_t>(std::max(frames, 0)) * channels)
{
}

float AudioBuffer::Peak() const
{
    float peak = 0.0f;
    for (float s : samples)
        peak = std::max(peak, std::fabs(s));
    return peak;
}

float AudioBuffer::Rms() const
{
    if (samples.empty())
        return 0.0f;
    double sum = 0.0;
    for (float s : samples)
        sum += static_cast<double>(s) * s;
    return static_cast<float>(std::sqrt(sum / static_cast<double>(samples.size())));
}

void AudioBuffer::Scale(float gain)
{
    for (float& s : samples)
        s *= gain;
}

void AudioBuffer::NormalisePeak(float peak)
{
    float current = Peak();
    if (current > 0.0f)
        Scale(peak / current);
}

void AudioBuffer::NormaliseLoudness(float rms, float peakLimit)
{
    float currentRms = Rms();
    float currentPeak = Peak();
    if (currentRms <= 0.0f || currentPeak <= 0.0f)
        return;
    // The smaller gain wins. With rms 0.1 and peak 0.5, aiming at 0.2 with a limit of 0.8 gives
    // min(2, 1.6) = 1.6, so the average only reaches 0.16.
    Scale(std::min(rms / currentRms, peakLimit / currentPeak));
}

bool AudioBuffer::FoldTail(int loopFrames)
{
    int frames = Frames();
    // A tail longer than the loop would be added past the loop's end, where the resize cuts it
    // off.
    if (loopFrames <= 0 || frames < loopFrames || frames - loopFrames > loopFrames)
        return false;
    size_t loopSamples = static_cast<size_t>(loopFrames) * channels;
    // For a stereo loop of 4 frames in a buffer of 5, samples 8 and 9 are added to samples 0 and
    // 1, so each channel stays in place.
    for (size_t i = loopSamples; i < samples.size(); ++i)
        samples[i - loopSamples] += samples[i];
    samples.resize(loopSamples);
    return true;
}
