/*
 * Turns a line of note text into timed key events. Parse splits it at blanks and keeps a running
 * tick: notes, chords and rests advance it, bar lines only check it, and closing a group copies
 * the group's notes further along. ParsePitch and ParseDuration handle the pieces of a single
 * token. Notes are appended as they are read, so after a failure the caller's vector may already
 * hold some of them, while the length is set only on success.
 */
#include "NoteText.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <sstream>

namespace
{
struct Percussion
{
    const char* name;
    int key;
};

// General MIDI percussion keys by the names our drum parts use.
constexpr Percussion percussion[] = {
    {"kick", 36},     {"rim", 37},    {"snare", 38},   {"clap", 39},  {"hat", 42},      {"pedal", 44},
    {"ohat", 46},     {"crash", 49},  {"ride", 51},    {"tom1", 50},  {"tom2", 48},     {"tom3", 45},
    {"tom4", 41},     {"tamb", 54},   {"cowbell", 56}, {"bongo", 60}, {"bongolow", 61}, {"conga", 62},
    {"congalow", 64}, {"shaker", 70}, {"claves", 75},  {"block", 76}, {"triangle", 81},
};

// Accepts plain digits only, so signs are refused, and at most four of them, so atoi cannot
// overflow. `value` is overwritten even when the range test then fails.
bool ParseInt(const std::string& text, int low, int high, int& value)
{
    if (text.empty() || text.size() > 4)
        return false;
    for (char c : text)
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return false;
    value = std::atoi(text.c_str());
    return value >= low && value <= high;
}

// An open bracket: the tick it stands at and the index of the first note inside it.
struct Group
{
    uint32_t start;
    size_t firstNote;
};
} // namespace

NoteText::NoteText(int ticksPerBeat, int beatsPerBar)
    : ticksPerBeat(ticksPerBeat), ticksPerBar(static_cast<uint32_t>(ticksPerBeat * beatsPerBar))
{
}

// Percussion names are tried first; they are all lower case, so they cannot hide a note name,
// which starts with A to G.
bool NoteText::ParsePitch(const std::string& name, int& key)
{
    for (const Percussion& p : percussion)
        if (name == p.name)
        {
            key = p.key;
            return true;
        }
    static const int semitones[] = {9, 11, 0, 2, 4, 5, 7}; // A B C D E F G
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G')
        return false;
    int value = semitones[name[0] - 'A'];
    size_t pos = 1;
    if (name[pos] == '#' || name[pos] == 'b')
        value += name[pos++] == '#' ? 1 : -1;
    std::string octaveText = name.substr(pos);
    int octave = 0;
    if (octaveText == "-1")
        octave = -1;
    else if (!ParseInt(octaveText, 0, 9, octave))
        return false;
    // C4 gives 0 + 12 * 5 = 60. The accidental is already in the value, so Cb4 comes out as 59,
    // the same key as B3. G9 is 127, the highest key, and G#9 is refused.
    value += 12 * (octave + 1);
    if (value < 0 || value > 127)
        return false;
    key = value;
    return true;
}

bool NoteText::ParseDuration(const std::string& text, uint32_t& ticks) const
{
    uint32_t total = 0;
    std::stringstream terms(text);
    std::string term;
    while (std::getline(terms, term, '_'))
    {
        bool dotted = false, triplet = false;
        // The triplet mark is taken off before the dot, so "8.t" is read but "8t." is not.
        if (!term.empty() && term.back() == 't')
        {
            triplet = true;
            term.pop_back();
        }
        if (!term.empty() && term.back() == '.')
        {
            dotted = true;
            term.pop_back();
        }
        int denominator = 0;
        // A power of two shares no bit with the number below it, so 8 passes and 6 does not.
        if (!ParseInt(term, 1, 32, denominator) || (denominator & (denominator - 1)) != 0)
            return false;
        // At 480 ticks per beat a whole note is 1920, an eighth 240, a dotted eighth 360 and a
        // triplet eighth 160. A triplet that would not come out in whole ticks is refused.
        uint32_t whole = static_cast<uint32_t>(4 * ticksPerBeat);
        uint32_t t = whole / denominator;
        if (dotted)
            t = t * 3 / 2;
        if (triplet)
        {
            if (t * 2 % 3 != 0)
                return false;
            t = t * 2 / 3;
        }
        if (t == 0 || whole % denominator != 0)
            return false;
        total += t;
    }
    // getline yields no empty term after a final '_', so "2_" has to be caught here. Empty text
    // has a total of 0 and stops before back() is called.
    if (total == 0 || text.back() == '_')
        return false;
    ticks = total;
    return true;
}

bool NoteText::Parse(const std::string& text, int velocity, std::vector<NoteEvent>& notes, uint32_t& length,
                     std::string& error) const
{
    std::istringstream tokens(text);
    std::string token;
    std::vector<Group> groups;
    uint32_t now = 0;
    // A quarter note until the first duration is given; each later one stays in force for the
    // tokens after it.
    uint32_t duration = static_cast<uint32_t>(ticksPerBeat);
    auto fail = [&](const std::string& why)
    {
        error = why + " at \"" + token + "\" (bar " + std::to_string(now / ticksPerBar + 1) + ")";
        return false;
    };
    while (tokens >> token)
    {
        if (token == "|")
        {
            if (now % ticksPerBar != 0)
                return fail("bar line off the bar");
            continue;
        }
        if (token == "[")
        {
            groups.push_back(Group{now, notes.size()});
            continue;
        }
        if (token[0] == ']')
        {
            int times = 1;
            if (groups.empty())
                return fail("no group to close");
            if (token.size() > 1 && (token[1] != 'x' || !ParseInt(token.substr(2), 1, 64, times)))
                return fail("bad repeat");
            Group group = groups.back();
            groups.pop_back();
            // A group spanning 480 ticks with x3 is copied to +480 and +960, and the time moves on
            // by 960. `last` is fixed beforehand so that the copies are not copied again. Inner
            // groups close first, so an outer repeat includes their copies.
            uint32_t span = now - group.start;
            size_t last = notes.size();
            for (int copy = 1; copy < times; ++copy)
                for (size_t i = group.firstNote; i < last; ++i)
                {
                    NoteEvent e = notes[i];
                    e.tick += span * copy;
                    notes.push_back(e);
                }
            now += span * (times - 1);
            continue;
        }
        // PITCHES, then ":duration" and "@velocity" in either order.
        size_t colon = token.find(':');
        size_t at = token.find('@');
        // npos is the largest size_t, so a missing mark never wins the minimum, and with neither
        // mark the body is the whole token.
        std::string body = token.substr(0, std::min(colon, at));
        auto field = [&](size_t start)
        {
            // A field ends at the other mark if that one comes later, else at the token's end: in
            // "D5:8@110" the duration stops at '@' and the velocity runs to the end.
            size_t end = start < colon ? colon : (start < at ? at : std::string::npos);
            return token.substr(start + 1, end == std::string::npos ? std::string::npos : end - start - 1);
        };
        int noteVelocity = velocity;
        if (at != std::string::npos && !ParseInt(field(at), 1, 127, noteVelocity))
            return fail("bad velocity");
        if (colon != std::string::npos && !ParseDuration(field(colon), duration))
            return fail("bad duration");
        if (body != "r")
        {
            std::stringstream pitches(body);
            std::string pitch;
            int count = 0;
            while (std::getline(pitches, pitch, '+'))
            {
                int key = 0;
                if (!ParsePitch(pitch, key))
                    return fail("bad pitch");
                notes.push_back(NoteEvent{now, duration, key, noteVelocity});
                ++count;
            }
            // A trailing '+' leaves no empty pitch for getline to return, so it is checked
            // separately; an empty body such as in ":8" gives a count of 0.
            if (count == 0 || body.back() == '+')
                return fail("bad pitch");
        }
        now += duration;
    }
    if (!groups.empty())
        return fail("group left open");
    length = now;
    return true;
}
