/*
 * Draws sounds as strips stacked in one RGB image and saves it as a PNG. Each Add lengthens the
 * image by a waveform with a spectrogram below it; `height` and `rgb` grow together before
 * anything is drawn, so the drawing functions can index their rows directly. The width is fixed,
 * so new rows at the end leave earlier strips in place. Save packs what has been added so far and
 * fails if there is nothing.
 */
#include "WavePlot.h"

#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <fstream>
#include <numbers>

namespace
{
// Has to be a power of two for Fft. At 44100 Hz a bin is about 43 Hz wide.
constexpr int FftSize = 1024;
constexpr float MaxFrequency = 11025.0f;

// High byte first, as PNG wants it.
void PutU32(std::vector<uint8_t>& out, uint32_t v)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<uint8_t>(v >> shift));
}

// The checksum covers tag and body but not the length, so `start` is taken after the length has
// been written.
void PutChunk(std::vector<uint8_t>& out, const char* tag, const std::vector<uint8_t>& body)
{
    PutU32(out, static_cast<uint32_t>(body.size()));
    size_t start = out.size();
    out.insert(out.end(), tag, tag + 4);
    out.insert(out.end(), body.begin(), body.end());
    PutU32(out, static_cast<uint32_t>(crc32(0, out.data() + start, static_cast<uInt>(out.size() - start))));
}

// Radix-2 transform in place, for sizes that are a power of two. The result isn't scaled, which
// DrawSpectrum allows for.
void Fft(std::vector<std::complex<float>>& a)
{
    size_t n = a.size();
    // Puts the elements in bit-reversed order. j counts along with i but carries from the top bit
    // downwards: with n = 8, i = 1 gives j = 4. Swapping just when i < j keeps a pair from being
    // swapped back.
    for (size_t i = 1, j = 0; i < n; ++i)
    {
        size_t bit = n >> 1;
        for (; j & bit; bit >>= 1)
            j ^= bit;
        j ^= bit;
        if (i < j)
            std::swap(a[i], a[j]);
    }
    // Joins transforms of half the length into ones of `len`; wk steps round the unit circle by
    // repeated multiplication with w.
    for (size_t len = 2; len <= n; len <<= 1)
    {
        std::complex<float> w = std::polar(1.0f, -2.0f * std::numbers::pi_v<float> / len);
        for (size_t i = 0; i < n; i += len)
        {
            std::complex<float> wk = 1.0f;
            for (size_t k = 0; k < len / 2; ++k)
            {
                std::complex<float> u = a[i + k], v = a[i + k + len / 2] * wk;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
                wk *= w;
            }
        }
    }
}

// Dark blue through red to yellow-white: quiet to loud.
void HeatColour(float x, uint8_t* p)
{
    x = std::clamp(x, 0.0f, 1.0f);
    // At 0 there is just blue at 0.4; at 0.5 red is full and green at 0.2; at 1 red and green are
    // full and blue is back at 0.2.
    p[0] = static_cast<uint8_t>(255 * std::min(1.0f, 2.0f * x));
    p[1] = static_cast<uint8_t>(255 * std::clamp(2.0f * x - 0.8f, 0.0f, 1.0f));
    p[2] = static_cast<uint8_t>(255 * std::clamp(0.4f - x + std::max(0.0f, 3.0f * x - 2.2f), 0.0f, 1.0f));
}

float MonoAt(const AudioBuffer& sound, int frame)
{
    float sum = 0.0f;
    for (int c = 0; c < sound.Channels(); ++c)
        sum += sound.At(frame, c);
    return sum / sound.Channels();
}
} // namespace

void WavePlot::Add(const AudioBuffer& sound)
{
    int top = height;
    height += WaveHeight + SpectrumHeight + 4;
    // Fills just the new bytes with grey. The 4 extra rows are never drawn over and separate the
    // strips; a sound without frames stays a plain grey one.
    rgb.resize(static_cast<size_t>(height) * Width * 3, 40);
    if (sound.Frames() == 0)
        return;
    DrawWave(sound, top);
    DrawSpectrum(sound, top + WaveHeight);
}

void WavePlot::DrawWave(const AudioBuffer& sound, int top)
{
    int frames = sound.Frames();
    int mid = top + WaveHeight / 2;
    // Two rows of margin, so that full scale falls on the outer rules and not on the edge.
    float half = WaveHeight / 2 - 2;
    for (int x = 0; x < Width; ++x)
    {
        int from = static_cast<int>(static_cast<long long>(frames) * x / Width);
        // At least one frame per column, so a sound with fewer frames than the image has columns
        // still fills the width.
        int to = std::max(from + 1, static_cast<int>(static_cast<long long>(frames) * (x + 1) / Width));
        // Starting both at zero makes the band reach the middle line even where all samples lie on
        // one side of it.
        float low = 0.0f, high = 0.0f;
        for (int f = from; f < to && f < frames; ++f)
            for (int c = 0; c < sound.Channels(); ++c)
            {
                low = std::min(low, sound.At(f, c));
                high = std::max(high, sound.At(f, c));
            }
        for (int y = top; y < top + WaveHeight; ++y)
        {
            uint8_t* p = &rgb[(static_cast<size_t>(y) * Width + x) * 3];
            float v = (mid - y) / half;
            bool inside = v <= high && v >= low;
            bool rule = y == mid || y == mid - static_cast<int>(half) || y == mid + static_cast<int>(half);
            p[0] = inside ? 120 : (rule ? 90 : 20);
            p[1] = inside ? 220 : (rule ? 90 : 20);
            p[2] = inside ? 140 : (rule ? 90 : 30);
        }
    }
}

void WavePlot::DrawSpectrum(const AudioBuffer& sound, int top)
{
    int frames = sound.Frames();
    std::vector<std::complex<float>> bins(FftSize);
    float binHz = static_cast<float>(sound.SampleRate()) / FftSize;
    for (int x = 0; x < Width; ++x)
    {
        int centre = static_cast<int>(static_cast<long long>(frames) * x / Width);
        for (int i = 0; i < FftSize; ++i)
        {
            int f = centre - FftSize / 2 + i;
            // A Hann window, fading to zero at the edges so that the cut ends don't smear over the
            // spectrum. Frames before or after the sound count as silence.
            float window = 0.5f - 0.5f * std::cos(2.0f * std::numbers::pi_v<float> * i / FftSize);
            bins[i] = f >= 0 && f < frames ? MonoAt(sound, f) * window : 0.0f;
        }
        Fft(bins);
        for (int row = 0; row < SpectrumHeight; ++row)
        {
            float hz = MaxFrequency * (SpectrumHeight - 1 - row) / SpectrumHeight;
            // The upper half of the bins mirrors the lower for real input, so the index stops at
            // 511. At a sample rate of 8000 the top rows would otherwise ask for bins past 1400.
            int bin = std::min(FftSize / 2 - 1, static_cast<int>(hz / binHz));
            // A full-scale sine under this window peaks at FftSize / 4, which makes it 0 dB. The
            // tiny addend keeps silence from taking the logarithm of zero.
            float db = 20.0f * std::log10(std::abs(bins[bin]) / (FftSize / 4) + 1e-9f);
            // Maps -80..0 dB to 0..1, so -40 dB lands in the middle of the colour scale.
            HeatColour((db + 80.0f) / 80.0f, &rgb[(static_cast<size_t>(top + row) * Width + x) * 3]);
        }
    }
}

bool WavePlot::Save(const std::string& path) const
{
    if (height == 0)
        return false;
    std::vector<uint8_t> raw;
    raw.reserve(static_cast<size_t>(height) * (Width * 3 + 1));
    for (int y = 0; y < height; ++y)
    {
        raw.push_back(0); // no row filter
        raw.insert(raw.end(), rgb.begin() + static_cast<long>(y) * Width * 3,
                   rgb.begin() + static_cast<long>(y + 1) * Width * 3);
    }
    // Goes in as the room available and comes out as the size used, hence the second resize.
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::vector<uint8_t> packed(packedSize);
    if (compress(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size())) != Z_OK)
        return false;
    packed.resize(packedSize);

    std::vector<uint8_t> png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> header;
    PutU32(header, Width);
    PutU32(header, static_cast<uint32_t>(height));
    header.insert(header.end(), {8, 2, 0, 0, 0}); // 8-bit RGB
    PutChunk(png, "IHDR", header);
    PutChunk(png, "IDAT", packed);
    PutChunk(png, "IEND", {});
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    return static_cast<bool>(out.flush());
}
