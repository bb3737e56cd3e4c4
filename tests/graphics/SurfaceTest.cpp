/*
 * Tests for Surface: its life from Create to Release, its GC and mask, and loading bitmap and
 * targa pictures. The loading tests build a file in memory with PictureFiles, write it to the test
 * folder, load it by name and compare pixels as RGB565. The fixture from GraphicsTest supplies
 * that folder, the message boxes shown (boxes) and the log text. Failed loads are told from good
 * ones by the surface's size and buffer, and by what reached the log and the boxes.
 */
#include "graphics/Surface.h"
#include "graphics/GraphicsTest.h"
#include "graphics/PictureFiles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
class SurfaceTest : public GraphicsTest
{
protected:
    uint16_t Pixel(const Surface& s, int x, int y) { return s.GetPixel(x, y).ToRGB565(); }
};

// Expected colours lose the same low bits as stored ones: 0x808080 becomes 0x8410.
uint16_t Rgb565(uint32_t rgb)
{
    return Color::FromRGB(rgb).ToRGB565();
}

std::string Bytes(std::initializer_list<int> values)
{
    std::string out;
    // Appending one by one keeps zero bytes, at which a string made from a plain literal would
    // end.
    for (int v : values)
        out += static_cast<char>(v);
    return out;
}

TEST_F(SurfaceTest, CreateSetGetAndRelease)
{
    Surface s;
    ASSERT_EQ(s.Create(7, 3), 1);
    EXPECT_EQ(s.Width(), 7);
    EXPECT_EQ(s.Height(), 3);
    EXPECT_EQ(s.GetPixel(6, 2), COLOR_BLACK);
    s.GetDDSurface().SetPixel(6, 2, Color(255, 255, 255));
    // RGB565 keeps the top bits only.
    EXPECT_EQ(s.GetPixel(6, 2), Color(248, 252, 248));
    s.GetDDSurface().FillRect(1, 1, 3, 2, Color(0, 255, 0));
    EXPECT_EQ(Pixel(s, 1, 1), 0x07E0);
    // The third and fourth arguments of FillRect are the far corner, not a size, so column 3 is no
    // longer filled.
    EXPECT_EQ(Pixel(s, 3, 1), 0);
    s.Release();
    EXPECT_EQ(s.Width(), 0);
    EXPECT_EQ(s.GetDDSurface().Buffer(), nullptr);

    // A failed Create leaves the surface without a buffer.
    EXPECT_EQ(s.Create(0, 5), 0);
    EXPECT_EQ(s.GetDDSurface().Buffer(), nullptr);
}

TEST_F(SurfaceTest, GetAlphaIsZeroWithoutAMaskAndOutsideTheSurface)
{
    Surface plain;
    plain.Create(4, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(plain.GetDDSurface().GetAlpha(x, y), 0);

    Surface masked;
    masked.Create(4, 4);
    std::unique_ptr<uint8_t[]> levels(new uint8_t[16]);
    // Every level is 40, so a read at (4, 0) that ran on into the next row would give 40 and not
    // 0.
    for (int i = 0; i < 16; ++i)
        levels[i] = 40;
    masked.GetDDSurface().SetMask(std::move(levels));
    EXPECT_EQ(masked.GetDDSurface().GetAlpha(3, 3), 40);
    for (const auto& [x, y] : {std::pair{4, 0}, {0, 4}, {-1, 0}, {0, -1}})
        EXPECT_EQ(masked.GetDDSurface().GetAlpha(x, y), 0) << x << "," << y;
}

TEST_F(SurfaceTest, CreateGCTwiceLeavesOneGCOnTheSurface)
{
    Surface s;
    s.Create(2, 2);
    ASSERT_EQ(s.CreateGC(), 1);
    // The second call succeeds as well, and the GC it leaves targets this surface and has a white
    // tint.
    ASSERT_EQ(s.CreateGC(), 1);
    ASSERT_NE(s.GetGC(), nullptr);
    EXPECT_EQ(s.GetGC()->Target(), &s);
    EXPECT_EQ(s.GetGC()->tint, COLOR_WHITE);
    s.GetGC()->Clear(Color(255, 0, 0));
    EXPECT_EQ(Pixel(s, 1, 1), 0xF800);
    s.Release();
    // Release takes the GC away together with the pixels.
    EXPECT_EQ(s.GetGC(), nullptr);
}

TEST_F(SurfaceTest, BmpFilesComeOutUpright)
{
    // 3 x 2: the 24-bit rows are 9 bytes, padded to 12.
    const std::vector<uint32_t> picture = {0xFF0000, 0x00FF00, 0x0000FF, 0x808080, 0xFFFFFF, 0x123456};
    struct Case
    {
        const char* name;
        std::string file;
    };
    const Case cases[] = {
        {"24-bit", PictureFiles::Bmp(3, 2, 24, picture)},
        {"16-bit", PictureFiles::Bmp(3, 2, 16, picture)},
        {"32-bit", PictureFiles::Bmp(3, 2, 32, picture)},
        {"top-down", PictureFiles::Bmp(3, 2, 24, picture, true)},
        {"packed", PictureFiles::Packed(PictureFiles::Bmp(3, 2, 24, picture))},
    };
    for (const Case& c : cases)
    {
        // Written in small letters and opened in capitals below, so the lookup must ignore case.
        folder.WriteFile("pic.bmp", c.file);
        Surface s;
        EXPECT_EQ(s.LoadFromFile("PIC.BMP"), 1) << c.name;
        ASSERT_EQ(s.Width(), 3) << c.name;
        ASSERT_EQ(s.Height(), 2) << c.name;
        // Not even the 32-bit file yields a mask.
        EXPECT_EQ(s.GetDDSurface().HasMask(), 0) << c.name;
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x)
                EXPECT_EQ(Pixel(s, x, y), Rgb565(picture[static_cast<size_t>(y * 3 + x)]))
                    << c.name << " " << x << "," << y;
    }
    EXPECT_TRUE(boxes.empty());
}

TEST_F(SurfaceTest, DamagedBmpFilesAreRefusedAndLogged)
{
    // 54 bytes of headers and two rows of 12, so 78 bytes in all.
    const std::string good = PictureFiles::Bmp(3, 2, 24, std::vector<uint32_t>(6, 0xFFFFFF));
    // Overwrites bytes in place, so the length stays the same. Offsets count from the start of the
    // file: 14 is the size of the info header, 18 the width, 22 the height, 28 the bits per pixel
    // and 30 the compression.
    auto withInfo = [&](size_t at, std::string bytes)
    {
        std::string out = good;
        out.replace(at, bytes.size(), bytes);
        return out;
    };
    struct Case
    {
        const char* name;
        std::string file;
    };
    // Numbers are stored low byte first: 0x01 0x40 is 16385, and four times 0xFF is -1. Pixel
    // offset 20 falls inside the 54 header bytes, 4000 beyond the 78 of the file.
    const Case cases[] = {
        {"reserved fields set", PictureFiles::BmpWithFields(good, 54, 1)},
        {"pixel offset past the end", PictureFiles::BmpWithFields(good, 4000, 0)},
        {"pixel offset inside the headers", PictureFiles::BmpWithFields(good, 20, 0)},
        {"pixels cut short", good.substr(0, good.size() - 1)},
        {"headers cut short", good.substr(0, 30)},
        {"not a bitmap", "XY" + good.substr(2)},
        {"width 0", withInfo(18, Bytes({0, 0, 0, 0}))},
        {"height 0", withInfo(22, Bytes({0, 0, 0, 0}))},
        {"width above the limit", withInfo(18, Bytes({0x01, 0x40, 0, 0}))},
        {"negative width", withInfo(18, Bytes({0xFF, 0xFF, 0xFF, 0xFF}))},
        {"8-bit palette", withInfo(28, Bytes({8, 0}))},
        {"run-length compressed", withInfo(30, Bytes({1, 0, 0, 0}))},
        {"core header", withInfo(14, Bytes({12, 0, 0, 0}))},
        {"empty file", ""},
    };
    for (const Case& c : cases)
    {
        folder.WriteFile("bad.bmp", c.file);
        Surface s;
        // The return value is 1 even for a refused file, so a caller has to look at the size or
        // the buffer to notice the failure.
        EXPECT_EQ(s.LoadFromFile("bad.bmp"), 1) << c.name;
        EXPECT_EQ(s.Width(), 0) << c.name;
        EXPECT_EQ(s.Height(), 0) << c.name;
        EXPECT_EQ(s.GetDDSurface().Buffer(), nullptr) << c.name;
    }
    EXPECT_NE(LogText().find("Error : Create Bitmap failed at Surface::LoadFromBmp(bad.bmp) "),
              std::string::npos);
    // A damaged file is not a missing one.
    EXPECT_TRUE(boxes.empty());
}

TEST_F(SurfaceTest, MissingPictureShowsTheMessageBoxOnce)
{
    Surface s;
    // A missing file returns 1 too, but unlike a damaged one it puts up a message box besides the
    // log line.
    EXPECT_EQ(s.LoadFromFile("DATA\\Menu\\nothing.jpg"), 1);
    EXPECT_EQ(s.Width(), 0);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].first, "Some File are Missing");
    EXPECT_EQ(boxes[0].second, "");
    EXPECT_NE(
        LogText().find("\tError : Create Bitmap failed at Surface::LoadFromBmp(DATA\\Menu\\nothing.jpg) "),
        std::string::npos);
}

TEST_F(SurfaceTest, TargaPixelsOfEveryDepthAreConverted)
{
    // Two pixels in a row, stored bottom row first (one row here).
    struct Case
    {
        const char* name;
        int type, bits, descriptor;
        std::string pixels;
        uint16_t first, second;
        int firstLevel, secondLevel; // -1: no mask
    };
    // Colours are stored blue, green, red, and descriptor 8 announces eight alpha bits. Mask
    // levels are alpha divided by 4: 255 gives 63, 128 gives 32 and 3 gives 0. With descriptor 0
    // the fourth byte is ignored and there is no mask. In the 1555 cases 0x03E0 is full green in
    // five bits and has to fill all six, 0x07E0.
    const Case cases[] = {
        {"24-bit", 2, 24, 0, Bytes({0x10, 0x80, 0xF8, 0xFF, 0xFF, 0xFF}), Rgb565(0xF88010), 0xFFFF, -1, -1},
        {"32-bit with alpha", 2, 32, 8, Bytes({0, 0, 0xFF, 255, 0xFF, 0, 0, 3}), 0xF800, 0x001F, 63, 0},
        {"32-bit without alpha bits", 2, 32, 0, Bytes({0, 0, 0xFF, 255, 0xFF, 0, 0, 3}), 0xF800, 0x001F, -1,
         -1},
        {"8-bit grey", 3, 8, 0, Bytes({0x80, 0xFF}), Rgb565(0x808080), 0xFFFF, -1, -1},
        {"16-bit grey with alpha", 3, 16, 8, Bytes({0x40, 0xFF, 0xFF, 0x80}), Rgb565(0x404040), 0xFFFF, 63,
         32},
        {"16-bit 1555", 2, 16, 0, Bytes({0xE0, 0x03, 0x00, 0x7C}), 0x07E0, 0xF800, -1, -1},
        {"16-bit 1555 white", 2, 16, 0, Bytes({0xFF, 0xFF, 0x1F, 0x00}), 0xFFFF, 0x001F, -1, -1},
    };
    for (const Case& c : cases)
    {
        folder.WriteFile("pic.tga", PictureFiles::Targa(0, c.type, 2, 1, c.bits, c.descriptor, c.pixels));
        Surface s;
        s.LoadFromFile("pic.tga");
        // Ends the test on a failed load, before pixels are read from an empty surface.
        ASSERT_EQ(s.Width(), 2) << c.name;
        EXPECT_EQ(Pixel(s, 0, 0), c.first) << c.name;
        EXPECT_EQ(Pixel(s, 1, 0), c.second) << c.name;
        EXPECT_EQ(s.GetDDSurface().HasMask(), c.firstLevel >= 0 ? 1 : 0) << c.name;
        if (c.firstLevel >= 0)
        {
            EXPECT_EQ(s.GetDDSurface().GetAlpha(0, 0), c.firstLevel) << c.name;
            EXPECT_EQ(s.GetDDSurface().GetAlpha(1, 0), c.secondLevel) << c.name;
        }
    }
}

TEST_F(SurfaceTest, TargaRowsAreTakenBottomFirst)
{
    // Row 0 of the file (blue) is the bottom row of the picture.
    folder.WriteFile("pic.tga", PictureFiles::Targa(0, 2, 1, 2, 24, 0, Bytes({0xFF, 0, 0, 0, 0, 0xFF})));
    Surface s;
    s.LoadFromFile("pic.tga");
    EXPECT_EQ(Pixel(s, 0, 0), 0xF800);
    EXPECT_EQ(Pixel(s, 0, 1), 0x001F);
}

TEST_F(SurfaceTest, LoadingAgainReplacesPictureAndMask)
{
    // The masked picture comes first, so a mask left behind would show after the second load.
    folder.WriteFile("a.tga", PictureFiles::Targa(0, 2, 1, 1, 32, 8, Bytes({0, 0, 0, 255})));
    folder.WriteFile("b.bmp", PictureFiles::Bmp(2, 2, 24, std::vector<uint32_t>(4, 0x00FF00)));
    Surface s;
    s.LoadFromFile("a.tga");
    EXPECT_EQ(s.GetDDSurface().HasMask(), 1);
    s.LoadFromFile("b.bmp");
    EXPECT_EQ(s.Width(), 2);
    EXPECT_EQ(s.GetDDSurface().HasMask(), 0);
    EXPECT_EQ(s.GetDDSurface().GetAlpha(0, 0), 0);
}
} // namespace
