/*
 * Checks WAV writing and reading against bytes laid out by hand. The helpers build and read
 * little-endian RIFF data themselves, so the header and rounding tests do not lean on the reader,
 * and the decoding tests do not lean on the writer. Only the round trip uses both sides, through a
 * real file in a temporary folder.
 */
#include "WavFile.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{
// The top byte is made unsigned before its shift, because a value of 0x80 or more moved up 24
// places does not fit in an int. The caller must make sure that at + 3 is inside b.
uint32_t Le32(const std::vector<uint8_t>& b, size_t at)
{
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}

uint32_t Le16(const std::vector<uint8_t>& b, size_t at)
{
    return b[at] | b[at + 1] << 8;
}

void Put32(std::vector<uint8_t>& b, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// The size field holds the body's length without the pad byte: a 3-byte body is stored with size 3
// but takes 4 + 4 + 3 + 1 = 12 bytes.
void PutChunk(std::vector<uint8_t>& b, const char* tag, const std::vector<uint8_t>& body)
{
    b.insert(b.end(), tag, tag + 4);
    Put32(b, static_cast<uint32_t>(body.size()));
    b.insert(b.end(), body.begin(), body.end());
    if (body.size() & 1)
        b.push_back(0);
}

// Builds a 16-byte format body. Channels, bits and bytes per frame must each stay below 256, as
// their high bytes are written as zero. Format(1, 2, 22050, 16) gives 88200 bytes per second and 4
// bytes per frame.
std::vector<uint8_t> Format(uint16_t format, uint16_t channels, uint32_t rate, uint16_t bits)
{
    std::vector<uint8_t> f;
    f.push_back(static_cast<uint8_t>(format));
    f.push_back(static_cast<uint8_t>(format >> 8));
    f.push_back(static_cast<uint8_t>(channels));
    f.push_back(0);
    Put32(f, rate);
    Put32(f, rate * channels * bits / 8);
    f.push_back(static_cast<uint8_t>(channels * bits / 8));
    f.push_back(0);
    f.push_back(static_cast<uint8_t>(bits));
    f.push_back(0);
    return f;
}

std::vector<uint8_t> Riff(const std::vector<uint8_t>& chunks)
{
    std::vector<uint8_t> b{'R', 'I', 'F', 'F'};
    // The RIFF size leaves out the tag and the size field but counts the four bytes of WAVE, hence
    // the 4.
    Put32(b, static_cast<uint32_t>(chunks.size() + 4));
    b.insert(b.end(), {'W', 'A', 'V', 'E'});
    b.insert(b.end(), chunks.begin(), chunks.end());
    return b;
}
} // namespace

TEST(WavFile, HeaderFieldsAndSizes)
{
    AudioBuffer sound(2, 22050, 3);
    std::vector<uint8_t> b = WavFile::Encode(sound);
    // 44 header bytes, then 3 frames of 2 channels at 2 bytes each: 56 in all.
    ASSERT_EQ(b.size(), 44u + 3 * 2 * 2);
    EXPECT_EQ(std::string(b.begin(), b.begin() + 4), "RIFF");
    EXPECT_EQ(Le32(b, 4), b.size() - 8);
    EXPECT_EQ(std::string(b.begin() + 8, b.begin() + 16), "WAVEfmt ");
    EXPECT_EQ(Le32(b, 16), 16u);
    EXPECT_EQ(Le16(b, 20), 1u);         // PCM
    EXPECT_EQ(Le16(b, 22), 2u);         // channels
    EXPECT_EQ(Le32(b, 24), 22050u);     // rate
    EXPECT_EQ(Le32(b, 28), 22050u * 4); // bytes per second
    EXPECT_EQ(Le16(b, 32), 4u);         // bytes per frame
    EXPECT_EQ(Le16(b, 34), 16u);        // bits
    EXPECT_EQ(std::string(b.begin() + 36, b.begin() + 40), "data");
    EXPECT_EQ(Le32(b, 40), 12u);
}

TEST(WavFile, SamplesAreRoundedAndClampedToSixteenBits)
{
    AudioBuffer sound(1, 44100, 6);
    const float in[] = {0.0f, 1.0f, -1.0f, 1.5f, -3.0f, 0.25f};
    // Full scale is 32767 both ways, so -1 gives -32767 and not -32768. 0.25 x 32767 is 8191.75,
    // which rounds to 8192.
    const int16_t out[] = {0, 32767, -32767, 32767, -32767, 8192};
    for (int i = 0; i < 6; ++i)
        sound.At(i, 0) = in[i];
    std::vector<uint8_t> b = WavFile::Encode(sound);
    ASSERT_EQ(b.size(), 44u + 12);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(static_cast<int16_t>(Le16(b, 44 + 2 * i)), out[i]) << i;
}

TEST(WavFile, SaveAndLoadRoundTrip)
{
    TempDir dir;
    AudioBuffer sound(2, 22050, 100);
    for (int i = 0; i < 100; ++i)
    {
        // The values run from -0.78125 to 0.765625, so none is clamped. The second channel is the
        // first negated, so swapped channels would fail the comparison below.
        sound.At(i, 0) = (i - 50) / 64.0f;
        sound.At(i, 1) = -sound.At(i, 0);
    }
    ASSERT_TRUE(WavFile::Save(dir / "a.wav", sound));
    AudioBuffer back;
    ASSERT_TRUE(WavFile::Load(dir / "a.wav", back));
    EXPECT_EQ(back.Channels(), 2);
    EXPECT_EQ(back.SampleRate(), 22050);
    ASSERT_EQ(back.Frames(), 100);
    for (int i = 0; i < 100; ++i)
        EXPECT_NEAR(back.At(i, 1), sound.At(i, 1), 1.0 / 32768);
    EXPECT_FALSE(WavFile::Load(dir / "missing.wav", back));
}

TEST(WavFile, ReadsFloatDataAndSkipsOtherChunks)
{
    std::vector<uint8_t> chunks;
    // Format 3 is IEEE float in a WAV header, where 1 is PCM.
    PutChunk(chunks, "fmt ", Format(3, 1, 44100, 32));
    PutChunk(chunks, "LIST", {1, 2, 3}); // odd size: a pad byte follows
    std::vector<uint8_t> data;
    for (float f : {0.5f, -0.25f})
    {
        uint32_t raw;
        // Copies the float's bits unchanged, so that Put32 can write them low byte first on any
        // host.
        std::memcpy(&raw, &f, 4);
        Put32(data, raw);
    }
    PutChunk(chunks, "data", data);
    AudioBuffer sound;
    ASSERT_TRUE(WavFile::Decode(Riff(chunks), sound));
    ASSERT_EQ(sound.Frames(), 2);
    EXPECT_FLOAT_EQ(sound.At(0, 0), 0.5f);
    EXPECT_FLOAT_EQ(sound.At(1, 0), -0.25f);
}

TEST(WavFile, RefusesDamagedFiles)
{
    // Stereo at 16 bits makes a frame of four bytes, so fourBytes is exactly one frame. Most cases
    // below start from this pair and spoil one thing.
    std::vector<uint8_t> pcm = Format(1, 2, 22050, 16);
    std::vector<uint8_t> fourBytes{1, 0, 2, 0};
    struct Case
    {
        const char* what;
        std::vector<uint8_t> file;
    };
    std::vector<Case> cases;
    {
        std::vector<uint8_t> c;
        PutChunk(c, "data", fourBytes);
        PutChunk(c, "fmt ", pcm);
        cases.push_back({"data before format", Riff(c)});
    }
    {
        std::vector<uint8_t> c;
        PutChunk(c, "fmt ", Format(1, 1, 8000, 8));
        PutChunk(c, "data", fourBytes);
        cases.push_back({"8-bit samples", Riff(c)});
    }
    {
        std::vector<uint8_t> c;
        PutChunk(c, "fmt ", pcm);
        // Six bytes are one and a half frames of four bytes.
        PutChunk(c, "data", {1, 0, 2, 0, 3, 0});
        cases.push_back({"partial frame", Riff(c)});
    }
    {
        std::vector<uint8_t> c;
        PutChunk(c, "fmt ", pcm);
        PutChunk(c, "data", fourBytes);
        std::vector<uint8_t> f = Riff(c);
        // The file ends with the 4-byte data size and 4 bytes of data, so this is the low byte of
        // the size: 4 becomes 240.
        f[f.size() - 8] = 0xF0; // data size far past the end
        cases.push_back({"chunk past the end", f});
    }
    {
        std::vector<uint8_t> c;
        std::vector<uint8_t> f = pcm;
        // Byte 2 is the low byte of the channel count; the high byte is already zero.
        f[2] = 0; // no channels
        PutChunk(c, "fmt ", f);
        PutChunk(c, "data", fourBytes);
        cases.push_back({"zero channels", Riff(c)});
    }
    {
        std::vector<uint8_t> c;
        // Twelve of the sixteen bytes stop before the frame size and the bits per sample.
        PutChunk(c, "fmt ", std::vector<uint8_t>(pcm.begin(), pcm.begin() + 12));
        cases.push_back({"short format", Riff(c)});
    }
    // A proper RIFF/WAVE header with no chunks behind it.
    cases.push_back({"no data", Riff({})});
    cases.push_back({"not RIFF", std::vector<uint8_t>(40, 'x')});
    cases.push_back({"empty", {}});
    for (const Case& c : cases)
    {
        AudioBuffer sound;
        EXPECT_FALSE(WavFile::Decode(c.file, sound)) << c.what;
    }
}
