// Our music sources (data-src/music/*.json, notes in the NoteText language): a damaged source is refused with
// a reason, and one that is taken goes through the MIDI writer.
#include "FuzzCheck.h"

#include "MidiWriter.h"
#include "Song.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Song song;
    std::string error;
    if (!song.Parse(FuzzBytes(data, size), error))
    {
        FUZZ_CHECK(!error.empty());
        return 0;
    }
    MidiWriter midi(Song::TicksPerBeat);
    song.WriteMidi(midi, song.TailTicks(2.0));
    midi.Build();
    return 0;
}
