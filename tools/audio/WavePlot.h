#pragma once

#include "AudioBuffer.h"

#include <string>
#include <vector>

// A picture to look at what we cannot listen to here: one row per sound, its waveform (peaks per column,
// with lines at full scale) above its spectrogram (0..11 kHz, 80 dB of range), written as a PNG.
class WavePlot
{
public:
    static constexpr int Width = 800;
    static constexpr int WaveHeight = 100;
    static constexpr int SpectrumHeight = 120;

    void Add(const AudioBuffer& sound);
    bool Save(const std::string& path) const;

private:
    void DrawWave(const AudioBuffer& sound, int top);
    void DrawSpectrum(const AudioBuffer& sound, int top);

    int height = 0;
    std::vector<uint8_t> rgb;
};
