#include "Envelope.h"

#include <algorithm>
#include <cmath>

namespace
{
// After five time constants the release is below 1 %; the last stretch of it is ramped to zero.
constexpr float ReleaseConstants = 5.0f;
} // namespace

float Envelope::Span(float length) const
{
    return length + ReleaseConstants * release;
}

float Envelope::Level(float t, float length) const
{
    if (t < 0.0f || t >= Span(length))
        return 0.0f;
    auto held = [this](float time)
    {
        if (time < attack)
            return time / attack;
        return sustain + (1.0f - sustain) * std::exp(-(time - attack) / decay);
    };
    if (t < length)
        return held(t);
    float afterRelease = t - length;
    float level = held(length) * std::exp(-afterRelease / release);
    float ramp = (Span(length) - t) / release; // the final time constant fades linearly to zero
    return level * std::min(1.0f, ramp);
}
