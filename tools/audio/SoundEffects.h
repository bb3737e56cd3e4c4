#pragma once

#include "AudioBuffer.h"

#include <string>
#include <vector>

// The game's sound effects, each a recipe of synthesised layers, by the name of its file without ".WAV".
class SoundEffects
{
public:
    static constexpr int SampleRate = 44100;

    static std::vector<std::string> Names();
    // False for a name we have no recipe for.
    static bool Render(const std::string& name, AudioBuffer& out);
};
