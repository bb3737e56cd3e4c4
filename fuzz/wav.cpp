// The music renderer reads back what FluidSynth wrote: RIFF WAVE, 16-bit PCM or 32-bit float. Whatever the
// bytes, a file that decodes gives sane samples and encodes to a file that decodes to the same shape.
#include "FuzzCheck.h"

#include "WavFile.h"

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::vector<uint8_t> bytes(data, data + size);
    AudioBuffer buffer;
    if (!WavFile::Decode(bytes, buffer))
        return 0;
    FUZZ_CHECK(buffer.Channels() >= 1 && buffer.Channels() <= 8 && buffer.SampleRate() >= 1);
    FUZZ_CHECK(buffer.Samples().size() % static_cast<size_t>(buffer.Channels()) == 0);
    // Every sample came out of the file's data chunk.
    FUZZ_CHECK(buffer.Samples().size() * 2 <= size);
    for (const float sample : buffer.Samples())
        FUZZ_CHECK(std::isfinite(sample));

    AudioBuffer again;
    FUZZ_CHECK(WavFile::Decode(WavFile::Encode(buffer), again));
    FUZZ_CHECK(again.Channels() == buffer.Channels() && again.SampleRate() == buffer.SampleRate() &&
               again.Frames() == buffer.Frames());
    return 0;
}
