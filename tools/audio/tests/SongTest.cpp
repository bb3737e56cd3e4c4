/*
 * Checks how a JSON song becomes a timeline and then MIDI. One small song is parsed for its loop
 * length, its channels and the rounding of its tail, and its written file is searched for the
 * expected messages. A table of faulty songs then fixes the exact error text for each refusal.
 */
#include "Song.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// With three beats to the bar, a dotted half fills one bar. A track may leave out sections: the
// drums have no part for A and the bass none for B.
const char* const twoSections = R"({
  "tempo": 120, "beatsPerBar": 3,
  "sections": { "A": 2, "B": 1 },
  "form": ["A", "B", "A"],
  "tracks": [
    { "name": "Lead", "gmProgram": 74, "gate": 0.5, "transpose": 12,
      "parts": { "A": "C4:2. | D4:2. |", "B": "E4:4 r:2 |" } },
    { "name": "Drums", "drums": true, "parts": { "B": "kick:2. |" } },
    { "name": "Bass", "parts": { "A": "C2:2._2. |" } }
  ]
})";
} // namespace

TEST(Song, FormPlacesSectionsAndTracksGetTheirChannels)
{
    Song song;
    std::string error;
    ASSERT_TRUE(song.Parse(twoSections, error)) << error;
    EXPECT_EQ(song.TicksPerBar(), 1440u);
    // A, B and A take 2 + 1 + 2 = 5 bars, or 15 beats, which last 7.5 s at two beats a second.
    EXPECT_EQ(song.LoopTicks(), 5u * 1440);
    EXPECT_DOUBLE_EQ(song.TicksToSeconds(song.LoopTicks()), 7.5);

    MidiWriter midi(Song::TicksPerBeat);
    song.WriteMidi(midi, song.TailTicks(2.0));
    EXPECT_EQ(midi.TrackCount(), 4); // conductor and three tracks
    std::vector<uint8_t> file = midi.Build();
    // A search of the raw bytes shows that a message occurs somewhere, but not at which tick or in
    // which track.
    std::string bytes(file.begin(), file.end());
    // Lead on channel 0 with flute (73 zero-based), bass on channel 1 with the default piano; the drum track
    // plays on channel 9 and keeps the channel's kit (no program change).
    EXPECT_NE(bytes.find(std::string("\xC0\x49", 2)), std::string::npos);
    // The explicit length matters here: without it the string would end at the zero byte and only
    // the status would be sought.
    EXPECT_NE(bytes.find(std::string("\xC1\x00", 2)), std::string::npos);
    // Looking for the status byte alone catches a program change to any kit.
    EXPECT_EQ(bytes.find(std::string("\xC9", 1)), std::string::npos);
    EXPECT_NE(bytes.find(std::string("\x99\x24", 2)), std::string::npos); // kick on channel 10
    // Transposed an octave: C5 (72), E5 (76) and the second A's C5 again; the bass note is tied over two
    // bars.
    EXPECT_NE(bytes.find(std::string("\x90\x48", 2)), std::string::npos);
    // E4 is 64, and 12 semitones up make 76, or 0x4C.
    EXPECT_NE(bytes.find(std::string("\x90\x4C", 2)), std::string::npos);
}

TEST(Song, TailIsWholeBars)
{
    Song song;
    std::string error;
    ASSERT_TRUE(song.Parse(twoSections, error)) << error;
    // A bar of three beats at 120 lasts 1.5 s.
    EXPECT_EQ(song.TailTicks(0.1), 1440u);
    // A tail of exactly one bar gets no extra bar, while 1.6 s no longer fits and takes two.
    EXPECT_EQ(song.TailTicks(1.5), 1440u);
    EXPECT_EQ(song.TailTicks(1.6), 2880u);
}

TEST(Song, RefusesMalformedSources)
{
    struct Case
    {
        const char* json;
        const char* error;
    };
    // Several of these songs also have an empty track list, which is a fault in itself. The
    // expected messages therefore fix the order of the checks too: tempo, sections and form are
    // reported before tracks.
    const Case cases[] = {
        {"[1, 2]", "not a JSON object"},
        {"{ \"tempo\": ", "not a JSON object"},
        {R"({"tempo": "fast", "sections": {"A": 1}, "form": ["A"], "tracks": []})",
         "\"tempo\" must be a number in 30..300"},
        {R"({"sections": {"A": 1}, "form": [], "tracks": []})",
         "\"sections\" (name: bars) and a non-empty \"form\" are needed"},
        {R"({"sections": {"A": 0}, "form": ["A"], "tracks": []})", "section \"A\" needs 1..256 bars"},
        {R"({"sections": {"A": 1}, "form": ["B"], "tracks": []})", "form names an unknown section"},
        {R"({"sections": {"A": 1}, "form": ["A"], "tracks": []})", "\"tracks\" must list 1..15 tracks"},
        {R"({"sections": {"A": 1}, "form": ["A"], "tracks": [{"name": "L", "gmProgram": 0, "parts": {}}]})",
         "track \"L\": \"gmProgram\" must be a number in 1..128"},
        {R"({"sections": {"A": 1}, "form": ["A"], "tracks": [{"name": "L", "volume": 1.5, "parts": {}}]})",
         "track \"L\": \"volume\" must be a whole number"},
        {R"({"sections": {"A": 1}, "form": ["A"], "tracks": [{"name": "L"}]})",
         "track \"L\" has no \"parts\""},
        {R"({"sections": {"A": 1}, "form": ["A"], "tracks": [{"name": "L", "parts": {"B": "C4:1"}}]})",
         "track \"L\": part \"B\" is not a section's text"},
        {R"({"sections": {"A": 2}, "form": ["A"], "tracks": [{"name": "L", "parts": {"A": "C4:1 D4:2"}}]})",
         "track \"L\", part \"A\" lasts 1.5 bars, the section 2"},
        {R"({"sections": {"A": 1}, "form": ["A"], "tracks": [{"name": "L", "parts": {"A": "Q4:1"}}]})",
         "track \"L\", part \"A\": bad pitch at \"Q4:1\" (bar 1)"},
    };
    // Where no beats per bar are given, a bar has four. C4:1 D4:2 is then 4 + 2 = 6 beats, the 1.5
    // bars named in the message.
    for (const Case& c : cases)
    {
        Song song;
        std::string error;
        EXPECT_FALSE(song.Parse(c.json, error)) << c.json;
        EXPECT_EQ(error, c.error) << c.json;
    }
}
