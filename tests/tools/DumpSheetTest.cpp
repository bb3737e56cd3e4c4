/*
 * Runs the dump tool's --sheet mode as a separate process and checks the PNG by counting pixels of
 * exact colours. SetUp writes the picture and the sprite into a "game" subfolder, Sheet runs the
 * tool there and returns its exit code, and ReadPng decodes what it drew. The PNG and the captured
 * messages land in dir itself, beside the game folder.
 */
#include "assets/Sprite.h"
#include "assets/SpriteWriter.h"
#include "graphics/PictureFiles.h"
#include "platform/GameFiles.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace
{
// A game folder with one red picture and a sprite of two items: the red square drawn, and a layout point.
class DumpSheetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string red;
        // The length 3 is needed because the text starts with zero bytes and would otherwise end
        // at the first one. The loop yields 256 pixels, 768 bytes.
        for (int i = 0; i < 16 * 16; ++i)
            red += std::string("\x00\x00\xff", 3); // blue, green, red
        dir.WriteFile("game/Data/Red.tga", PictureFiles::Targa(0, 2, 16, 16, 24, 0, red));
        // The root comes before Open and WriteFile below, which take names relative to the game
        // folder.
        GameFiles::SetRoot(dir.Path() + "/game");
        Sprite sprite;
        sprite.SetName("P_TEST");
        auto drawn = std::make_unique<SpriteItem>();
        auto anim = std::make_unique<SpriteAnim>();
        auto picture = std::make_unique<SpritePicture>();
        picture->Open("Data\\Red.tga");
        anim->AddPicture(std::move(picture));
        anim->AddPictureTime(0);
        anim->AddPosition(Vector2(0, 0));
        anim->AddPositionTime(0);
        drawn->AddAnim(std::move(anim));
        sprite.Add("SQUARE", std::move(drawn));
        auto points = std::make_unique<SpriteItem>();
        auto point = std::make_unique<SpriteAnim>();
        // This anim has a position but no picture, which is what the sheet shows as a marker
        // instead of a drawing.
        point->AddPosition(Vector2(5, 7));
        point->AddPositionTime(0);
        points->AddAnim(std::move(point));
        sprite.Add("POS", std::move(points));
        ASSERT_EQ(SpriteWriter::WriteFile(sprite, "Data\\Test.spr"), 1);
    }

    int Sheet(const std::string& file)
    {
        // The cd lets the sprite be named relative to the game folder. If it fails, && keeps the
        // tool from running and the shell's failure is returned.
        const std::string command = "cd " + dir.Path() + "/game && " + TANDOVAL_DUMP + " --sheet " +
                                    (dir / "sheet.png") + " " + file + " 2>" + (dir / "err.txt");
        const int raw = std::system(command.c_str());
        // system() returns a wait status, not the exit code, so it has to be unpacked; -1 stands
        // for a command that did not exit normally.
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }

    // Pixels of the PNG, RGBA.
    std::vector<uint8_t> ReadPng(int& w, int& h)
    {
        png_image image = {};
        image.version = PNG_IMAGE_VERSION;
        std::vector<uint8_t> rgba;
        // On failure the result is empty and w and h keep the caller's values.
        if (!png_image_begin_read_from_file(&image, (dir / "sheet.png").c_str()))
            return rgba;
        // The format must be set before PNG_IMAGE_SIZE, which depends on it: at four bytes a
        // pixel, a 16 by 16 image needs 1024 bytes.
        image.format = PNG_FORMAT_RGBA;
        rgba.resize(PNG_IMAGE_SIZE(image));
        png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr);
        w = static_cast<int>(image.width);
        h = static_cast<int>(image.height);
        return rgba;
    }

    TempDir dir;
};

TEST_F(DumpSheetTest, DrawsTheItemsAsTheGameDoesAndMarksLayoutPoints)
{
    ASSERT_EQ(Sheet("Data/Test.spr"), 0) << dir.ReadFile("err.txt");
    int w = 0, h = 0;
    std::vector<uint8_t> rgba = ReadPng(w, h);
    ASSERT_FALSE(rgba.empty());
    int red = 0, marker = 0;
    for (size_t i = 0; i + 3 < rgba.size(); i += 4)
    {
        // The picture's red is 255 but is expected as 248, which is 255 with its low three bits
        // cleared.
        if (rgba[i] == 248 && rgba[i + 1] == 0 && rgba[i + 2] == 0)
            ++red;
        if (rgba[i] == 248 && rgba[i + 1] == 64 && rgba[i + 2] == 160)
            ++marker;
    }
    EXPECT_EQ(red, 16 * 16);  // the square, whole, once
    EXPECT_EQ(marker, 5 * 5); // the layout point
}

TEST_F(DumpSheetTest, RefusesWhatIsNoSpriteFile)
{
    // A missing file must be named in the message; the picture exists, but is refused with a hint
    // at the accepted extensions.
    EXPECT_EQ(Sheet("Data/Missing.spr"), 1);
    EXPECT_NE(dir.ReadFile("err.txt").find("Missing.spr"), std::string::npos);
    EXPECT_EQ(Sheet("Data/Red.tga"), 1);
    EXPECT_NE(dir.ReadFile("err.txt").find(".spr or .gan"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(dir / "sheet.png"));
}
} // namespace
