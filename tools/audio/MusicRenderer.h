#pragma once

#include "AudioBuffer.h"
#include "Song.h"

#include <string>

// Turns a song into a seamless loop: the song as a Standard MIDI File with room after it for the last notes
// and the reverb to ring out, rendered by FluidSynth with a General MIDI sound font, that tail folded back
// onto the start, cut at the loop's last bar line and brought to a common loudness.
class MusicRenderer
{
public:
    MusicRenderer(std::string fluidSynth, std::string soundFont, int sampleRate);

    // Writes `midiPath` and a float render at `renderPath` on the way; both are kept for a look afterwards.
    bool Render(const Song& song, const std::string& midiPath, const std::string& renderPath,
                AudioBuffer& loop, std::string& error) const;

private:
    bool RunFluidSynth(const std::string& midiPath, const std::string& renderPath, std::string& error) const;

    std::string fluidSynth;
    std::string soundFont;
    int sampleRate;
};
