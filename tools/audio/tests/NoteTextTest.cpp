/*
 * Checks the note language from its smallest parts upwards: pitch names, durations, then whole
 * lines with chords, rests, carried durations and nested repeats. Expected ticks follow from 480
 * to the beat and four beats to the bar, so a full bar is 1920. Refused text is checked by its
 * exact message, since that is what leads a composer to the faulty token.
 */
#include "NoteText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(NoteText, Pitches)
{
    struct Case
    {
        const char* name;
        int key; // -1: refused
    };
    // A key is 12 * (octave + 1) plus the semitone, so C4 is 60. The accidental is applied after
    // the octave: Cb4 is 59 and B#3 is 60, while G#9 (128) and Cb-1 (-1) fall outside 0..127.
    const Case cases[] = {
        {"C4", 60},  {"A4", 69},   {"C-1", 0},    {"G9", 127},  {"Bb3", 58}, {"F#5", 78},  {"Cb4", 59},
        {"B#3", 60}, {"kick", 36}, {"snare", 38}, {"ohat", 46}, {"G#9", -1}, {"Cb-1", -1}, {"C10", -1},
        {"H4", -1},  {"c4", -1},   {"C", -1},     {"C#", -1},   {"C4x", -1}, {"", -1},     {"Kick", -1},
    };
    for (const Case& c : cases)
    {
        int key = -1;
        bool ok = NoteText::ParsePitch(c.name, key);
        EXPECT_EQ(ok, c.key >= 0) << c.name;
        if (ok)
        {
            EXPECT_EQ(key, c.key) << c.name;
        }
    }
}

TEST(NoteText, Durations)
{
    NoteText text(480, 4);
    struct Case
    {
        const char* text;
        uint32_t ticks; // 0: refused
    };
    // A plain number divides the whole note of 1920 ticks. A dot adds half (480 + 240 = 720), a t
    // keeps two thirds (240 becomes 160), and an underscore ties lengths together: 4._8 is 720 +
    // 240 = 960.
    const Case cases[] = {
        {"1", 1920},   {"2", 960},  {"4", 480},  {"8", 240},  {"16", 120}, {"32", 60},
        {"4.", 720},   {"8.", 360}, {"8t", 160}, {"4t", 320}, {"32t", 40}, {"2_8", 1200},
        {"4._8", 960}, {"3", 0},    {"64", 0},   {"0", 0},    {"", 0},     {"4_", 0},
        {"_4", 0},     {"t", 0},    {"4..", 0},  {"x", 0},
    };
    for (const Case& c : cases)
    {
        uint32_t ticks = 0;
        bool ok = text.ParseDuration(c.text, ticks);
        EXPECT_EQ(ok, c.ticks > 0) << c.text;
        if (ok)
        {
            EXPECT_EQ(ticks, c.ticks) << c.text;
        }
    }
}

TEST(NoteText, NotesChordsRestsAndCarriedDurations)
{
    NoteText text(480, 4);
    std::vector<NoteEvent> notes;
    uint32_t length = 0;
    std::string error;
    // D4 and the rest reuse the eighth given to C4, so the chord starts at 3 * 240 = 720. Both its
    // notes share one start, length and velocity, and time moves on once, to 1200.
    ASSERT_TRUE(text.Parse("C4:8 D4 r E4+G4:4@100 A4@50:4. |", 80, notes, length, error)) << error;
    EXPECT_EQ(length, 1920u);
    struct Expected
    {
        uint32_t tick, length;
        int key, velocity;
    };
    const Expected expected[] = {
        {0, 240, 60, 80}, {240, 240, 62, 80}, {720, 480, 64, 100}, {720, 480, 67, 100}, {1200, 720, 69, 50},
    };
    ASSERT_EQ(notes.size(), std::size(expected));
    for (size_t i = 0; i < notes.size(); ++i)
    {
        EXPECT_EQ(notes[i].tick, expected[i].tick) << i;
        EXPECT_EQ(notes[i].length, expected[i].length) << i;
        EXPECT_EQ(notes[i].key, expected[i].key) << i;
        EXPECT_EQ(notes[i].velocity, expected[i].velocity) << i;
    }
}

TEST(NoteText, RepeatedGroupsNest)
{
    NoteText text(480, 4);
    std::vector<NoteEvent> notes;
    uint32_t length = 0;
    std::string error;
    // The inner group lasts 2 * 240 and the snare 480, so one outer pass takes 960 ticks and two
    // fill the first bar. The hat and the rest fill the second.
    ASSERT_TRUE(text.Parse("[ [ kick:8 ]x2 snare:4 ]x2 hat:2 r:2 |", 90, notes, length, error)) << error;
    EXPECT_EQ(length, 3840u);
    std::vector<std::pair<uint32_t, int>> got;
    for (const NoteEvent& n : notes)
        got.emplace_back(n.tick, n.key);
    EXPECT_EQ(got, (std::vector<std::pair<uint32_t, int>>{
                       {0, 36}, {240, 36}, {480, 38}, {960, 36}, {1200, 36}, {1440, 38}, {1920, 42}}));
}

TEST(NoteText, FaultsNameTheTokenAndBar)
{
    NoteText text(480, 4);
    struct Case
    {
        const char* text;
        const char* error;
    };
    // Bars count from 1. In the first case the second bar line falls at 1920 + 960 = 2880, halfway
    // through bar 2. A group left open has no closing token to blame, so the last token read is
    // named.
    const Case cases[] = {
        {"C4:1 | D4:2 | E4:4", "bar line off the bar at \"|\" (bar 2)"},
        {"C4:4 X4", "bad pitch at \"X4\" (bar 1)"},
        {"C4+:4", "bad pitch at \"C4+:4\" (bar 1)"},
        {":4", "bad pitch at \":4\" (bar 1)"},
        {"C4:5", "bad duration at \"C4:5\" (bar 1)"},
        {"C4@0", "bad velocity at \"C4@0\" (bar 1)"},
        {"C4@128:4", "bad velocity at \"C4@128:4\" (bar 1)"},
        {"[ C4:4", "group left open at \"C4:4\" (bar 1)"},
        {"C4:4 ]x2", "no group to close at \"]x2\" (bar 1)"},
        {"[ C4:4 ]y2", "bad repeat at \"]y2\" (bar 1)"},
        {"[ C4:4 ]x0", "bad repeat at \"]x0\" (bar 1)"},
    };
    for (const Case& c : cases)
    {
        std::vector<NoteEvent> notes;
        uint32_t length = 0;
        std::string error;
        EXPECT_FALSE(text.Parse(c.text, 90, notes, length, error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
}
