/*
 * Checks the MIDI bytes by reading them back with a small parser of its own, so the writer is not
 * judged by its own code. ParseSmf turns a built file into one event list per track, with delta
 * times summed to absolute ticks, and the tests compare those lists with bytes worked out by hand.
 * The other tests cover the variable-length numbers directly and the input that has to be refused
 * or clamped.
 */
#include "MidiWriter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace
{
// The file stores its numbers high byte first. The casts come before the shifts because a byte of
// 0x80 or more, promoted to a signed int, would not fit when moved up 24 bits.
uint32_t Be32(const std::vector<uint8_t>& b, size_t at)
{
    return static_cast<uint32_t>(b[at]) << 24 | static_cast<uint32_t>(b[at + 1]) << 16 |
           static_cast<uint32_t>(b[at + 2]) << 8 | b[at + 3];
}

// Takes seven bits from each byte, highest group first, until one has its top bit clear: 81 00
// gives 1 << 7 | 0 = 128. Returns false if four bytes or the chunk run out first, with the
// position already moved past what was read.
bool ReadVarint(const std::vector<uint8_t>& b, size_t& at, size_t end, uint32_t& value)
{
    value = 0;
    for (int i = 0; i < 4 && at < end; ++i)
    {
        uint8_t c = b[at++];
        value = value << 7 | (c & 0x7F);
        if (!(c & 0x80))
            return true;
    }
    return false;
}

// The tick is absolute, and the bytes start at the status byte, without the delta time before it.
struct TrackEvent
{
    uint32_t tick;
    std::vector<uint8_t> bytes;
};

// Walks a whole file the way a player would: header, then each MTrk with its declared length, every
// event's delta time and length, and an end-of-track meta event closing each chunk exactly.
std::vector<std::vector<TrackEvent>> ParseSmf(const std::vector<uint8_t>& file, int& division)
{
    std::vector<std::vector<TrackEvent>> tracks;
    EXPECT_GE(file.size(), 14u);
    EXPECT_EQ(std::string(file.begin(), file.begin() + 4), "MThd");
    EXPECT_EQ(Be32(file, 4), 6u);
    EXPECT_EQ(file[8] << 8 | file[9], 1); // format 1
    int count = file[10] << 8 | file[11];
    division = file[12] << 8 | file[13];
    size_t at = 14;
    for (int t = 0; t < count; ++t)
    {
        EXPECT_EQ(std::string(file.begin() + at, file.begin() + at + 4), "MTrk");
        // The declared length leaves out the chunk's own 8 bytes of tag and length.
        size_t end = at + 8 + Be32(file, at + 4);
        EXPECT_LE(end, file.size());
        at += 8;
        std::vector<TrackEvent> events;
        uint32_t tick = 0;
        bool ended = false;
        while (at < end && !ended)
        {
            uint32_t delta = 0;
            EXPECT_TRUE(ReadVarint(file, at, end, delta));
            tick += delta;
            size_t start = at;
            uint8_t status = file[at];
            EXPECT_TRUE(status & 0x80) << "running status is never written";
            // A meta event states its own length. A channel message is sized by its status: two
            // bytes for a program change, three for the note messages written here.
            if (status == 0xFF)
            {
                uint32_t length = 0;
                at += 2;
                EXPECT_TRUE(ReadVarint(file, at, end, length));
                // The end-of-track event stops the walk even if bytes remain, so the comparison
                // with the chunk's end below catches anything written after it.
                ended = file[start + 1] == 0x2F;
                at += length;
            }
            else
                at += (status & 0xF0) == 0xC0 ? 2 : 3;
            events.push_back(TrackEvent{tick, std::vector<uint8_t>(file.begin() + start, file.begin() + at)});
        }
        EXPECT_TRUE(ended);
        EXPECT_EQ(at, end) << "track " << t << " length disagrees with its events";
        at = end;
        tracks.push_back(events);
    }
    EXPECT_EQ(at, file.size());
    return tracks;
}
} // namespace

TEST(MidiWriter, VarintEncodings)
{
    struct Case
    {
        uint32_t value;
        std::vector<uint8_t> bytes;
    };
    // The values sit on both sides of each change in width: 0x7F is the last to fit one byte, 0x80
    // the first to need two.
    const Case cases[] = {
        {0x00, {0x00}},
        {0x40, {0x40}},
        {0x7F, {0x7F}},
        {0x80, {0x81, 0x00}},
        {0x2000, {0xC0, 0x00}},
        {0x3FFF, {0xFF, 0x7F}},
        {0x4000, {0x81, 0x80, 0x00}},
        {0x1FFFFF, {0xFF, 0xFF, 0x7F}},
        {0x200000, {0x81, 0x80, 0x80, 0x00}},
        {0x0FFFFFFF, {0xFF, 0xFF, 0xFF, 0x7F}},
    };
    for (const Case& c : cases)
    {
        // The byte already there shows that the encoding is appended and does not replace what the
        // buffer holds.
        std::vector<uint8_t> out{0xAA};
        EXPECT_TRUE(MidiWriter::AppendVarint(out, c.value));
        std::vector<uint8_t> expected{0xAA};
        expected.insert(expected.end(), c.bytes.begin(), c.bytes.end());
        EXPECT_EQ(out, expected) << std::hex << c.value;
    }
    std::vector<uint8_t> out;
    // Four groups of seven bits end at 0x0FFFFFFF; one more is refused and must leave the output
    // untouched.
    EXPECT_FALSE(MidiWriter::AppendVarint(out, 0x10000000));
    EXPECT_TRUE(out.empty());
}

TEST(MidiWriter, FileHasValidChunksAndEventsInTimeOrder)
{
    MidiWriter midi(480);
    int conductor = midi.AddTrack();
    int piano = midi.AddTrack();
    midi.Tempo(conductor, 0, 120.0);
    midi.TimeSignature(conductor, 0, 3);
    midi.TrackName(piano, "Piano");
    midi.ProgramChange(piano, 0, 2, 5);
    // Added out of order, and a repeated key that must be released before it sounds again.
    midi.Note(piano, 480, 480, 2, 64, 100);
    midi.Note(piano, 0, 480, 2, 64, 90);
    // Counted from the release at 480 + 480 = 960, the delta is 19040, above the 16383 that two
    // bytes can hold.
    midi.Note(piano, 20000, 100, 2, 67, 80); // a delta that needs a three-byte varint
    midi.EndAt(30000);

    int division = 0;
    std::vector<std::vector<TrackEvent>> tracks = ParseSmf(midi.Build(), division);
    EXPECT_EQ(division, 480);
    ASSERT_EQ(tracks.size(), 2u);

    const std::vector<TrackEvent>& c = tracks[0];
    ASSERT_EQ(c.size(), 3u);
    EXPECT_EQ(c[0].bytes, (std::vector<uint8_t>{0xFF, 0x51, 3, 0x07, 0xA1, 0x20})); // 500000 us per beat
    // The denominator is stored as a power of two, so the 2 after the 3 means quarter notes.
    EXPECT_EQ(c[1].bytes, (std::vector<uint8_t>{0xFF, 0x58, 4, 3, 2, 24, 8}));
    EXPECT_EQ(c[2].tick, 30000u); // end of track held back to the requested end

    const std::vector<TrackEvent>& p = tracks[1];
    // Name, program, an on and an off for each of three notes, and the end of track.
    ASSERT_EQ(p.size(), 9u);
    EXPECT_EQ(p[0].bytes, (std::vector<uint8_t>{0xFF, 0x03, 5, 'P', 'i', 'a', 'n', 'o'}));
    EXPECT_EQ(p[1].bytes, (std::vector<uint8_t>{0xC2, 5}));
    EXPECT_EQ(p[2].bytes, (std::vector<uint8_t>{0x92, 64, 90}));
    // The first note ends on the tick where the second starts. The release has to come first in
    // the file, or it would cut off the new note.
    EXPECT_EQ(p[3].tick, 480u);
    EXPECT_EQ(p[3].bytes, (std::vector<uint8_t>{0x82, 64, 0}));
    EXPECT_EQ(p[4].tick, 480u);
    EXPECT_EQ(p[4].bytes, (std::vector<uint8_t>{0x92, 64, 100}));
    EXPECT_EQ(p[6].tick, 20000u);
    EXPECT_EQ(p[7].tick, 20100u);
    EXPECT_EQ(p[8].tick, 30000u);
    for (size_t i = 1; i < p.size(); ++i)
        EXPECT_LE(p[i - 1].tick, p[i].tick);
}

TEST(MidiWriter, RefusesADeltaTooLargeForTheFormat)
{
    MidiWriter midi(480);
    int t = midi.AddTrack();
    // The start alone is one past the largest delta, and the whole build comes back empty instead
    // of leaving the event out.
    midi.Note(t, 0x10000000, 10, 0, 60, 100);
    EXPECT_TRUE(midi.Build().empty());
}

TEST(MidiWriter, ClampsDataBytesToSevenBits)
{
    MidiWriter midi(96);
    int t = midi.AddTrack();
    midi.Note(t, 0, 10, 20, 200, 300); // channel, key and velocity all out of range
    int division = 0;
    std::vector<std::vector<TrackEvent>> tracks = ParseSmf(midi.Build(), division);
    ASSERT_EQ(tracks.size(), 1u);
    // Values stop at their limits and do not wrap: channel 20 becomes 15, where masking to four
    // bits would give 4.
    EXPECT_EQ(tracks[0][0].bytes, (std::vector<uint8_t>{0x9F, 127, 127}));
}
