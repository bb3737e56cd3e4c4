/*
 * Runs the dump tool as a separate process and checks its exit status, its line of JSON, its error
 * text and the PNG it writes. A test puts pictures into its directory and passes their paths to
 * Dump, which hands back the status and both output streams; ReadPng then decodes the written
 * picture for comparison. The statuses expected are 0 for success, 1 for a picture that cannot be
 * loaded and 2 for arguments that name no picture.
 */
#include "graphics/PictureFiles.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace
{
struct ToolRun
{
    // The exit code, or -1 when the command did not end by a normal exit and so left no code to
    // read.
    int status;
    std::string out, err;
};

class TandovalDumpTest : public ::testing::Test
{
protected:
    ToolRun Dump(const std::string& arguments)
    {
        const std::string command = std::string(TANDOVAL_DUMP) + " " + arguments + " >" + (dir / "out.txt") +
                                    " 2>" + (dir / "err.txt");
        const int raw = std::system(command.c_str());
        return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, dir.ReadFile("out.txt"), dir.ReadFile("err.txt")};
    }

    // The PNG back as RGBA bytes.
    std::vector<uint8_t> ReadPng(const std::string& name, int& w, int& h)
    {
        png_image image = {};
        image.version = PNG_IMAGE_VERSION;
        std::vector<uint8_t> rgba;
        // On failure w and h keep the caller's zeros, so a size check there notices a picture that
        // was not written.
        if (!png_image_begin_read_from_file(&image, (dir / name).c_str()))
            return rgba;
        // Has to stand between the header read, which fills in the file's own format, and
        // PNG_IMAGE_SIZE, which derives the buffer from it: 2 * 2 * 4 = 16 bytes for a 2 x 2
        // picture.
        image.format = PNG_FORMAT_RGBA;
        rgba.resize(PNG_IMAGE_SIZE(image));
        png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr);
        w = static_cast<int>(image.width);
        h = static_cast<int>(image.height);
        return rgba;
    }

    TempDir dir;
};

std::string Bytes(std::initializer_list<int> values)
{
    std::string out;
    for (int v : values)
        out += static_cast<char>(v);
    return out;
}

TEST_F(TandovalDumpTest, PrintsTheSizeAndWritesThePictureWithItsMask)
{
    // Bottom row first: the blue pixel with alpha 255 is the bottom-left one, alpha 3 gives level 0.
    dir.WriteFile("pic.tga", PictureFiles::Targa(
                                 0, 2, 2, 2, 32, 8,
                                 Bytes({255, 0, 0, 255, 255, 255, 255, 3, 0, 255, 0, 128, 0, 0, 255, 64})));
    const ToolRun run = Dump("--png " + (dir / "pic.png") + " " + (dir / "pic.tga"));
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "{\"width\":2,\"height\":2,\"mask\":true}\n");
    int w = 0, h = 0;
    const std::vector<uint8_t> png = ReadPng("pic.png", w, h);
    ASSERT_EQ(w, 2);
    ASSERT_EQ(h, 2);
    // Alpha passes through six bits: 128 / 4 is level 32, widened again to 32 * 4 + 32 / 16 = 130.
    // Colours keep five, six and five bits, so a full 255 comes back as 248, 252 and 248.
    const std::vector<uint8_t> expected = {
        0, 252, 0,   130, 248, 0,   0,   65, // top row: green at level 32, red at level 16
        0, 0,   248, 255, 248, 252, 248, 0,  // bottom row: blue at level 63, white at level 0
    };
    EXPECT_EQ(png, expected);
}

TEST_F(TandovalDumpTest, PicturesWithoutAMaskAreOpaque)
{
    const std::vector<uint32_t> pixels = {0x102030, 0xFFFFFF, 0x000000, 0x808080};
    dir.WriteFile("plain.bmp", PictureFiles::Bmp(2, 2, 24, pixels));
    dir.WriteFile("packed.bmp", PictureFiles::Packed(PictureFiles::Bmp(2, 2, 24, pixels)));
    for (const char* name : {"plain.bmp", "packed.bmp"})
    {
        const ToolRun run = Dump("--png " + (dir / "out.png") + " " + (dir / name));
        EXPECT_EQ(run.status, 0) << name << ": " << run.err;
        EXPECT_EQ(run.out, "{\"width\":2,\"height\":2,\"mask\":false}\n") << name;
        int w = 0, h = 0;
        const std::vector<uint8_t> png = ReadPng("out.png", w, h);
        ASSERT_EQ(png.size(), 16u) << name;
        EXPECT_EQ(std::vector<uint8_t>(png.begin(), png.begin() + 4), (std::vector<uint8_t>{16, 32, 48, 255}))
            << name;
        EXPECT_EQ(png[15], 255) << name;
    }
}

TEST_F(TandovalDumpTest, FindsTheAlphaCompanionBesideThePicture)
{
    PictureFiles::Jpeg(dir / "sky.jpg", 4, 4, 3, std::vector<uint8_t>(48, 100), 100);
    // JPEG carries no alpha, so the mask reported below has to come from this one-channel file.
    PictureFiles::Jpeg(dir / "sky_A.jpg", 4, 4, 1, std::vector<uint8_t>(16, 255), 100);
    const ToolRun run = Dump(dir / "sky.jpg");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "{\"width\":4,\"height\":4,\"mask\":true}\n");
}

TEST_F(TandovalDumpTest, PicturesThatCannotBeLoadedFailWithOneLine)
{
    dir.WriteFile("broken.gif", "GIF89a");
    for (const std::string& name : {std::string("missing.tga"), std::string("broken.gif")})
    {
        const ToolRun run = Dump(dir / name);
        EXPECT_EQ(run.status, 1) << name;
        EXPECT_EQ(run.out, "") << name;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << name << ": " << run.err;
        EXPECT_NE(run.err.find(name), std::string::npos) << run.err;
    }
    EXPECT_EQ(Dump("").status, 2);
    // The only name is taken as the output of --png, which leaves no picture to read.
    EXPECT_EQ(Dump("--png only.png").status, 2);
}
} // namespace
