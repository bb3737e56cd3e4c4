/*
 * Turns a filter kind, cutoff and q into normalised coefficients and runs samples through them one
 * by one. Set leaves the sample history alone, so the cutoff can move between Process calls
 * without restarting the filter.
 */
#include "Biquad.h"

#include <algorithm>
#include <cmath>
#include <numbers>

void Biquad::Set(FilterKind kind, float cutoff, float q, float sampleRate)
{
    // At 44100 Hz the cutoff is held to 10..19845 Hz, which keeps w below pi.
    float f = std::clamp(cutoff, 10.0f, sampleRate * 0.45f);
    float w = 2.0f * std::numbers::pi_v<float> * f / sampleRate;
    float cosw = std::cos(w);
    float alpha = std::sin(w) / (2.0f * std::max(q, 0.1f));
    float a0 = 1.0f + alpha;
    switch (kind)
    {
    case FilterKind::Lowpass:
        b0 = (1.0f - cosw) * 0.5f;
        b1 = 1.0f - cosw;
        b2 = b0;
        break;
    case FilterKind::Highpass:
        b0 = (1.0f + cosw) * 0.5f;
        b1 = -(1.0f + cosw);
        b2 = b0;
        break;
    case FilterKind::Bandpass: // unit gain at the centre
        b0 = alpha;
        b1 = 0.0f;
        b2 = -alpha;
        break;
    }
    b0 /= a0;
    b1 /= a0;
    b2 /= a0;
    a1 = -2.0f * cosw / a0;
    a2 = (1.0f - alpha) / a0;
}

float Biquad::Process(float x)
{
    float y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
    x2 = x1;
    x1 = x;
    y2 = y1;
    y1 = y;
    return y;
}
