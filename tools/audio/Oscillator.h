#pragma once

enum class Wave
{
    Sine,
    Triangle,
    Square,
    Pulse, // a narrow pulse, thinner and brighter than the square
    Saw,
};

// One band-limited oscillator: a phase that advances by the frequency given for each sample. Square, pulse
// and saw get their steps smoothed (polyBLEP) so high notes do not alias into harsh whistles.
class Oscillator
{
public:
    Oscillator(Wave wave, float sampleRate);

    // `phaseOffset` (in cycles) lets a modulator bend the phase, for bell and metal tones.
    float Next(float frequency, float phaseOffset = 0.0f);

private:
    Wave wave;
    float sampleRate;
    float phase = 0.0f;
};
