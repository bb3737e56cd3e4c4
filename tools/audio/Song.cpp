/*
 * Reads a song from JSON, lays its sections out along the form and expands each track's note text
 * into notes at absolute ticks, which WriteMidi then hands to a MidiWriter. Parse works in a fixed
 * order: section lengths, then the form's start ticks, then the tracks, whose parts are checked
 * against those lengths. It fills the object as it goes, so a failed load can leave tracks and a
 * loop length behind; the result counts only when it returns true.
 */
#include "Song.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>

namespace
{
using Json = nlohmann::json;

// Reads an optional number field; wrong types and values out of range are faults, never exceptions.
bool Number(const Json& object, const char* key, double low, double high, double& value, std::string& error)
{
    // A missing field is no fault: `value` keeps what the caller put in it, which serves as the
    // default.
    auto it = object.find(key);
    if (it == object.end())
        return true;
    if (!it->is_number() || it->get<double>() < low || it->get<double>() > high)
    {
        std::ostringstream why;
        why << "\"" << key << "\" must be a number in " << low << ".." << high;
        error = why.str();
        return false;
    }
    value = it->get<double>();
    return true;
}

bool Integer(const Json& object, const char* key, int low, int high, int& value, std::string& error)
{
    // Starting from the current value lets an absent field come back unchanged.
    double v = value;
    if (!Number(object, key, low, high, v, error))
        return false;
    // 90.0 passes as a whole number and 90.5 does not.
    if (v != std::floor(v))
    {
        error = std::string("\"") + key + "\" must be a whole number";
        return false;
    }
    value = static_cast<int>(v);
    return true;
}
} // namespace

bool Song::Load(const std::string& path, std::string& error)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
    {
        error = "cannot open " + path;
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), error);
}

bool Song::Parse(const std::string& jsonText, std::string& error)
{
    // Both are built up by appending and adding below, so a second load must start from nothing.
    tracks.clear();
    loopTicks = 0;
    // With exceptions switched off, malformed text comes back as a discarded value, tested next.
    Json root = Json::parse(jsonText, nullptr, false);
    if (root.is_discarded() || !root.is_object())
    {
        error = "not a JSON object";
        return false;
    }
    if (!Number(root, "tempo", 30, 300, tempo, error) ||
        !Integer(root, "beatsPerBar", 1, 12, beatsPerBar, error))
        return false;

    // Sections and their lengths in bars; the form places them one after another.
    const Json& sections = root["sections"];
    // Indexing a missing key on a non-const object inserts null, so an absent entry fails the type
    // checks below instead of throwing.
    const Json& form = root["form"];
    const Json& trackList = root["tracks"];
    if (!sections.is_object() || !form.is_array() || form.empty())
    {
        error = "\"sections\" (name: bars) and a non-empty \"form\" are needed";
        return false;
    }
    std::map<std::string, uint32_t> sectionTicks;
    for (auto it = sections.begin(); it != sections.end(); ++it)
    {
        // Only a JSON integer will do here: 4.0 is stored as a floating-point number and is
        // refused, as are negative lengths.
        if (!it->is_number_unsigned() || it->get<unsigned>() < 1 || it->get<unsigned>() > 256)
        {
            error = "section \"" + it.key() + "\" needs 1..256 bars";
            return false;
        }
        sectionTicks[it.key()] = it->get<uint32_t>() * TicksPerBar();
    }
    std::vector<std::pair<std::string, uint32_t>> placed; // section name, start tick
    for (const Json& name : form)
    {
        if (!name.is_string() || !sectionTicks.count(name.get<std::string>()))
        {
            error = "form names an unknown section";
            return false;
        }
        // Each entry starts where the previous one ended. With an intro of 4 bars and a verse of
        // 8, the form intro, verse, verse starts them at bars 0, 4 and 12 and makes the loop 20
        // bars long.
        placed.emplace_back(name.get<std::string>(), loopTicks);
        loopTicks += sectionTicks[name.get<std::string>()];
    }

    if (!trackList.is_array() || trackList.empty() || trackList.size() > 15)
    {
        error = "\"tracks\" must list 1..15 tracks";
        return false;
    }
    NoteText noteText(TicksPerBeat, beatsPerBar);
    int nextChannel = 0;
    for (const Json& t : trackList)
    {
        if (!t.is_object())
        {
            error = "a track must be an object";
            return false;
        }
        Track track;
        auto nameIt = t.find("name");
        track.name = nameIt != t.end() && nameIt->is_string() ? nameIt->get<std::string>() : "";
        auto drumsIt = t.find("drums");
        bool drums = drumsIt != t.end() && drumsIt->is_boolean() && drumsIt->get<bool>();
        // A gmProgram of 0 lies outside the accepted 1..128 and so marks the field as absent.
        int gmProgram = 0, velocity = 90, transpose = 0;
        double gate = 0.9;
        if (!Integer(t, "gmProgram", 1, 128, gmProgram, error) ||
            !Integer(t, "volume", 0, 127, track.volume, error) ||
            !Integer(t, "pan", 0, 127, track.pan, error) ||
            !Integer(t, "reverb", 0, 127, track.reverb, error) ||
            !Integer(t, "chorus", 0, 127, track.chorus, error) ||
            !Integer(t, "velocity", 1, 127, velocity, error) ||
            !Integer(t, "transpose", -48, 48, transpose, error) || !Number(t, "gate", 0.05, 1.0, gate, error))
        {
            error = "track \"" + track.name + "\": " + error;
            return false;
        }
        // The JSON counts programs from 1, MIDI from 0. An absent program becomes -1: melodic
        // tracks fall back to 0 below, while drum tracks keep it and WriteMidi sends them no
        // program change.
        track.program = gmProgram - 1;
        if (drums)
        {
            // Channel 9, counted from 0, is General MIDI's percussion channel. Its keys select
            // instruments, so transposing would swap one drum for another.
            track.channel = 9;
            transpose = 0;
        }
        else
        {
            // Melodic tracks step over the drum channel: fifteen of them use exactly 0..8 and
            // 10..15.
            if (nextChannel == 9)
                ++nextChannel;
            if (nextChannel > 15)
            {
                error = "too many melodic tracks";
                return false;
            }
            track.channel = nextChannel++;
            if (track.program < 0)
                track.program = 0;
        }

        auto partsIt = t.find("parts");
        if (partsIt == t.end() || !partsIt->is_object())
        {
            error = "track \"" + track.name + "\" has no \"parts\"";
            return false;
        }
        // Each part is parsed once, with ticks from its own start, and copied to every place the
        // form gives its section.
        std::map<std::string, std::vector<NoteEvent>> partNotes;
        for (auto it = partsIt->begin(); it != partsIt->end(); ++it)
        {
            auto section = sectionTicks.find(it.key());
            if (section == sectionTicks.end() || !it->is_string())
            {
                error = "track \"" + track.name + "\": part \"" + it.key() + "\" is not a section's text";
                return false;
            }
            uint32_t length = 0;
            std::vector<NoteEvent>& notes = partNotes[it.key()];
            if (!noteText.Parse(it->get<std::string>(), velocity, notes, length, error))
            {
                error = "track \"" + track.name + "\", part \"" + it.key() + "\": " + error;
                return false;
            }
            // A part must fill its section exactly. The message gives its length as a fraction, so
            // a part one beat short of four bars in 4/4 shows as 3.75.
            if (length != section->second)
            {
                std::ostringstream why;
                why << "track \"" << track.name << "\", part \"" << it.key() << "\" lasts "
                    << static_cast<double>(length) / TicksPerBar() << " bars, the section "
                    << section->second / TicksPerBar();
                error = why.str();
                return false;
            }
        }
        for (const auto& [name, start] : placed)
        {
            // A track may leave out a section's part; it is then silent there.
            auto part = partNotes.find(name);
            if (part == partNotes.end())
                continue;
            // Taken by value, because the same part may be placed again with another start.
            for (NoteEvent e : part->second)
            {
                e.tick += start;
                e.key = std::clamp(e.key + transpose, 0, 127);
                // The gate shortens the sounding note but not its place in time: 240 ticks at 0.9
                // sound for 216, leaving a gap before the next. Very short notes keep at least one
                // tick.
                e.length = std::max<uint32_t>(1, static_cast<uint32_t>(std::lround(e.length * gate)));
                track.notes.push_back(e);
            }
        }
        tracks.push_back(std::move(track));
    }
    return true;
}

uint32_t Song::TailTicks(double seconds) const
{
    double barSeconds = TicksToSeconds(TicksPerBar());
    // Rounded up to whole bars, and never less than one: if a bar lasts 2 seconds, a tail of 3
    // seconds takes 2 bars.
    uint32_t bars = static_cast<uint32_t>(std::max(1.0, std::ceil(seconds / barSeconds)));
    return bars * TicksPerBar();
}

void Song::WriteMidi(MidiWriter& midi, uint32_t tailTicks) const
{
    // Added before the song's own tracks so that, in an empty writer, tempo and metre land on
    // track 0.
    int conductor = midi.AddTrack();
    midi.Tempo(conductor, 0, tempo);
    midi.TimeSignature(conductor, 0, beatsPerBar);
    for (const Track& track : tracks)
    {
        int index = midi.AddTrack();
        midi.TrackName(index, track.name);
        if (track.program >= 0)
            midi.ProgramChange(index, 0, track.channel, track.program);
        // Controllers 7, 10, 91 and 93 are volume, pan, reverb send and chorus send. The writer
        // sorts them ahead of notes at the same tick, so they apply from the first note.
        midi.Controller(index, 0, track.channel, 7, track.volume);
        midi.Controller(index, 0, track.channel, 10, track.pan);
        midi.Controller(index, 0, track.channel, 91, track.reverb);
        midi.Controller(index, 0, track.channel, 93, track.chorus);
        for (const NoteEvent& e : track.notes)
            midi.Note(index, e.tick, e.length, track.channel, e.key, e.velocity);
    }
    // Holding the end marker back past the loop gives the last notes time to ring out.
    midi.EndAt(loopTicks + tailTicks);
}
