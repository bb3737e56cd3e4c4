// Every picture the builder writes must read back through the game's own readers exactly as meant.
#include "BmpWriter.h"
#include "GifWriter.h"
#include "JpegWriter.h"
#include "PackedFileWriter.h"
#include "TgaWriter.h"

#include "graphics/DrawDevice.h"
#include "graphics/Image.h"
#include "graphics/Surface.h"
#include "platform/GameFiles.h"
#include "support/TempDir.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace
{
// Flat stretches (long runs, which stress run-length packets across their 128-pixel limit) next to noise
// (raw packets, many LZW codes).
Picture TestPicture(int w, int h, int colours, bool translucent)
{
    // The fixed seed gives the same picture on every run, so a failure can be repeated.
    Picture p(w, h);
    uint32_t seed = 12345;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            // A linear congruential step; the unsigned overflow wraps and is well defined. The
            // noise uses bits from 16 up, because the lowest bits of such a generator repeat after
            // very few steps.
            seed = seed * 1103515245 + 12345;
            // The left half changes colour only every 7 rows, so within a row it is one flat run.
            int c = x < w / 2 ? (y / 7) % colours : static_cast<int>((seed >> 16) % colours);
            // Multiplying by a large odd number scatters small indexes over all three channels: 0
            // stays black, 1 becomes 0x3478B0. The mask drops the top byte and the two lowest bits
            // of each channel.
            uint32_t rgb = static_cast<uint32_t>(c * 2654435761u) & 0xFCFCFC;
            // Alpha climbs from 0 at the left edge to 255 at the right. This needs a width of at
            // least 2, as the divisor is w - 1.
            uint8_t a = translucent ? static_cast<uint8_t>((x * 255) / (w - 1)) : 255;
            p.SetPixel(x, y, rgb, a);
        }
    return p;
}

class WriterRoundTripTest : public ::testing::Test
{
protected:
    // Points the game's file lookup at this test's folder, so what Save() writes can be loaded by
    // the same bare name.
    void SetUp() override
    {
        GameFiles::SetRoot(dir.Path());
        DrawDevice::Create();
    }

    void Save(const char* name, const std::vector<uint8_t>& bytes)
    {
        // Built from an iterator pair, so zero bytes inside the data do not cut it short.
        dir.WriteFile(name, std::string(bytes.begin(), bytes.end()));
    }

    // The image's pixel (x, y) counted from the top, as bytes B, G, R[, A].
    static const uint8_t* ImagePixel(const Image& image, int x, int y)
    {
        // Rows are stored from the bottom up without padding, so y = 0 is found in the last row of
        // the data.
        const int bytes = image.bitsPerPixel / 8;
        return image.data.get() + (static_cast<size_t>(image.height - 1 - y) * image.width + x) * bytes;
    }

    TempDir dir;
};

TEST_F(WriterRoundTripTest, TargaKeepsEveryPixelAndAlphaRawAndRunLength)
{
    struct Case
    {
        bool alpha;
        bool runLength;
    } cases[] = {{true, true}, {true, false}, {false, true}, {false, false}};
    // At 300 pixels wide the flat half is a run of 150, more than one packet can hold. With alpha
    // written, the ramp makes neighbours differ every pixel or two, so the long runs are tested by
    // the case without alpha.
    Picture picture = TestPicture(300, 37, 5, true);
    for (const Case& c : cases)
    {
        std::vector<uint8_t> bytes;
        ASSERT_TRUE(TgaWriter(c.alpha, c.runLength).Encode(picture, bytes));
        Save("picture.tga", bytes);
        Image image;
        ASSERT_EQ(image.Load("picture.tga"), 1) << c.alpha << c.runLength;
        ASSERT_EQ(image.width, 300);
        ASSERT_EQ(image.height, 37);
        EXPECT_EQ(image.bitsPerPixel, c.alpha ? 32 : 24);
        EXPECT_EQ(image.alphaBits, c.alpha ? 8 : 0);
        EXPECT_EQ(image.format, c.alpha ? Image::FORMAT_COLOR_ALPHA : Image::FORMAT_COLOR);
        for (int y = 0; y < 37; ++y)
            for (int x = 0; x < 300; ++x)
            {
                const uint8_t* want = picture.Pixel(x, y);
                const uint8_t* got = ImagePixel(image, x, y);
                // Picture holds R, G, B and the image B, G, R, so the first and third bytes are
                // compared crosswise.
                ASSERT_EQ(got[0], want[2]);
                ASSERT_EQ(got[1], want[1]);
                ASSERT_EQ(got[2], want[0]);
                // Without alpha a pixel has three bytes; got[3] would be the next pixel, or past
                // the end of the data for the last one.
                if (c.alpha)
                {
                    ASSERT_EQ(got[3], want[3]) << x << "," << y;
                }
            }
    }
}

TEST_F(WriterRoundTripTest, BmpReadsUprightWithPaddedRowsPlainAndPacked)
{
    // 13 pixels make 39 bytes a row: one byte of padding.
    Picture picture = TestPicture(13, 9, 7, false);
    std::vector<uint8_t> plain, packed;
    ASSERT_TRUE(BmpWriter().Encode(picture, plain));
    // The packed file wraps the very same BMP bytes, so both files must give the same surface
    // below.
    ASSERT_TRUE(PackedFileWriter().Pack(plain, packed));
    EXPECT_EQ(std::string(packed.begin(), packed.begin() + 12), "KWVERSION1.0");
    Save("plain.bmp", plain);
    Save("packed.bmp", packed);
    for (const char* name : {"plain.bmp", "packed.bmp"})
    {
        Surface surface;
        surface.LoadFromFile(name);
        ASSERT_EQ(surface.Width(), 13) << name;
        ASSERT_EQ(surface.Height(), 9) << name;
        for (int y = 0; y < 9; ++y)
            for (int x = 0; x < 13; ++x)
            {
                const uint8_t* p = picture.Pixel(x, y);
                // The surface keeps 16-bit colours, so the expected colour goes through the same
                // reduction. The original bytes would not match wherever low bits were lost.
                Color want = Color::FromRGB565(Color(p[0], p[1], p[2]).ToRGB565());
                ASSERT_EQ(surface.GetPixel(x, y).value, want.value) << name << " " << x << "," << y;
            }
    }
}

TEST_F(WriterRoundTripTest, GifDecodesToTheSameColoursThroughManyTableResets)
{
    // 256 distinct colours of noise over 200 x 150 pixels: the code width reaches 12 bits and the table
    // starts afresh many times; a small one stays at the shortest codes.
    for (auto [w, h, colours] : {std::tuple{200, 150, 256}, std::tuple{3, 2, 2}, std::tuple{1, 1, 1}})
    {
        // Opaque, because the alpha ramp would divide by w - 1 = 0 for the 1 x 1 picture.
        Picture picture = TestPicture(w, h, colours, false);
        std::vector<uint8_t> bytes;
        std::string error;
        ASSERT_TRUE(GifWriter().Encode(picture, bytes, error)) << error;
        Save("picture.gif", bytes);
        std::unique_ptr<uint8_t[]> pixels;
        int gw = 0, gh = 0;
        ASSERT_EQ(Image::ReadGif("picture.gif", pixels, gw, gh), 1) << w << "x" << h;
        ASSERT_EQ(gw, w);
        ASSERT_EQ(gh, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
            {
                const uint8_t* want = picture.Pixel(x, y);
                // The reader returns three bytes a pixel with the bottom row first, so the top row
                // starts at (h - 1) * w * 3.
                const uint8_t* got = pixels.get() + (static_cast<size_t>(h - 1 - y) * w + x) * 3;
                ASSERT_EQ(got[2], want[0]) << x << "," << y;
                ASSERT_EQ(got[1], want[1]);
                ASSERT_EQ(got[0], want[2]);
            }
    }
}

TEST_F(WriterRoundTripTest, GifClearPixelsComeBackBlackAndTooManyColoursAreRefused)
{
    Picture picture(4, 1);
    picture.SetPixel(0, 0, 0xFF0000, 255);
    picture.SetPixel(1, 0, 0x00FF00, 0);
    picture.SetPixel(2, 0, 0x0000FF, 255);
    // Alpha 100 is neither clear nor solid. GIF can only mark a pixel as one or the other, and
    // this one is expected to come back black like the clear pixel.
    picture.SetPixel(3, 0, 0xFFFFFF, 100);
    std::vector<uint8_t> bytes;
    std::string error;
    ASSERT_TRUE(GifWriter().Encode(picture, bytes, error)) << error;
    Save("clear.gif", bytes);
    std::unique_ptr<uint8_t[]> pixels;
    int w = 0, h = 0;
    ASSERT_EQ(Image::ReadGif("clear.gif", pixels, w, h), 1);
    const uint8_t expected[] = {0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 0, 0}; // B, G, R per pixel
    EXPECT_EQ(std::vector<uint8_t>(pixels.get(), pixels.get() + 12),
              std::vector<uint8_t>(expected, expected + 12));

    // The right half alone has 450 pixels drawn from 1000 colours, which gives more than the 256 a
    // GIF palette can hold. The message has to name that limit.
    Picture many = TestPicture(30, 30, 1000, false);
    EXPECT_FALSE(GifWriter().Encode(many, bytes, error));
    EXPECT_NE(error.find("256"), std::string::npos);
}

TEST_F(WriterRoundTripTest, JpegReadsBackCloseToTheOriginal)
{
    // Smooth ramps, which JPEG keeps well. The largest values are 63 * 4 = 252 and 47 * 5 = 235,
    // and blue never falls below 129, so no channel spills into its neighbour.
    Picture picture(64, 48);
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x)
            picture.SetPixel(x, y, static_cast<uint32_t>((x * 4) << 16 | (y * 5) << 8 | (255 - x * 2)), 255);
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(JpegWriter(95).Encode(picture, bytes));
    Save("picture.jpg", bytes);
    std::unique_ptr<uint8_t[]> pixels;
    int w = 0, h = 0;
    ASSERT_EQ(Image::ReadJpeg("picture.jpg", pixels, w, h), 1);
    ASSERT_EQ(w, 64);
    ASSERT_EQ(h, 48);
    // JPEG is lossy, so instead of equality the test tracks the largest error of any channel in
    // any pixel.
    int worst = 0;
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x)
        {
            const uint8_t* want = picture.Pixel(x, y);
            const uint8_t* got = pixels.get() + (static_cast<size_t>(47 - y) * 64 + x) * 3;
            // c counts R, G, B in the original; 2 - c finds the same channel in the B, G, R data.
            for (int c = 0; c < 3; ++c)
                worst = std::max(worst, std::abs(got[2 - c] - want[c]));
        }
    EXPECT_LE(worst, 6);
}
} // namespace
