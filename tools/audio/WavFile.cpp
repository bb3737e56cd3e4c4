/*
 * Turns an AudioBuffer into the bytes of a WAVE file and back; Save and Load add the file access
 * around Encode and Decode. Numbers are put together byte by byte, low byte first, so the result
 * doesn't depend on the machine's byte order. Encode writes a fixed 44-byte header and then the
 * samples, while Decode walks the chunks and needs the format before the data. Encode reports
 * failure by an empty vector and the others by false, and Decode leaves the buffer untouched until
 * the data chunk has passed its checks.
 */
#include "WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>

namespace
{
// Keeps the low 16 bits and drops the rest: 0x1234 is written as 34 12.
void PutU16(std::vector<uint8_t>& out, uint32_t v)
{
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

void PutU32(std::vector<uint8_t>& out, uint32_t v)
{
    PutU16(out, v & 0xFFFF);
    PutU16(out, v >> 16);
}

// Copies exactly four characters without the terminator, so a tag can't be shorter; that is why
// "fmt " carries a space.
void PutTag(std::vector<uint8_t>& out, const char* tag)
{
    out.insert(out.end(), tag, tag + 4);
}

uint32_t GetU16(const uint8_t* p)
{
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8;
}

// Like GetU16 it checks no bounds: the caller makes sure that the bytes are there.
uint32_t GetU32(const uint8_t* p)
{
    return GetU16(p) | GetU16(p + 2) << 16;
}

constexpr uint32_t FormatPcm = 1;
constexpr uint32_t FormatFloat = 3;
constexpr uint32_t FormatExtensible = 0xFFFE;
} // namespace

std::vector<uint8_t> WavFile::Encode(const AudioBuffer& buffer)
{
    std::vector<uint8_t> out;
    const std::vector<float>& samples = buffer.Samples();
    // Computed in 64 bits so that a huge buffer can't wrap round and slip under the limit below.
    uint64_t dataSize = static_cast<uint64_t>(samples.size()) * 2;
    // 36 is what follows the RIFF size field besides the samples: 4 for "WAVE", 24 for the format
    // chunk and 8 for the data chunk's header. A buffer with no samples passes and gives a bare
    // 44-byte header.
    if (buffer.Channels() < 1 || buffer.SampleRate() < 1 ||
        dataSize + 36 > std::numeric_limits<uint32_t>::max())
        return out;
    uint32_t channels = static_cast<uint32_t>(buffer.Channels());
    uint32_t rate = static_cast<uint32_t>(buffer.SampleRate());
    out.reserve(static_cast<size_t>(dataSize) + 44);
    PutTag(out, "RIFF");
    PutU32(out, static_cast<uint32_t>(dataSize + 36));
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    PutU32(out, 16);
    PutU16(out, FormatPcm);
    PutU16(out, channels);
    PutU32(out, rate);
    PutU32(out, rate * channels * 2);
    PutU16(out, channels * 2);
    PutU16(out, 16);
    PutTag(out, "data");
    PutU32(out, static_cast<uint32_t>(dataSize));
    for (float s : samples)
    {
        float clamped = s > 1.0f ? 1.0f : (s < -1.0f ? -1.0f : s);
        // The clamp has to come first, since a value beyond the 16-bit range would not survive the
        // cast. Scaling by 32767 lets +1 fit; Decode divides by 32768, so a full-scale sample
        // comes back as about 0.99997.
        int16_t v = static_cast<int16_t>(std::lrint(clamped * 32767.0f));
        PutU16(out, static_cast<uint16_t>(v));
    }
    return out;
}

bool WavFile::Decode(const std::vector<uint8_t>& bytes, AudioBuffer& buffer)
{
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        return false;
    // The RIFF size may promise less than the file holds (trailing junk) but never more.
    uint64_t end = std::min<uint64_t>(bytes.size(), static_cast<uint64_t>(GetU32(bytes.data() + 4)) + 8);
    uint32_t format = 0, channels = 0, rate = 0, blockAlign = 0, bits = 0;
    bool haveFormat = false;
    uint64_t pos = 12;
    while (pos + 8 <= end)
    {
        const uint8_t* chunk = bytes.data() + pos;
        uint64_t size = GetU32(chunk + 4);
        // The loop condition guarantees 8 bytes up to `end`, so the subtraction can't go below
        // zero.
        if (size > end - pos - 8)
            return false;
        const uint8_t* body = chunk + 8;
        if (std::memcmp(chunk, "fmt ", 4) == 0)
        {
            if (size < 16)
                return false;
            format = GetU16(body);
            channels = GetU16(body + 2);
            rate = GetU32(body + 4);
            blockAlign = GetU16(body + 12);
            bits = GetU16(body + 14);
            if (format == FormatExtensible)
            {
                if (size < 40)
                    return false;
                format = GetU16(body + 24); // the sub-format GUID starts with the plain format code
            }
            // The block size must agree with channels and bits, 4 for 16-bit stereo for example.
            // This also rules out zero, by which the data chunk is divided later.
            bool known = (format == FormatPcm && bits == 16) || (format == FormatFloat && bits == 32);
            if (!known || channels < 1 || channels > 8 || rate < 1 || rate > 384000 ||
                blockAlign != channels * bits / 8)
                return false;
            haveFormat = true;
        }
        else if (std::memcmp(chunk, "data", 4) == 0)
        {
            if (!haveFormat || size % blockAlign != 0)
                return false;
            uint64_t frames = size / blockAlign;
            // Keeps frames times channels within an int, not just the number of frames.
            if (frames > static_cast<uint64_t>(std::numeric_limits<int>::max() / channels))
                return false;
            buffer =
                AudioBuffer(static_cast<int>(channels), static_cast<int>(rate), static_cast<int>(frames));
            std::vector<float>& samples = buffer.Samples();
            for (size_t i = 0; i < samples.size(); ++i)
            {
                if (format == FormatPcm)
                    samples[i] = static_cast<int16_t>(GetU16(body + 2 * i)) / 32768.0f;
                else
                {
                    uint32_t raw = GetU32(body + 4 * i);
                    float f;
                    std::memcpy(&f, &raw, 4);
                    // Infinities and NaNs become silence, as a single one would spoil any sum or
                    // peak taken over the samples.
                    samples[i] = std::isfinite(f) ? f : 0.0f;
                }
            }
            return true;
        }
        // Chunks are padded to an even length that their size doesn't count: one of 5 bytes moves
        // on by 8 + 5 + 1 = 14. Unknown chunks are passed over here too.
        pos += 8 + size + (size & 1);
    }
    return false;
}

bool WavFile::Save(const std::string& path, const AudioBuffer& buffer)
{
    std::vector<uint8_t> bytes = Encode(buffer);
    if (bytes.empty())
        return false;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // One check covers everything: if opening or writing failed, the stream is already in a failed
    // state, and flushing brings out errors still waiting in the buffer.
    return static_cast<bool>(out.flush());
}

bool WavFile::Load(const std::string& path, AudioBuffer& buffer)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    // The extra parentheses keep this from being parsed as a function declaration.
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return Decode(bytes, buffer);
}
