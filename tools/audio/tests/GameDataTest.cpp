// The built game folder holds every sound and piece of music the game plays, under the names the game
// gives them, in a form the mixer takes, and each music track loops without a click.
#include "WavFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace
{
const char* const effects[] = {
    "DATA/SOUND/ROTATE.WAV",  "DATA/SOUND/TRAIN.WAV",      "DATA/SOUND/COIN.WAV",
    "DATA/SOUND/POWERUP.WAV", "DATA/SOUND/BOMB.WAV",       "DATA/SOUND/STREAM.WAV",
    "DATA/SOUND/UPSCORE.WAV", "DATA/SOUND/WARP.WAV",       "DATA/SOUND/BUTTONCLICK.WAV",
    "DATA/SOUND/COMBO.WAV",   "DATA/SOUND/CLEARLEVEL.WAV", "DATA/SOUND/GAMEOVER.WAV",
    "DATA/SOUND/TICK.WAV",
};

const char* const music[] = {
    "DATA/MUSICS/TITLE.WAV",  "DATA/MUSICS/BGM1.WAV",   "DATA/MUSICS/THEME1.WAV",
    "DATA/MUSICS/THEME2.WAV", "DATA/MUSICS/THEME3.WAV", "DATA/MUSICS/INFINITY.WAV",
};

struct Loaded
{
    std::vector<uint8_t> bytes;
    AudioBuffer sound;
};

// Loads a built file and checks what every one of them must be: 16-bit PCM at a rate the mixer converts
// cleanly, audible, and never at full scale (a sample there is a clipped one).
bool LoadBuilt(const char* name, Loaded& out)
{
    std::filesystem::path path = std::filesystem::path(TANDOVAL_GAME_DIR) / name;
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in) << name << " is missing (names are case-sensitive on disk)";
    if (!in)
        return false;
    out.bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    EXPECT_TRUE(WavFile::Decode(out.bytes, out.sound)) << name;
    if (out.sound.Frames() == 0)
        return false;
    EXPECT_GE(out.bytes.size(), 44u);
    EXPECT_EQ(out.bytes[20] | out.bytes[21] << 8, 1) << name << " is not PCM";
    EXPECT_EQ(out.bytes[34] | out.bytes[35] << 8, 16) << name << " is not 16-bit";
    int rate = out.sound.SampleRate();
    EXPECT_TRUE(rate == 22050 || rate == 44100) << name << ": " << rate;
    EXPECT_GT(out.sound.Peak(), 0.2f) << name;
    EXPECT_LT(out.sound.Peak(), 32767.0f / 32768.0f) << name << " clips";
    return true;
}

float Jump(const AudioBuffer& b, int from, int to)
{
    float jump = 0.0f;
    for (int c = 0; c < b.Channels(); ++c)
        jump = std::max(jump, std::fabs(b.At(to, c) - b.At(from, c)));
    return jump;
}
} // namespace

TEST(GameData, EverySoundEffectIsThereAndClean)
{
    for (const char* name : effects)
    {
        Loaded file;
        if (!LoadBuilt(name, file))
            continue;
        EXPECT_LT(file.sound.Seconds(), 4.0) << name;
        for (int c = 0; c < file.sound.Channels(); ++c)
        {
            EXPECT_LT(std::fabs(file.sound.At(0, c)), 0.002f) << name << " starts with a click";
            EXPECT_LT(std::fabs(file.sound.At(file.sound.Frames() - 1, c)), 0.002f)
                << name << " ends with a click";
        }
    }
}

TEST(GameData, EveryMusicTrackIsALongSeamlessLoop)
{
    for (const char* name : music)
    {
        Loaded file;
        if (!LoadBuilt(name, file))
            continue;
        const AudioBuffer& s = file.sound;
        // At the mixer's own rate, so loading never resamples (and so never smears) the loop point.
        EXPECT_EQ(s.SampleRate(), 44100) << name;
        EXPECT_EQ(s.Channels(), 2) << name;
        EXPECT_GE(s.Seconds(), 20.0) << name;
        EXPECT_GT(s.Rms(), 0.05f) << name;
        std::vector<float> steps;
        for (int i = 1; i < s.Frames(); ++i)
            steps.push_back(Jump(s, i - 1, i));
        std::nth_element(steps.begin(), steps.begin() + steps.size() * 99 / 100, steps.end());
        float typical = steps[steps.size() * 99 / 100];
        EXPECT_LE(Jump(s, s.Frames() - 1, 0), typical) << name << " clicks where it loops";
    }
}
