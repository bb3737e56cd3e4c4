// tandoval-audio: makes the game's sounds and music.
//   tandoval-audio effects OUTDIR NAME...                 synthesise OUTDIR/NAME.WAV for each name
//   tandoval-audio music SONG.json OUT.WAV WORKDIR FLUIDSYNTH SOUNDFONT
//                                                          render a song to a seamless loop
//   tandoval-audio plot OUT.png IN.wav...                  waveforms and spectrograms to look at
#include "MusicRenderer.h"
#include "SoundEffects.h"
#include "WavFile.h"
#include "WavePlot.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

namespace
{
// The game's mixer runs at 44100 Hz. A loop at any other rate is resampled as one chunk when it is loaded,
// and the resampler's edge treatment puts a click back at the loop point.
constexpr int MusicSampleRate = 44100;

// Written beside the target and renamed over it, so a failed run never leaves a half-written file that
// looks up to date.
bool SaveWav(const std::filesystem::path& path, const AudioBuffer& sound)
{
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    std::filesystem::path temporary = path;
    temporary += ".part";
    if (!WavFile::Save(temporary.string(), sound))
    {
        std::fprintf(stderr, "tandoval-audio: cannot write %s\n", path.c_str());
        return false;
    }
    std::filesystem::rename(temporary, path, ec);
    return !ec;
}

int Effects(int argc, char** argv)
{
    for (int i = 3; i < argc; ++i)
    {
        AudioBuffer sound;
        if (!SoundEffects::Render(argv[i], sound))
        {
            std::fprintf(stderr, "tandoval-audio: no recipe for the effect %s\n", argv[i]);
            return 1;
        }
        if (!SaveWav(std::filesystem::path(argv[2]) / (std::string(argv[i]) + ".WAV"), sound))
            return 1;
    }
    return 0;
}

int Music(char** argv)
{
    std::string error;
    Song song;
    if (!song.Load(argv[2], error))
    {
        std::fprintf(stderr, "tandoval-audio: %s: %s\n", argv[2], error.c_str());
        return 1;
    }
    std::filesystem::path work = argv[4];
    std::error_code ec;
    std::filesystem::create_directories(work, ec);
    std::string stem = std::filesystem::path(argv[2]).stem().string();
    MusicRenderer renderer(argv[5], argv[6], MusicSampleRate);
    AudioBuffer loop;
    if (!renderer.Render(song, (work / (stem + ".mid")).string(), (work / (stem + ".render.wav")).string(),
                         loop, error))
    {
        std::fprintf(stderr, "tandoval-audio: %s: %s\n", argv[2], error.c_str());
        return 1;
    }
    return SaveWav(argv[3], loop) ? 0 : 1;
}

int Plot(int argc, char** argv)
{
    WavePlot plot;
    for (int i = 3; i < argc; ++i)
    {
        AudioBuffer sound;
        if (!WavFile::Load(argv[i], sound))
        {
            std::fprintf(stderr, "tandoval-audio: cannot read %s\n", argv[i]);
            return 1;
        }
        std::printf("%-40s %7.3f s  peak %.3f  rms %.3f\n", argv[i], sound.Seconds(), sound.Peak(),
                    sound.Rms());
        plot.Add(sound);
    }
    return plot.Save(argv[2]) ? 0 : 1;
}
} // namespace

int main(int argc, char** argv)
{
    std::string command = argc > 1 ? argv[1] : "";
    if (command == "effects" && argc >= 3)
        return Effects(argc, argv);
    if (command == "music" && argc == 7)
        return Music(argv);
    if (command == "plot" && argc >= 4)
        return Plot(argc, argv);
    std::fprintf(stderr, "usage: tandoval-audio effects OUTDIR NAME...\n"
                         "       tandoval-audio music SONG.json OUT.WAV WORKDIR FLUIDSYNTH SOUNDFONT\n"
                         "       tandoval-audio plot OUT.png IN.wav...\n");
    return 2;
}
