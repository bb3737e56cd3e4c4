#pragma once

#include "AudioBuffer.h"

#include <cstdint>
#include <string>
#include <vector>

// RIFF WAVE files. The game's sounds are written as 16-bit PCM; the reader also takes 32-bit float data,
// which is what the music renderer asks FluidSynth for so that nothing clips before normalisation.
class WavFile
{
public:
    // 16-bit PCM, samples clamped to -1..1 and rounded. Fails (empty result) when the data would not fit
    // a RIFF file.
    static std::vector<uint8_t> Encode(const AudioBuffer& buffer);
    static bool Decode(const std::vector<uint8_t>& bytes, AudioBuffer& buffer);

    static bool Save(const std::string& path, const AudioBuffer& buffer);
    static bool Load(const std::string& path, AudioBuffer& buffer);
};
