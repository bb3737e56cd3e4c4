#include "sound/SoundClip.h"
#include "sound/SoundSystem.h"

#include "support/TempGameFolder.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace
{
// A mono 16-bit PCM WAV file of a tone lasting the given time.
std::string ToneWav(int milliseconds, double amplitude = 8000)
{
    const int rate = 22050;
    const int samples = rate * milliseconds / 1000;
    std::string bytes;
    auto u32 = [&](uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
            bytes += static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    auto u16 = [&](uint16_t v)
    {
        bytes += static_cast<char>(v & 0xFF);
        bytes += static_cast<char>(v >> 8);
    };
    bytes += "RIFF";
    u32(36 + samples * 2);
    bytes += "WAVEfmt ";
    u32(16);
    u16(1); // PCM
    u16(1); // mono
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    bytes += "data";
    u32(samples * 2);
    for (int i = 0; i < samples; ++i)
        u16(static_cast<uint16_t>(static_cast<int16_t>(amplitude * std::sin(i * 0.1))));
    return bytes;
}

// One note of half a second.
std::string TuneMidi()
{
    const unsigned char midi[] = {'M', 'T', 'h', 'd',  0,   0,   0, 6,    0,    0,  0, 1,
                                  0,   96,  'M', 'T',  'r', 'k', 0, 0,    0,    12, 0, 0x90,
                                  60,  100, 96,  0x80, 60,  0,   0, 0xFF, 0x2F, 0};
    return std::string(reinterpret_cast<const char*>(midi), sizeof midi);
}

// The mixer plays in real time on the dummy device; wait for what it does, but never for ever.
bool WaitFor(const std::function<bool()>& condition)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!condition())
    {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

class SoundTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        folder.WriteFile("Data/Sound/Long.wav", ToneWav(10000));
        folder.WriteFile("Data/Sound/Short.wav", ToneWav(60));
        folder.WriteFile("Data/Sound/Broken.wav", "RIFF\x10\0\0\0WAVEjunkjunk");
        folder.WriteFile("Data/Musics/Tune.mid", TuneMidi());
        folder.WriteFile("Data/Musics/Other.mid", TuneMidi());
        folder.WriteFile("Data/Musics/Tune.rmi", TuneMidi());
    }

    void TearDown() override { StopSound(); }

    TempGameFolder folder;
};
} // namespace

TEST_F(SoundTest, StartsOnceWithAChannelForTheMusicAndEveryEffect)
{
    ASSERT_EQ(StartSound(), 1);
    EXPECT_EQ(StartSound(), 0);
    EXPECT_GE(Mix_AllocateChannels(-1), 32);
    EXPECT_EQ(StopSound(), 1);
    EXPECT_EQ(StopSound(), 0);
    // And again after a shutdown.
    EXPECT_EQ(StartSound(), 1);
}

TEST_F(SoundTest, WithoutAnAudioDeviceTheGameIsSilent)
{
    setenv("SDL_AUDIODRIVER", "no-such-audio-driver", 1);
    ASSERT_EQ(StartSound(), 0);
    SoundClip clip;
    EXPECT_EQ(clip.Load("DATA\\SOUND\\LONG.WAV"), 0);
    EXPECT_EQ(clip.Play(0), 0);
    EXPECT_EQ(clip.Play(1), 0);
    EXPECT_EQ(clip.IsPlaying(), 0);
    EXPECT_EQ(clip.Stop(), 0);
    EXPECT_EQ(clip.Unload(), 0);
    EXPECT_EQ(StopSound(), 0);
}

// Where no device opens, ALSA's own messages are kept back and one line says that the sound is off.
TEST_F(SoundTest, WithoutAnAudioDeviceOneLineSaysSoundIsOff)
{
    setenv("SDL_AUDIODRIVER", "alsa", 1);
    setenv("AUDIODEV", "tandoval-no-such-device", 1);
    testing::internal::CaptureStderr();
    const int started = StartSound();
    const std::string said = testing::internal::GetCapturedStderr();
    unsetenv("AUDIODEV");
    ASSERT_EQ(started, 0);
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_NE(said.find("Sound is off"), std::string::npos) << said;
}

// Two sounds at full scale at once, as the music and an effect can be: the mix keeps below full scale.
TEST_F(SoundTest, TwoSoundsAtFullScaleDoNotClip)
{
    const std::string mixed = folder / "mixed.raw";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", mixed.c_str(), 1);
    folder.WriteFile("Data/Sound/Loud.wav", ToneWav(300, 32767));
    ASSERT_EQ(StartSound(), 1);
    SoundClip music, effect;
    ASSERT_EQ(music.Load("DATA\\SOUND\\LOUD.WAV"), 1);
    ASSERT_EQ(effect.Load("DATA\\SOUND\\LOUD.WAV"), 1);
    ASSERT_GE(music.Play(0), 0);
    ASSERT_GE(effect.Play(0), 0);
    ASSERT_TRUE(WaitFor([&] { return !music.IsPlaying() && !effect.IsPlaying(); }));
    StopSound();
    unsetenv("SDL_DISKAUDIOFILE");
    std::ifstream file(mixed, std::ios::binary);
    std::vector<int16_t> samples(std::filesystem::file_size(mixed) / 2);
    file.read(reinterpret_cast<char*>(samples.data()), static_cast<std::streamsize>(samples.size() * 2));
    ASSERT_FALSE(samples.empty());
    int loudest = 0, clipped = 0;
    for (const int16_t v : samples)
    {
        loudest = std::max(loudest, std::abs(static_cast<int>(v)));
        clipped += v == 32767 || v == -32768 ? 1 : 0;
    }
    EXPECT_EQ(clipped, 0);
    EXPECT_GT(loudest, 16000) << "the sounds were not mixed";
}

TEST_F(SoundTest, MusicAndThirtyOneEffectsSoundAtOnce)
{
    ASSERT_EQ(StartSound(), 1);
    // Looped, so that none has ended by the time the last one starts, however busy the machine.
    std::vector<std::unique_ptr<SoundClip>> clips;
    for (int i = 0; i < 32; ++i)
    {
        clips.push_back(std::make_unique<SoundClip>());
        ASSERT_EQ(clips.back()->Load("DATA\\SOUND\\LONG.WAV"), 1);
        ASSERT_GE(clips.back()->Play(1), 0) << "clip " << i;
    }
    for (const auto& clip : clips)
        EXPECT_EQ(clip->IsPlaying(), 1);
    EXPECT_EQ(Mix_Playing(-1), 32);

    // Every channel busy: one more fails, and says so with a negative result.
    SoundClip extra;
    ASSERT_EQ(extra.Load("DATA\\SOUND\\SHORT.WAV"), 1);
    EXPECT_LT(extra.Play(0), 0);
    EXPECT_EQ(extra.IsPlaying(), 0);

    // Stopping one leaves the others sounding.
    EXPECT_EQ(clips[5]->Stop(), 0);
    EXPECT_EQ(clips[5]->IsPlaying(), 0);
    EXPECT_EQ(clips[4]->IsPlaying(), 1);
    EXPECT_EQ(clips[6]->IsPlaying(), 1);
}

TEST_F(SoundTest, ALoopedClipPlaysOnAfterAOnceClipEnds)
{
    ASSERT_EQ(StartSound(), 1);
    SoundClip looped;
    SoundClip once;
    ASSERT_EQ(looped.Load("DATA\\SOUND\\SHORT.WAV"), 1);
    ASSERT_EQ(once.Load("data\\sound\\short.wav"), 1);
    EXPECT_EQ(looped.Play(1), 0);
    EXPECT_EQ(once.Play(0), 0);
    EXPECT_EQ(once.IsPlaying(), 1);
    ASSERT_TRUE(WaitFor([&] { return once.IsPlaying() == 0; }));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(looped.IsPlaying(), 1);
    EXPECT_EQ(looped.Stop(), 0);
    EXPECT_EQ(looped.IsPlaying(), 0);
}

TEST_F(SoundTest, PlayingAPlayingClipAgainAddsAnotherSoundAndStopEndsBoth)
{
    ASSERT_EQ(StartSound(), 1);
    SoundClip clip;
    SoundClip reference;
    ASSERT_EQ(clip.Load("DATA\\SOUND\\SHORT.WAV"), 1);
    ASSERT_EQ(reference.Load("DATA\\SOUND\\SHORT.WAV"), 1);
    EXPECT_EQ(clip.Play(1), 0);
    EXPECT_EQ(clip.Play(0), 0);
    EXPECT_EQ(reference.Play(0), 0);
    EXPECT_EQ(Mix_Playing(-1), 3);
    // The second, unlooped sound ends with the reference; the looped one goes on.
    ASSERT_TRUE(WaitFor([&] { return reference.IsPlaying() == 0; }));
    ASSERT_TRUE(WaitFor([&] { return Mix_Playing(-1) == 1; }));
    EXPECT_EQ(clip.IsPlaying(), 1);

    EXPECT_EQ(clip.Play(0), 0);
    EXPECT_EQ(Mix_Playing(-1), 2);
    clip.Stop();
    EXPECT_EQ(clip.IsPlaying(), 0);
    EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(SoundTest, LoadReplacesOrEmptiesTheClip)
{
    std::filesystem::create_directory(folder / "Log");
    ASSERT_EQ(StartSound(), 1);
    SoundClip clip;
    EXPECT_EQ(clip.Unload(), 0);
    ASSERT_EQ(clip.Load("DATA\\SOUND\\LONG.WAV"), 1);
    ASSERT_EQ(clip.Play(1), 0);

    // Loading another file first unloads the one that plays.
    ASSERT_EQ(clip.Load("DATA\\SOUND\\SHORT.WAV"), 1);
    EXPECT_EQ(clip.IsPlaying(), 0);
    EXPECT_EQ(Mix_Playing(-1), 0);

    // An empty name unloads and fails.
    EXPECT_EQ(clip.Load(""), 0);
    EXPECT_EQ(clip.Unload(), 0);

    // A missing or broken file leaves the clip empty: playing it does nothing and is no failure.
    for (const char* name : {"DATA\\SOUND\\MISSING.WAV", "DATA\\SOUND\\BROKEN.WAV", "..\\outside.wav"})
    {
        EXPECT_EQ(clip.Load(name), 0) << name;
        EXPECT_EQ(clip.Play(0), 1) << name;
        EXPECT_EQ(clip.IsPlaying(), 0) << name;
        EXPECT_EQ(clip.Stop(), 1) << name;
    }
    EXPECT_EQ(Mix_Playing(-1), 0);

    // The broken file is refused with its log line.
    std::string log;
    for (const auto& entry : std::filesystem::directory_iterator(folder / "Log"))
        log += folder.ReadFile("Log/" + entry.path().filename().string());
    EXPECT_NE(log.find("SoundClip::Load:DATA\\SOUND\\BROKEN.WAV"), std::string::npos) << log;
}

TEST_F(SoundTest, MidiNamesPlayAsTheMusic)
{
    ASSERT_EQ(StartSound(), 1);
    SoundClip tune;
    SoundClip other;
    ASSERT_EQ(tune.Load("DATA\\MUSICS\\TUNE.MID"), 1) << Mix_GetError();
    ASSERT_EQ(other.Load("Data\\Musics\\other.mid"), 1);
    EXPECT_EQ(tune.Play(1), 0);
    EXPECT_EQ(tune.IsPlaying(), 1);
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    EXPECT_EQ(Mix_Playing(-1), 0); // not on an effect channel

    // A second piece of music replaces the first.
    EXPECT_EQ(other.Play(1), 0);
    EXPECT_EQ(tune.IsPlaying(), 0);
    EXPECT_EQ(other.IsPlaying(), 1);
    tune.Stop(); // stopping music that no longer plays leaves the new music alone
    EXPECT_EQ(other.IsPlaying(), 1);
    other.Stop();
    EXPECT_EQ(other.IsPlaying(), 0);
    EXPECT_EQ(Mix_PlayingMusic(), 0);

    // "rmi" is MIDI too, in any case.
    SoundClip rmi;
    ASSERT_EQ(rmi.Load("data\\musics\\tune.rmi"), 1);
    EXPECT_EQ(rmi.Play(0), 0);
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(SoundTest, StopSoundUnloadsEveryLivingClipAndNoDestroyedOne)
{
    ASSERT_EQ(StartSound(), 1);
    SoundClip survivor;
    ASSERT_EQ(survivor.Load("DATA\\SOUND\\LONG.WAV"), 1);
    {
        SoundClip gone;
        ASSERT_EQ(gone.Load("DATA\\SOUND\\SHORT.WAV"), 1);
        gone.Play(1);
    }
    survivor.Play(1);
    EXPECT_EQ(StopSound(), 1);
    EXPECT_EQ(survivor.IsPlaying(), 0);
    EXPECT_EQ(survivor.Unload(), 0); // already unloaded
    EXPECT_EQ(survivor.Play(0), 0);  // not ready
}
