/*
 * Checks Image with picture files the tests make themselves: a test writes bytes into the game
 * folder, loads them by name and compares result, size, format and pixels. Expected pixels are
 * written out by hand or worked out by a simpler second calculation such as Expected. GIF and JPEG
 * pictures must come out as blue, green, red with the bottom row first, and damaged files must
 * return 0. Tests with oversized headers also hold an AllocationProbe, so declining only after a
 * large allocation fails too.
 */
#include "graphics/Image.h"
#include "graphics/GraphicsTest.h"
#include "graphics/PictureFiles.h"
#include "support/AllocationProbe.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace
{
class ImageTest : public GraphicsTest
{
};

// Takes ints so that values above 127 need no cast at the call, and keeps zero bytes, where a
// plain literal would end.
std::string Bytes(std::initializer_list<int> values)
{
    std::string out;
    for (int v : values)
        out += static_cast<char>(v);
    return out;
}

std::vector<uint8_t> Data(const Image& image)
{
    // The size comes from the image's own fields, so it must be loaded: 2 x 1 pixels of 24 bits
    // give 6 bytes.
    const size_t n = static_cast<size_t>(image.width) * image.height * image.bitsPerPixel / 8;
    return std::vector<uint8_t>(image.data.get(), image.data.get() + n);
}

std::vector<uint8_t> Data(const std::unique_ptr<uint8_t[]>& data, int w, int h)
{
    return std::vector<uint8_t>(data.get(), data.get() + static_cast<size_t>(w) * h * 3);
}

// --- targa ---

TEST_F(ImageTest, TargaFilesOfEveryKind)
{
    struct Case
    {
        const char* name;
        int type, w, h, bits, descriptor, idLength;
        std::string body;
        std::vector<uint8_t> expected;
        int format;
    };
    // The expected bytes keep the file's order. In a packet's first byte the top bit means repeat
    // and the other seven hold the count less one: 0x82 repeats one pixel 3 times, 0x01 is
    // followed by 2 raw pixels, and 0x81, 7 gives 7, 7.
    const Case cases[] = {
        {"true colour",
         2,
         2,
         1,
         24,
         0,
         0,
         Bytes({1, 2, 3, 4, 5, 6}),
         {1, 2, 3, 4, 5, 6},
         Image::FORMAT_COLOR},
        {"with an ID field", 2, 1, 1, 24, 0, 5, Bytes({7, 8, 9}), {7, 8, 9}, Image::FORMAT_COLOR},
        {"true colour with alpha",
         2,
         1,
         1,
         32,
         8,
         0,
         Bytes({1, 2, 3, 4}),
         {1, 2, 3, 4},
         Image::FORMAT_COLOR_ALPHA},
        {"grey", 3, 3, 1, 8, 0, 0, Bytes({9, 8, 7}), {9, 8, 7}, Image::FORMAT_GREY},
        // A repeat packet of 3, then a raw packet of the one last pixel.
        {"run-length",
         10,
         4,
         1,
         24,
         0,
         0,
         Bytes({0x82, 1, 2, 3, 0x00, 4, 5, 6}),
         {1, 2, 3, 1, 2, 3, 1, 2, 3, 4, 5, 6},
         Image::FORMAT_COLOR},
        {"run-length grey",
         11,
         2,
         2,
         8,
         0,
         0,
         Bytes({0x01, 5, 6, 0x81, 7}),
         {5, 6, 7, 7},
         Image::FORMAT_GREY},
    };
    for (const Case& c : cases)
    {
        folder.WriteFile("pic.tga",
                         PictureFiles::Targa(0, c.type, c.w, c.h, c.bits, c.descriptor, c.body, c.idLength));
        Image image;
        ASSERT_EQ(image.Load("pic.tga"), 1) << c.name;
        EXPECT_EQ(image.width, c.w) << c.name;
        EXPECT_EQ(image.height, c.h) << c.name;
        EXPECT_EQ(image.bitsPerPixel, c.bits) << c.name;
        EXPECT_EQ(image.alphaBits, c.descriptor & 15) << c.name;
        EXPECT_EQ(image.format, c.format) << c.name;
        EXPECT_EQ(image.loaded, 1) << c.name;
        EXPECT_EQ(Data(image), c.expected) << c.name;
    }
}

TEST_F(ImageTest, DamagedTargaFilesAreDeclined)
{
    struct Case
    {
        const char* name;
        std::string file;
    };
    // The header has 18 bytes, so 17 cuts off its last one and 25 leaves 7 of the 30 ID bytes. A 2
    // x 2 picture of 24 bits needs 12 bytes and gets 11. 0x83 repeats 4 pixels where 3 fit. 0x02
    // announces 3 raw pixels where 2 fit, and its nine bytes are present, so only the overrun can
    // decline it.
    const Case cases[] = {
        {"colour-mapped", PictureFiles::Targa(1, 1, 1, 1, 8, 0, Bytes({0}))},
        {"unknown map type", PictureFiles::Targa(7, 2, 1, 1, 24, 0, Bytes({1, 2, 3}))},
        {"unknown image type", PictureFiles::Targa(0, 9, 1, 1, 24, 0, Bytes({1, 2, 3}))},
        {"15 bits", PictureFiles::Targa(0, 2, 1, 1, 15, 0, Bytes({1, 2}))},
        {"4 alpha bits", PictureFiles::Targa(0, 2, 1, 1, 32, 4, Bytes({1, 2, 3, 4}))},
        {"width 0", PictureFiles::Targa(0, 2, 0, 1, 24, 0, "")},
        {"wider than the limit", PictureFiles::Targa(0, 2, 16385, 1, 8, 0, std::string(16385, 'x'))},
        {"pixels cut short",
         PictureFiles::Targa(0, 2, 2, 2, 24, 0, Bytes({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}))},
        {"header cut short", PictureFiles::Targa(0, 2, 2, 2, 24, 0, "").substr(0, 17)},
        {"ID field cut short", PictureFiles::Targa(0, 2, 1, 1, 24, 0, "", 30).substr(0, 25)},
        {"packet past the last pixel", PictureFiles::Targa(0, 10, 3, 1, 24, 0, Bytes({0x83, 1, 2, 3}))},
        {"raw packet past the last pixel",
         PictureFiles::Targa(0, 10, 2, 1, 8 * 3, 0, Bytes({0x02, 1, 2, 3, 4, 5, 6, 7, 8, 9}))},
        {"packets cut short", PictureFiles::Targa(0, 10, 4, 1, 24, 0, Bytes({0x81, 1, 2, 3}))},
    };
    for (const Case& c : cases)
    {
        folder.WriteFile("pic.tga", c.file);
        Image image;
        EXPECT_EQ(image.ReadTarga("pic.tga"), 0) << c.name;
        EXPECT_EQ(image.Load("pic.tga"), 0) << c.name;
        EXPECT_EQ(image.loaded, 0) << c.name;
        EXPECT_EQ(image.data, nullptr) << c.name;
    }
}

// --- GIF ---

PictureFiles::Gif RandomGif(int w, int h, int colours, unsigned seed)
{
    // A fixed seed gives the same picture on each run. colours must be from 1 to 256: it is a
    // divisor below, and an index has only eight bits.
    std::mt19937 random(seed);
    PictureFiles::Gif gif;
    gif.w = w;
    gif.h = h;
    for (int i = 0; i < colours * 3; ++i)
        gif.globalTable.push_back(static_cast<uint8_t>(random()));
    // Runs of equal indices, so the dictionary builds long strings, mixed with noise.
    gif.indices.resize(static_cast<size_t>(w) * h);
    int value = 0;
    for (auto& index : gif.indices)
    {
        if (random() % 5 == 0)
            value = static_cast<int>(random() % colours);
        index = static_cast<uint8_t>(value);
    }
    // Finds the smallest width that can number the colours: 16 need 4 bits, 256 need 8. Two would
    // need 1, but GIF allows no code size below 2.
    int bits = 1;
    while ((1 << bits) < colours)
        ++bits;
    gif.minCodeSize = bits < 2 ? 2 : bits;
    return gif;
}

// What the reader should give: blue, green, red per pixel, bottom row first, transparent index black.
std::vector<uint8_t> Expected(const PictureFiles::Gif& gif)
{
    const std::vector<uint8_t>& table = gif.localTable.empty() ? gif.globalTable : gif.localTable;
    std::vector<uint8_t> out;
    for (int y = gif.h - 1; y >= 0; --y)
        for (int x = 0; x < gif.w; ++x)
        {
            const int index = gif.indices[static_cast<size_t>(y * gif.w + x)];
            // The table holds red, green, blue, so counting down from 2 gives blue first. A
            // negative transparent matches no index.
            for (int c = 2; c >= 0; --c)
                out.push_back(index == gif.transparent ? 0 : table[static_cast<size_t>(index * 3 + c)]);
        }
    return out;
}

TEST_F(ImageTest, GifFilesDecodeToTheirPixels)
{
    struct Case
    {
        const char* name;
        PictureFiles::Gif gif;
    };
    std::vector<Case> cases;
    cases.push_back({"small", RandomGif(7, 5, 16, 1)});
    cases.push_back({"two colours", RandomGif(9, 3, 2, 2)});
    // 30000 pixels with about 6000 changes of colour take the encoder to the limit of 4096 codes,
    // so a clear comes in mid-picture.
    cases.push_back({"full dictionary, cleared", RandomGif(200, 150, 256, 3)});
    PictureFiles::Gif deferred = RandomGif(200, 150, 256, 4);
    // With the dictionary full and no clear sent, the reader must stop adding entries, stay at
    // 12-bit codes and go on decoding.
    deferred.deferredClear = true;
    cases.push_back({"full dictionary, no clear", deferred});
    // With 13 rows the four passes hold 2, 2, 3 and 6 rows, so a wrong start or step misplaces
    // pixels.
    PictureFiles::Gif interlaced = RandomGif(5, 13, 8, 5);
    interlaced.interlaced = true;
    cases.push_back({"interlaced", interlaced});
    PictureFiles::Gif local = RandomGif(6, 6, 4, 6);
    local.localTable = local.globalTable;
    // Changes each byte of the global table, so a reader that picks the wrong table gives wrong
    // colours.
    for (auto& v : local.globalTable)
        v = static_cast<uint8_t>(v ^ 0x55);
    cases.push_back({"local table", local});
    PictureFiles::Gif onlyLocal = local;
    onlyLocal.globalTable.clear();
    cases.push_back({"only a local table", onlyLocal});
    PictureFiles::Gif transparent = RandomGif(8, 8, 8, 7);
    transparent.indices[3] = 5;
    transparent.transparent = 5;
    cases.push_back({"transparent index 5", transparent});

    for (const Case& c : cases)
    {
        folder.WriteFile("pic.gif", PictureFiles::GifFile(c.gif));
        Image image;
        ASSERT_EQ(image.Load("pic.gif"), 1) << c.name;
        EXPECT_EQ(image.width, c.gif.w) << c.name;
        EXPECT_EQ(image.height, c.gif.h) << c.name;
        EXPECT_EQ(image.bitsPerPixel, 24) << c.name;
        EXPECT_EQ(image.format, Image::FORMAT_COLOR) << c.name;
        EXPECT_EQ(Data(image), Expected(c.gif)) << c.name;
    }
}

TEST_F(ImageTest, GifThatEndsItsDataEarlyKeepsTheRestBlack)
{
    PictureFiles::Gif gif;
    gif.w = 2;
    gif.h = 2;
    // Colour 0 is white so that pixels without a code, which must be black, cannot pass for index
    // 0.
    gif.globalTable = {255, 255, 255, 10, 20, 30};
    gif.minCodeSize = 2;
    gif.rawData = true;
    // clear, 0, 1, end: only the top row.
    gif.data = PictureFiles::PackCodes({{4, 3}, {0, 3}, {1, 3}, {5, 3}});
    folder.WriteFile("pic.gif", PictureFiles::GifFile(gif));
    std::unique_ptr<uint8_t[]> data;
    int w = 0, h = 0;
    ASSERT_EQ(Image::ReadGif("pic.gif", data, w, h), 1);
    EXPECT_EQ(Data(data, w, h), (std::vector<uint8_t>{0, 0, 0, 0, 0, 0, 255, 255, 255, 30, 20, 10}));
}

TEST_F(ImageTest, DamagedGifFilesAreDeclined)
{
    PictureFiles::Gif base;
    base.w = 4;
    base.h = 4;
    base.globalTable = {0, 0, 0, 255, 255, 255, 1, 2, 3, 4, 5, 6};
    base.minCodeSize = 2;
    base.rawData = true;
    // Writes the codes as given. With a code size of 2 the values 0 to 3 are colours, 4 clears, 5
    // ends and 6 is the first free entry. After clear and 1 a reader may meet 6, the entry it is
    // about to make, but 7 cannot exist yet; right after a clear not even 6 can.
    auto withCodes = [&](std::vector<std::pair<int, int>> codes)
    {
        PictureFiles::Gif gif = base;
        gif.data = PictureFiles::PackCodes(codes);
        return PictureFiles::GifFile(gif);
    };
    PictureFiles::Gif good = base;
    good.rawData = false;
    good.indices.assign(16, 1);
    const std::string goodFile = PictureFiles::GifFile(good);
    PictureFiles::Gif noTable = good;
    noTable.globalTable.clear();
    PictureFiles::Gif wideCodes = good;
    // The encoder uses 9 as well, so stream and size byte agree and only the size is out of range.
    wideCodes.minCodeSize = 9;

    struct Case
    {
        const char* name;
        std::string file;
    };
    // The header takes 13 bytes and the table 12, so the blocks begin at 13 + 12. Cutting at 16
    // leaves 3 table bytes; taking 4 off the end removes the trailer, the block terminator and two
    // bytes of codes. In the last case the empty extension is well formed, and the x after it
    // starts no known block.
    const Case cases[] = {
        {"code beyond the dictionary", withCodes({{4, 3}, {1, 3}, {7, 3}})},
        {"first code after a clear is no byte", withCodes({{4, 3}, {6, 3}})},
        {"cut off in the image data", goodFile.substr(0, goodFile.size() - 4)},
        {"cut off in the colour table", goodFile.substr(0, 16)},
        {"no colour table", PictureFiles::GifFile(noTable)},
        {"code size above 8", PictureFiles::GifFile(wideCodes)},
        {"not a GIF", "GIF90a" + goodFile.substr(6)},
        {"no image", goodFile.substr(0, 13 + 12) + ";"},
        {"unknown block",
         goodFile.substr(0, 13 + 12) + "!" + std::string(1, '\xFE') + std::string(1, '\0') + "x"},
    };
    for (const Case& c : cases)
    {
        folder.WriteFile("bad.gif", c.file);
        std::unique_ptr<uint8_t[]> data;
        int w = 0, h = 0;
        EXPECT_EQ(Image::ReadGif("bad.gif", data, w, h), 0) << c.name;
        EXPECT_EQ(data, nullptr) << c.name;
    }
    // The image descriptor's width, after the header, the table and the extension.
    std::string zeroWidth = goodFile;
    // Searching from behind the table keeps a comma among the colours from matching. Left and top
    // take two bytes each after the comma, which puts the width at 5 and 6.
    const size_t descriptor = goodFile.find(',', 13 + 12);
    zeroWidth[descriptor + 5] = 0;
    zeroWidth[descriptor + 6] = 0;
    folder.WriteFile("bad.gif", zeroWidth);
    std::unique_ptr<uint8_t[]> data;
    int w = 0, h = 0;
    EXPECT_EQ(Image::ReadGif("bad.gif", data, w, h), 0);
}

// --- JPEG ---

std::vector<uint8_t> Blocks(int w, int h)
{
    // Four flat quarters: red, green, blue, grey.
    std::vector<uint8_t> rgb;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            // Quarters count row by row from the top: at 16 x 16, x = 10, y = 3 gives 0 + 1,
            // green, and x = 2, y = 13 gives 2 + 0, blue.
            const int q = (y < h / 2 ? 0 : 2) + (x < w / 2 ? 0 : 1);
            const uint8_t colours[4][3] = {{250, 10, 10}, {10, 250, 10}, {10, 10, 250}, {128, 128, 128}};
            rgb.insert(rgb.end(), colours[q], colours[q] + 3);
        }
    return rgb;
}

TEST_F(ImageTest, JpegGivesBlueGreenRedBottomRowFirst)
{
    // A quarter of 16 x 16 is 8 x 8, one JPEG block, so no block mixes two colours and the flat
    // values survive almost unchanged.
    PictureFiles::Jpeg(folder / "pic.jpg", 16, 16, 3, Blocks(16, 16), 100);
    Image image;
    ASSERT_EQ(image.Load("pic.jpg"), 1);
    ASSERT_EQ(image.width, 16);
    ASSERT_EQ(image.height, 16);
    EXPECT_EQ(image.bitsPerPixel, 24);
    EXPECT_EQ(image.format, Image::FORMAT_COLOR);
    auto near = [](int a, int b) { return std::abs(a - b) <= 6; };
    // Data row 0 is the bottom of the picture: its left half is blue.
    const uint8_t* bottomLeft = image.data.get() + (2 * 16 + 2) * 3;
    EXPECT_TRUE(near(bottomLeft[0], 250) && near(bottomLeft[1], 10) && near(bottomLeft[2], 10));
    const uint8_t* topLeft = image.data.get() + (13 * 16 + 2) * 3;
    EXPECT_TRUE(near(topLeft[0], 10) && near(topLeft[1], 10) && near(topLeft[2], 250));
}

TEST_F(ImageTest, GreyscaleJpegComesOutAsEqualChannels)
{
    std::vector<uint8_t> grey(8 * 8);
    // The upper four rows are dark and the lower four bright, so the first byte of the result
    // tells which row came first.
    for (size_t i = 0; i < grey.size(); ++i)
        grey[i] = static_cast<uint8_t>(i < 32 ? 40 : 200);
    PictureFiles::Jpeg(folder / "grey.jpg", 8, 8, 1, grey, 100);
    std::unique_ptr<uint8_t[]> data;
    int w = 0, h = 0;
    ASSERT_EQ(Image::ReadJpeg("grey.jpg", data, w, h), 1);
    for (int p = 0; p < 64; ++p)
    {
        EXPECT_EQ(data[p * 3], data[p * 3 + 1]) << p;
        EXPECT_EQ(data[p * 3], data[p * 3 + 2]) << p;
    }
    EXPECT_NEAR(data[0], 200, 8); // bottom row first
}

TEST_F(ImageTest, DamagedJpegFilesAreDeclinedSilently)
{
    PictureFiles::Jpeg(folder / "pic.jpg", 32, 32, 3, Blocks(32, 32), 90);
    const std::string good = folder.ReadFile("pic.jpg");
    // The frame header: FF C0, length, precision, then height and width.
    const size_t frame = good.find("\xFF\xC0");
    ASSERT_NE(frame, std::string::npos);
    std::string huge = good;
    // Only the high bytes change: 32 is 0x0020, so both sides become 0x3F20 = 16160. That is
    // within the limit of 16384, so the width check cannot be what declines it.
    huge[frame + 5] = '\x3F';
    huge[frame + 7] = '\x3F';
    std::string tooWide = good;
    tooWide[frame + 7] = '\x40';
    tooWide[frame + 8] = '\x01';

    struct Case
    {
        const char* name;
        std::string file;
    };
    // The second case keeps 40 bytes from the scan marker on and adds an end marker, so the file
    // looks complete while its pixel data is too short.
    const Case cases[] = {
        {"cut off", good.substr(0, good.size() / 2)},
        {"scan cut short before the end marker", good.substr(0, good.find("\xFF\xDA") + 40) + "\xFF\xD9"},
        {"not a JPEG", "GIF89a and more"},
        {"empty", ""},
        {"wider than the limit", tooWide},
        {"larger than the file could hold", huge},
    };
    for (const Case& c : cases)
    {
        folder.WriteFile("bad.jpg", c.file);
        std::unique_ptr<uint8_t[]> data;
        int w = 0, h = 0;
        // libjpeg writes its messages to stderr by default, so an empty capture shows that the
        // reader keeps them back.
        testing::internal::CaptureStderr();
        int result = 0;
        {
            // The inner scope ends the probe before the captured text is fetched. A three-byte
            // picture of 16160 x 16160 would take 783436800 bytes, far above the bound.
            AllocationProbe probe;
            result = Image::ReadJpeg("bad.jpg", data, w, h);
            EXPECT_LT(probe.Largest(), 1u << 20) << c.name;
        }
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << c.name;
        EXPECT_EQ(result, 0) << c.name;
    }
}

TEST_F(ImageTest, LyingSizesCostNoMemory)
{
    // Each header claims 16384 x 16384 pixels in a file of a few bytes.
    PictureFiles::Gif gif;
    // 16384 is still within the limit, so the size alone is no reason to decline. The 2 x 2 GIF
    // that ends early loads, but one pixel for this many must not.
    gif.w = 16384;
    gif.h = 16384;
    gif.globalTable = {0, 0, 0, 255, 255, 255};
    gif.minCodeSize = 2;
    gif.rawData = true;
    gif.data = PictureFiles::PackCodes({{4, 3}, {1, 3}, {5, 3}});
    const std::string files[] = {
        PictureFiles::Targa(0, 2, 16384, 16384, 32, 8, Bytes({1, 2, 3, 4})),
        PictureFiles::Targa(0, 10, 16384, 16384, 32, 8, Bytes({0xFF, 1, 2, 3, 4})),
        PictureFiles::GifFile(gif),
    };
    for (const std::string& file : files)
    {
        folder.WriteFile("pic", file);
        AllocationProbe probe;
        Image image;
        EXPECT_EQ(image.Load("pic"), 0);
        EXPECT_LT(probe.Largest(), 4u << 20);
    }
}

// --- alpha companions, BMP recognition ---

TEST_F(ImageTest, AlphaCompanionNames)
{
    // Only the last dot starts an extension, and only behind the last backslash: data.v2\logo has
    // none.
    const struct
    {
        const char *path, *base, *extension;
    } cases[] = {
        {"Menu\\logo.jpg", "Menu\\logo_A", ".jpg"},
        {"logo", "logo_A", ""},
        {"data.v2\\logo", "data.v2\\logo_A", ""},
        {"a\\b\\x.y.gif", "a\\b\\x.y_A", ".gif"},
        {"", "_A", ""},
    };
    for (const auto& c : cases)
    {
        // Starts with text, so a function that leaves it untouched when there is no extension is
        // caught.
        String extension = "old";
        EXPECT_EQ(Image::AlphaCompanionName(c.path, extension), c.base) << c.path;
        EXPECT_EQ(extension, c.extension) << c.path;
    }
}

// A flat GIF whose every pixel is the given grey, as alpha companion.
std::string GreyGif(int w, int h, uint8_t blue)
{
    PictureFiles::Gif gif;
    gif.w = w;
    gif.h = h;
    // Only blue carries the value; red and green stay 0, so taking alpha from either of them would
    // give 0.
    gif.globalTable = {0, 0, blue, 0, 0, 0};
    gif.minCodeSize = 2;
    gif.indices.assign(static_cast<size_t>(w) * h, 0);
    return PictureFiles::GifFile(gif);
}

TEST_F(ImageTest, AlphaCompanionOfTheSameSizeGivesThePictureItsAlpha)
{
    PictureFiles::Jpeg(folder / "Menu/logo.jpg", 8, 8, 3, Blocks(8, 8), 100);
    // Case does not matter on disk: the game asks for Menu\logo_A.GIF.
    folder.WriteFile("Menu/LOGO_a.gif", GreyGif(8, 8, 200));
    Image image;
    ASSERT_EQ(image.Load("Menu\\logo.jpg"), 1);
    EXPECT_EQ(image.bitsPerPixel, 32);
    EXPECT_EQ(image.alphaBits, 8);
    EXPECT_EQ(image.format, Image::FORMAT_COLOR_ALPHA);
    for (int p = 0; p < 64; ++p)
        EXPECT_EQ(image.data[p * 4 + 3], 200) << p;

    // A companion of another height is ignored. The same Image is loaded again, so the 32 bits of
    // the first load must not linger.
    folder.WriteFile("Menu/LOGO_a.gif", GreyGif(8, 7, 200));
    ASSERT_EQ(image.Load("Menu\\logo.jpg"), 1);
    EXPECT_EQ(image.bitsPerPixel, 24);
    EXPECT_EQ(image.format, Image::FORMAT_COLOR);
}

TEST_F(ImageTest, AlphaCompanionsAreLookedForInOrder)
{
    struct Case
    {
        const char* name;
        std::string picture;                                 // file name
        std::vector<std::pair<std::string, int>> companions; // file name, alpha (GIF blue)
        // Companions within a case differ in alpha, so the value in the result tells which file
        // was used.
        int expectedAlpha;
    };
    const Case cases[] = {
        {"a GIF takes its GIF companion first", "p.gif", {{"p_A.JPG", 60}, {"p_A.GIF", 90}, {"p_A", 30}}, 90},
        {"a GIF falls back to the JPG companion", "p.gif", {{"p_A.JPG", 60}, {"p_A", 30}}, 60},
        {"a JPEG takes its JPG companion first", "p.jpg", {{"p_A.JPG", 60}, {"p_A.GIF", 90}}, 60},
        {"a JPEG falls back to the GIF companion", "p.jpg", {{"p_A.GIF", 90}, {"p_A", 30}}, 90},
        {"without an extension only the bare name", "p", {{"p_A.GIF", 90}, {"p_A", 30}}, 30},
    };
    for (const Case& c : cases)
    {
        // A fresh folder per case keeps earlier companions from being found.
        TempGameFolder own;
        if (c.picture == "p.gif")
            own.WriteFile(c.picture, GreyGif(4, 4, 10));
        else
            PictureFiles::Jpeg(own / c.picture, 4, 4, 3, Blocks(4, 4), 100);
        for (const auto& [name, alpha] : c.companions)
        {
            if (name == "p_A.JPG")
                PictureFiles::Jpeg(own / name, 4, 4, 1, std::vector<uint8_t>(16, static_cast<uint8_t>(alpha)),
                                   100);
            else
                own.WriteFile(name, GreyGif(4, 4, static_cast<uint8_t>(alpha)));
        }
        Image image;
        ASSERT_EQ(image.Load(c.picture.c_str()), 1) << c.name;
        ASSERT_EQ(image.bitsPerPixel, 32) << c.name;
        EXPECT_NEAR(image.data[3], c.expectedAlpha, 2) << c.name;
    }
}

TEST_F(ImageTest, BmpFilesAreRecognisedAndLeftToTheSurface)
{
    folder.WriteFile("pic.bmp", PictureFiles::Bmp(2, 2, 24, std::vector<uint32_t>(4, 0)));
    // A 14-byte file header and the 12-byte core header: 2 x 2, one plane, 24 bits. Recognition
    // must not insist on the 40-byte header.
    std::string core = "BM" + std::string(12, '\0') + Bytes({12, 0, 0, 0, 2, 0, 2, 0, 1, 0, 24, 0});
    folder.WriteFile("core.bmp", core);
    folder.WriteFile("pic.tga", PictureFiles::Targa(0, 2, 1, 1, 24, 0, Bytes({1, 2, 3})));
    Image image;
    EXPECT_EQ(Image::IsBmp("pic.bmp"), 1);
    EXPECT_EQ(Image::IsBmp("core.bmp"), 1);
    EXPECT_EQ(Image::IsBmp("pic.tga"), 0);
    // A good BMP gives 0 here too; IsBmp is what tells it from a damaged file.
    EXPECT_EQ(image.Load("pic.bmp"), 0);
    EXPECT_EQ(image.loaded, 0);
}
} // namespace
