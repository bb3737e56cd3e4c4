#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Standard MIDI Files, format 1: events are collected per track at absolute ticks and written sorted, with
// delta times as variable-length quantities. Track 0 is the conductor track (tempo, metre).
class MidiWriter
{
public:
    explicit MidiWriter(int ticksPerBeat);

    int AddTrack();
    int TrackCount() const { return static_cast<int>(tracks.size()); }

    void Tempo(int track, uint32_t tick, double beatsPerMinute);
    void TimeSignature(int track, uint32_t tick, int beatsPerBar);
    void TrackName(int track, const std::string& name);
    void ProgramChange(int track, uint32_t tick, int channel, int program);
    void Controller(int track, uint32_t tick, int channel, int controller, int value);
    void Note(int track, uint32_t tick, uint32_t length, int channel, int key, int velocity);
    // Every track ends here at the earliest, so that the file lasts at least this long.
    void EndAt(uint32_t tick);

    // The whole file; empty when a delta time or a chunk is too large for the format.
    std::vector<uint8_t> Build() const;
    bool Save(const std::string& path) const;

    // Appends a variable-length quantity (7 bits per byte, most significant first); false past 0x0FFFFFFF.
    static bool AppendVarint(std::vector<uint8_t>& out, uint32_t value);

private:
    struct Event
    {
        uint32_t tick;
        int order; // note-offs sort before anything else at the same tick, so a repeated key sounds again
        uint32_t sequence;
        std::vector<uint8_t> bytes;
    };

    void Add(int track, uint32_t tick, int order, std::vector<uint8_t> bytes);

    int ticksPerBeat;
    uint32_t endTick = 0;
    uint32_t nextSequence = 0;
    std::vector<std::vector<Event>> tracks;
};
