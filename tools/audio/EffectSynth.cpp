/*
 * Builds one mono effect by summing tones and noise bursts into a shared buffer that grows as
 * layers need it. Each Add walks its layer sample by sample, shaping it with the envelope, while
 * slower controls are refreshed once per ControlStep. Echo reaches only the layers already added,
 * and Finish hands the buffer away, so it comes last. Noise bursts share one random state, so
 * their order decides which samples each gets.
 */
#include "EffectSynth.h"

#include <algorithm>
#include <cmath>

namespace
{
// Filters and glides are recomputed this often (samples): smooth to the ear, cheap to run.
constexpr int ControlStep = 16;

// Moves by equal ratios rather than equal steps: from 400 to 100, the halfway point gives 200.
// Past `length` the value stays at `to`.
float Sweep(float from, float to, float t, float length)
{
    if (to <= 0.0f || length <= 0.0f)
        return from;
    float x = std::clamp(t / length, 0.0f, 1.0f);
    return from * std::pow(to / from, x);
}
} // namespace

EffectSynth::EffectSynth(int sampleRate) : sampleRate(sampleRate), mix(1, sampleRate, 0) {}

float EffectSynth::NoteFrequency(int key)
{
    // Key 69 is 440 Hz and twelve keys double the frequency, so key 81 gives 880.
    return 440.0f * std::pow(2.0f, (key - 69) / 12.0f);
}

float EffectSynth::Random()
{
    // A xorshift step never turns a nonzero state into zero, so the nonzero seed keeps the
    // sequence going.
    noiseState ^= noiseState << 13;
    noiseState ^= noiseState >> 17;
    noiseState ^= noiseState << 5;
    return static_cast<float>(noiseState) / 2147483648.0f - 1.0f;
}

// Returns where the layer starts in the mix, enlarging it with silence if needed. The pointer
// holds only until the mix is resized again, so each Add asks for its own.
float* EffectSynth::Span(float start, float seconds, int& frames)
{
    int first = static_cast<int>(std::lround(std::max(start, 0.0f) * sampleRate));
    frames = static_cast<int>(std::ceil(seconds * sampleRate));
    if (mix.Frames() < first + frames)
        mix.Samples().resize(static_cast<size_t>(first + frames), 0.0f);
    return mix.Samples().data() + first;
}

void EffectSynth::Add(const Tone& tone)
{
    int frames = 0;
    float* out = Span(tone.start, tone.envelope.Span(tone.length), frames);
    Oscillator carrier(tone.wave, static_cast<float>(sampleRate));
    Oscillator modulator(Wave::Sine, static_cast<float>(sampleRate));
    Oscillator vibrato(Wave::Sine, static_cast<float>(sampleRate));
    Biquad lowpass;
    float glide = tone.glide > 0.0f ? tone.glide : tone.length;
    float frequency = tone.frequency;
    for (int i = 0; i < frames; ++i)
    {
        float t = static_cast<float>(i) / sampleRate;
        // This also runs at i = 0, so the pitch and filter are set before the first sample uses
        // them.
        if (i % ControlStep == 0)
        {
            frequency = Sweep(tone.frequency, tone.endFrequency, t, glide);
            if (tone.lowpass > 0.0f)
                lowpass.Set(FilterKind::Lowpass, Sweep(tone.lowpass, tone.endLowpass, t, tone.length), 0.8f,
                            static_cast<float>(sampleRate));
        }
        float level = tone.envelope.Level(t, tone.length);
        float pitch = frequency;
        if (tone.vibratoDepth > 0.0f)
            pitch *= std::pow(2.0f, tone.vibratoDepth * vibrato.Next(tone.vibratoRate) / 12.0f);
        float bend = 0.0f;
        // The index is in radians, but the oscillator takes its offset in cycles, hence the
        // division by two pi.
        if (tone.fmRatio > 0.0f)
            bend = tone.fmIndex * level * modulator.Next(pitch * tone.fmRatio) / 6.2831853f;
        float s = carrier.Next(pitch, bend);
        if (tone.lowpass > 0.0f)
            s = lowpass.Process(s);
        out[i] += s * level * tone.gain;
    }
}

void EffectSynth::Add(const NoiseBurst& noise)
{
    int frames = 0;
    float* out = Span(noise.start, noise.envelope.Span(noise.length), frames);
    Biquad filter;
    for (int i = 0; i < frames; ++i)
    {
        float t = static_cast<float>(i) / sampleRate;
        if (i % ControlStep == 0)
            filter.Set(noise.filter, Sweep(noise.cutoff, noise.endCutoff, t, noise.length), noise.q,
                       static_cast<float>(sampleRate));
        out[i] += filter.Process(Random()) * noise.envelope.Level(t, noise.length) * noise.gain;
    }
}

void EffectSynth::Echo(float delay, float feedback, float wet)
{
    // A delay of at least one sample makes echo[i - d] an element that is already computed.
    int d = std::max(1, static_cast<int>(std::lround(delay * sampleRate)));
    // Enough repeats for the last to fall below 1 % of the first.
    int repeats = static_cast<int>(std::ceil(std::log(0.01f) / std::log(std::clamp(feedback, 0.01f, 0.9f))));
    std::vector<float> dry = mix.Samples();
    std::vector<float>& out = mix.Samples();
    // With feedback 0.5, log(0.01) / log(0.5) is about 6.6, so seven delays of room are added.
    out.resize(dry.size() + static_cast<size_t>(d) * repeats, 0.0f);
    std::vector<float> echo(out.size(), 0.0f);
    for (size_t i = static_cast<size_t>(d); i < out.size(); ++i)
    {
        float source = i - d < dry.size() ? dry[i - d] : 0.0f;
        echo[i] = source + feedback * echo[i - d];
        out[i] += wet * echo[i];
    }
}

AudioBuffer EffectSynth::Finish(float peak)
{
    std::vector<float>& s = mix.Samples();
    // Drop the inaudible end of the last release or echo.
    float threshold = mix.Peak() * 1e-4f;
    size_t end = s.size();
    while (end > 0 && std::fabs(s[end - 1]) <= threshold)
        --end;
    s.resize(end);
    mix.NormalisePeak(peak);
    // Every layer starts and ends at zero; a millisecond's ramp at both ends makes sure of it after trimming.
    int ramp = std::min(static_cast<int>(end / 2), sampleRate / 1000);
    for (int i = 0; i < ramp; ++i)
    {
        float g = static_cast<float>(i) / ramp;
        s[i] *= g;
        s[end - 1 - i] *= g;
    }
    return std::move(mix);
}
