#pragma once

#include "AudioBuffer.h"
#include "Biquad.h"
#include "Envelope.h"
#include "Oscillator.h"

#include <cstdint>

// One pitched layer of an effect. Frequencies glide exponentially from `frequency` to `endFrequency` over
// `glide` seconds (the hold when 0); a sine modulator (`fmRatio` times the pitch, depth `fmIndex` following
// the envelope) gives bells and metal; an optional low-pass, swept over the hold, softens bright waves.
struct Tone
{
    float start = 0.0f;
    float length = 0.1f;
    float frequency = 440.0f;
    float endFrequency = 0.0f; // 0: no glide
    float glide = 0.0f;
    Wave wave = Wave::Sine;
    Envelope envelope;
    float gain = 1.0f;
    float vibratoRate = 0.0f;
    float vibratoDepth = 0.0f; // semitones
    float fmRatio = 0.0f;
    float fmIndex = 0.0f;
    float lowpass = 0.0f; // Hz, 0: none
    float endLowpass = 0.0f;
};

// One layer of filtered white noise: hiss, steam, blasts. The filter's cutoff sweeps over the hold.
struct NoiseBurst
{
    float start = 0.0f;
    float length = 0.1f;
    Envelope envelope;
    float gain = 1.0f;
    FilterKind filter = FilterKind::Bandpass;
    float cutoff = 1000.0f;
    float endCutoff = 0.0f; // 0: no sweep
    float q = 0.7f;
};

// Mixes layers into one mono effect. The noise is a fixed sequence, so every build writes the same files.
class EffectSynth
{
public:
    explicit EffectSynth(int sampleRate);

    void Add(const Tone& tone);
    void Add(const NoiseBurst& noise);
    // A feedback echo over everything added so far; the effect grows until the repeats have died away.
    void Echo(float delay, float feedback, float mix);

    // The finished effect with its loudest sample at `peak`.
    AudioBuffer Finish(float peak);

    static float NoteFrequency(int key);

private:
    float* Span(float start, float seconds, int& frames);
    float Random();

    int sampleRate;
    uint32_t noiseState = 0x2545F491u;
    AudioBuffer mix;
};
