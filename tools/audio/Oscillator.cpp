#include "Oscillator.h"

#include <cmath>
#include <numbers>

namespace
{
// The correction that rounds off a unit step at phase 0, for a phase advance of `dt` per sample.
float PolyBlep(float t, float dt)
{
    if (t < dt)
    {
        t /= dt;
        return t + t - t * t - 1.0f;
    }
    if (t > 1.0f - dt)
    {
        t = (t - 1.0f) / dt;
        return t * t + t + t + 1.0f;
    }
    return 0.0f;
}

float Wrap(float phase)
{
    return phase - std::floor(phase);
}
} // namespace

Oscillator::Oscillator(Wave wave, float sampleRate) : wave(wave), sampleRate(sampleRate) {}

float Oscillator::Next(float frequency, float phaseOffset)
{
    float dt = frequency / sampleRate;
    float p = Wrap(phase + phaseOffset);
    float out = 0.0f;
    switch (wave)
    {
    case Wave::Sine:
        out = std::sin(2.0f * std::numbers::pi_v<float> * p);
        break;
    case Wave::Saw:
        out = 2.0f * p - 1.0f - PolyBlep(p, dt);
        break;
    case Wave::Triangle:
        // Its overtones fall off fast enough that the plain shape does not alias audibly.
        out = 1.0f - 4.0f * std::fabs(Wrap(p + 0.25f) - 0.5f);
        break;
    case Wave::Square:
        out = (p < 0.5f ? 1.0f : -1.0f) + PolyBlep(p, dt) - PolyBlep(Wrap(p + 0.5f), dt);
        break;
    case Wave::Pulse:
        out = (p < 0.25f ? 1.0f : -1.0f) + PolyBlep(p, dt) - PolyBlep(Wrap(p + 0.75f), dt) + 0.5f;
        out *= 0.8f;
        break;
    }
    phase = Wrap(phase + dt);
    return out;
}
