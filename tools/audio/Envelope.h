#pragma once

// The loudness of one layer over time: a linear attack, an exponential fall towards the sustain level for as
// long as the layer is held, then an exponential release that is faded to exactly zero at its end, so no
// layer ever stops with a click.
class Envelope
{
public:
    float attack = 0.005f; // seconds to full level
    float decay = 0.1f;    // time constant of the fall to sustain
    float sustain = 1.0f;  // level while held
    float release = 0.05f; // time constant after the hold

    // Seconds from the start until the layer is silent, for a hold of `length` seconds.
    float Span(float length) const;
    float Level(float t, float length) const;
};
