#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The note language of our music sources. A part is a line of tokens separated by blanks:
//   C5:8        a note (C4 is middle C) lasting an eighth; the duration carries over to later tokens
//   Eb4+G4+C5:2 a chord;  F#5:4.  dotted;  A4:8t  triplet;  G4:2_8  tied (half plus eighth)
//   D5@110      a velocity for this note only (D5:8@110 or D5@110:8 with a duration);  r:4  a rest
//   kick snare hat ohat clap crash ride tom1..tom4 rim tamb cowbell shaker claves block triangle
//               bongo bongolow conga congalow   (percussion keys, for drum tracks)
//   |           a bar line: must fall on a bar boundary, which catches miscounted bars early
//   [ ... ]x4   the enclosed tokens four times
struct NoteEvent
{
    uint32_t tick;
    uint32_t length;
    int key;
    int velocity;
};

class NoteText
{
public:
    NoteText(int ticksPerBeat, int beatsPerBar);

    // Appends the notes of `text` (ticks from 0) and gives its length; on a fault the error names the token.
    bool Parse(const std::string& text, int velocity, std::vector<NoteEvent>& notes, uint32_t& length,
               std::string& error) const;

    static bool ParsePitch(const std::string& name, int& key);
    bool ParseDuration(const std::string& text, uint32_t& ticks) const;

private:
    int ticksPerBeat;
    uint32_t ticksPerBar;
};
