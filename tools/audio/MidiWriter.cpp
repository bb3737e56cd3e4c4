/*
 * Collects MIDI messages as ready-made bytes with absolute ticks, then sorts and serialises them
 * into a file image. AddTrack comes first, because the other calls take the index it returns and
 * events for an unknown track are dropped. Events may be added in any tick order, since Build
 * works out the delta times after sorting. Save writes what Build returns and treats an empty
 * result as failure.
 */
#include "MidiWriter.h"

#include <algorithm>
#include <cmath>
#include <fstream>

namespace
{
// Most significant byte first, as the format stores its chunk lengths.
void PutU32(std::vector<uint8_t>& out, uint32_t v)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<uint8_t>(v >> shift));
}

uint8_t Clamp7(int v)
{
    return static_cast<uint8_t>(std::clamp(v, 0, 127));
}

// Message kind in the high four bits, channel in the low four: 0x90 on channel 9 gives 0x99.
uint8_t Status(int kind, int channel)
{
    return static_cast<uint8_t>(kind | (std::clamp(channel, 0, 15)));
}
} // namespace

// The header's division field counts ticks per quarter note only while its top bit is clear, hence
// the limit of 0x7FFF.
MidiWriter::MidiWriter(int ticksPerBeat) : ticksPerBeat(std::clamp(ticksPerBeat, 1, 0x7FFF)) {}

int MidiWriter::AddTrack()
{
    tracks.emplace_back();
    return static_cast<int>(tracks.size()) - 1;
}

void MidiWriter::Add(int track, uint32_t tick, int order, std::vector<uint8_t> bytes)
{
    if (track < 0 || track >= TrackCount())
        return;
    // std::sort is not stable, so the running sequence number is what keeps events of equal tick
    // and order as they were added.
    tracks[track].push_back(Event{tick, order, nextSequence++, std::move(bytes)});
}

void MidiWriter::Tempo(int track, uint32_t tick, double beatsPerMinute)
{
    // The message carries microseconds per beat in three bytes, so 120 beats per minute becomes
    // 500000 and the result is limited to 24 bits.
    uint32_t micros =
        static_cast<uint32_t>(std::clamp(std::lround(60000000.0 / beatsPerMinute), 1L, 0xFFFFFFL));
    Add(track, tick, 1,
        {0xFF, 0x51, 0x03, static_cast<uint8_t>(micros >> 16), static_cast<uint8_t>(micros >> 8),
         static_cast<uint8_t>(micros)});
}

// The format stores the lower number of the metre as a power of two, so the 2 in the message means
// quarter notes.
void MidiWriter::TimeSignature(int track, uint32_t tick, int beatsPerBar)
{
    // Quarter-note beats, 24 clocks per metronome click, 8 thirty-seconds per quarter.
    Add(track, tick, 1, {0xFF, 0x58, 0x04, Clamp7(beatsPerBar), 2, 24, 8});
}

void MidiWriter::TrackName(int track, const std::string& name)
{
    std::vector<uint8_t> bytes{0xFF, 0x03};
    AppendVarint(bytes, static_cast<uint32_t>(name.size()));
    bytes.insert(bytes.end(), name.begin(), name.end());
    // Order 0 puts the name ahead of the setup events and notes at tick 0.
    Add(track, 0, 0, std::move(bytes));
}

void MidiWriter::ProgramChange(int track, uint32_t tick, int channel, int program)
{
    Add(track, tick, 1, {Status(0xC0, channel), Clamp7(program)});
}

void MidiWriter::Controller(int track, uint32_t tick, int channel, int controller, int value)
{
    Add(track, tick, 1, {Status(0xB0, channel), Clamp7(controller), Clamp7(value)});
}

void MidiWriter::Note(int track, uint32_t tick, uint32_t length, int channel, int key, int velocity)
{
    // Velocity is at least 1 because a note-on with velocity 0 counts as a note-off.
    Add(track, tick, 2,
        {Status(0x90, channel), Clamp7(key), static_cast<uint8_t>(std::clamp(velocity, 1, 127))});
    // A note-off sorts before a note-on at the same tick, so a zero length would end the note
    // before it began; one tick is the minimum.
    Add(track, tick + std::max<uint32_t>(length, 1), 0, {Status(0x80, channel), Clamp7(key), 0});
}

void MidiWriter::EndAt(uint32_t tick)
{
    endTick = std::max(endTick, tick);
}

bool MidiWriter::AppendVarint(std::vector<uint8_t>& out, uint32_t value)
{
    if (value > 0x0FFFFFFF)
        return false;
    uint8_t groups[4];
    int count = 0;
    // Groups are gathered lowest first and written in reverse, with the top bit set on all but the
    // last: 200 becomes 0x81 0x48. The do loop gives zero its one byte.
    do
    {
        groups[count++] = static_cast<uint8_t>(value & 0x7F);
        value >>= 7;
    } while (value != 0);
    while (count > 1)
        out.push_back(static_cast<uint8_t>(groups[--count] | 0x80));
    out.push_back(groups[0]);
    return true;
}

std::vector<uint8_t> MidiWriter::Build() const
{
    if (tracks.size() > 0xFFFF)
        return {};
    std::vector<uint8_t> out{'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1};
    out.push_back(static_cast<uint8_t>(tracks.size() >> 8));
    out.push_back(static_cast<uint8_t>(tracks.size()));
    out.push_back(static_cast<uint8_t>(ticksPerBeat >> 8));
    out.push_back(static_cast<uint8_t>(ticksPerBeat));
    for (const std::vector<Event>& track : tracks)
    {
        std::vector<const Event*> sorted;
        sorted.reserve(track.size());
        for (const Event& e : track)
            sorted.push_back(&e);
        std::sort(sorted.begin(), sorted.end(),
                  [](const Event* a, const Event* b)
                  {
                      if (a->tick != b->tick)
                          return a->tick < b->tick;
                      if (a->order != b->order)
                          return a->order < b->order;
                      return a->sequence < b->sequence;
                  });
        std::vector<uint8_t> body;
        uint32_t now = 0;
        for (const Event* e : sorted)
        {
            // Sorting guarantees that e->tick is not below now, so the unsigned difference cannot
            // wrap.
            if (!AppendVarint(body, e->tick - now))
                return {};
            body.insert(body.end(), e->bytes.begin(), e->bytes.end());
            now = e->tick;
        }
        // The end marker waits until endTick: with endTick 1920 and the last event at 1800 its
        // delta is 120. A track already past endTick gets 0.
        if (!AppendVarint(body, std::max(endTick, now) - now))
            return {};
        body.insert(body.end(), {0xFF, 0x2F, 0x00});
        out.insert(out.end(), {'M', 'T', 'r', 'k'});
        PutU32(out, static_cast<uint32_t>(body.size()));
        out.insert(out.end(), body.begin(), body.end());
    }
    return out;
}

bool MidiWriter::Save(const std::string& path) const
{
    std::vector<uint8_t> bytes = Build();
    if (bytes.empty())
        return false;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Flushing first brings out write errors that buffering would hide; a failed open also ends up
    // here as false.
    return static_cast<bool>(out.flush());
}
