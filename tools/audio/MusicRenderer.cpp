#include "MusicRenderer.h"

#include "MidiWriter.h"
#include "WavFile.h"

#include <cmath>
#include <spawn.h>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace
{
// Long enough for a held string chord and the reverb behind it to die away.
constexpr double TailSeconds = 3.0;
// A common average level for all tracks, with headroom left for the mixer and the effects on top.
constexpr float MusicRms = 0.14f;
constexpr float MusicPeak = 0.89f;

// The loop's length in frames: its last bar line, to the nearest frame.
int LoopFrames(const Song& song, int sampleRate)
{
    return static_cast<int>(std::lround(song.TicksToSeconds(song.LoopTicks()) * sampleRate));
}
} // namespace

MusicRenderer::MusicRenderer(std::string fluidSynth, std::string soundFont, int sampleRate)
    : fluidSynth(std::move(fluidSynth)), soundFont(std::move(soundFont)), sampleRate(sampleRate)
{
}

bool MusicRenderer::RunFluidSynth(const std::string& midiPath, const std::string& renderPath,
                                  std::string& error) const
{
    std::string rate = std::to_string(sampleRate);
    // No shell, no audio device, no MIDI input: the file renderer at our rate, in float so nothing clips.
    std::vector<std::string> args = {fluidSynth, "-n",    "-i", "-q",  "-g", "0.5",      "-r",      rate,
                                     "-O",       "float", "-T", "wav", "-F", renderPath, soundFont, midiPath};
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, fluidSynth.c_str(), nullptr, nullptr, argv.data(), environ) != 0)
    {
        error = "cannot start " + fluidSynth;
        return false;
    }
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    {
        error = fluidSynth + " failed on " + midiPath;
        return false;
    }
    return true;
}

bool MusicRenderer::Render(const Song& song, const std::string& midiPath, const std::string& renderPath,
                           AudioBuffer& loop, std::string& error) const
{
    MidiWriter midi(Song::TicksPerBeat);
    song.WriteMidi(midi, song.TailTicks(TailSeconds));
    if (!midi.Save(midiPath))
    {
        error = "cannot write " + midiPath;
        return false;
    }
    if (!RunFluidSynth(midiPath, renderPath, error))
        return false;
    AudioBuffer rendered;
    if (!WavFile::Load(renderPath, rendered) || rendered.SampleRate() != sampleRate)
    {
        error = "unreadable render " + renderPath;
        return false;
    }
    int loopFrames = LoopFrames(song, sampleRate);
    // The renderer may stop short of the tail's end once everything is silent; the missing part is silence.
    if (rendered.Frames() < loopFrames)
        rendered.Samples().resize(static_cast<size_t>(loopFrames) * rendered.Channels(), 0.0f);
    if (!rendered.FoldTail(loopFrames))
    {
        error = "render of " + midiPath + " is longer than two loops";
        return false;
    }
    rendered.NormaliseLoudness(MusicRms, MusicPeak);
    loop = std::move(rendered);
    return true;
}
