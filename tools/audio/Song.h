#pragma once

#include "MidiWriter.h"
#include "NoteText.h"

#include <cstdint>
#include <string>
#include <vector>

// One piece of our music as written in data-src/music/*.json: tempo, metre, sections of a number of bars,
// the form (the order the sections play in, once round the loop) and the tracks, each an instrument by
// General MIDI program with one part per section in the note language of NoteText.
class Song
{
public:
    static constexpr int TicksPerBeat = 480;

    bool Parse(const std::string& jsonText, std::string& error);
    bool Load(const std::string& path, std::string& error);

    uint32_t TicksPerBar() const { return static_cast<uint32_t>(TicksPerBeat * beatsPerBar); }
    uint32_t LoopTicks() const { return loopTicks; }
    double TicksToSeconds(uint32_t ticks) const { return ticks * 60.0 / (tempo * TicksPerBeat); }
    // Whole bars lasting at least `seconds`: the room left after the loop for the last notes to ring out.
    uint32_t TailTicks(double seconds) const;

    // The form played once, every track then silent for `tailTicks`.
    void WriteMidi(MidiWriter& midi, uint32_t tailTicks) const;

private:
    struct Track
    {
        std::string name;
        int channel = 0;
        int program = -1; // 0-based; -1 leaves the channel's default (drum kits)
        int volume = 100;
        int pan = 64;
        int reverb = 40;
        int chorus = 0;
        std::vector<NoteEvent> notes; // over the whole loop, lengths already shortened by the gate
    };

    double tempo = 120.0;
    int beatsPerBar = 4;
    uint32_t loopTicks = 0;
    std::vector<Track> tracks;
};
