#pragma once

enum class FilterKind
{
    Lowpass,
    Highpass,
    Bandpass,
};

// A second-order filter (the usual cookbook biquad). Its cutoff may move while it runs, for sweeps.
class Biquad
{
public:
    void Set(FilterKind kind, float cutoff, float q, float sampleRate);
    float Process(float x);

private:
    float b0 = 1.0f, b1 = 0.0f, b2 = 0.0f, a1 = 0.0f, a2 = 0.0f;
    float x1 = 0.0f, x2 = 0.0f, y1 = 0.0f, y2 = 0.0f;
};
