// tandoval-dump [--png OUT.png] PICTURE
// tandoval-dump FILE.spr | FILE.gan | FILE.vfn
// tandoval-dump --sheet OUT.png FILE.spr | FILE.gan   (run in the game folder)
//
// Loads a picture file exactly as the game does (TGA, JPEG, GIF, BMP, packed BMP, alpha companions) and
// prints {"width":W,"height":H,"mask":true|false}. With --png it also writes the picture as a PNG: the
// RGB565 pixels widened with zero low bits, alpha from the mask (level x 4 + level / 16) or opaque.
// A sprite, collection or font file is read as the game reads it and printed as one JSON document.
// --sheet draws every item of a sprite file or collection on a labelled contact sheet (OUT.png, and
// OUT-2.png and on for a long one); the file and the pictures it names are game paths, so it runs in the
// game folder.

#include "dump/DumpSheet.h"
#include "dump/DumpSprites.h"
#include "graphics/DrawDevice.h"
#include "graphics/Surface.h"
#include "platform/CodePage.h"
#include "platform/GameFiles.h"
#include "platform/MessageBox.h"

#include <png.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace
{
int Usage()
{
    std::fprintf(stderr, "usage: tandoval-dump [--png OUT.png] PICTURE\n"
                         "       tandoval-dump FILE.spr|FILE.gan|FILE.vfn\n"
                         "       tandoval-dump --sheet OUT.png FILE.spr|FILE.gan (in the game folder)\n");
    return 2;
}

bool WritePng(const std::string& path, const DDSurface& picture)
{
    const int w = picture.Width(), h = picture.Height();
    std::vector<png_byte> rgba(static_cast<size_t>(w) * h * 4);
    int pitch = 0;
    const uint16_t* pixels = picture.Buffer()->Lock(pitch);
    if (!pixels)
        return false;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            const uint16_t p = pixels[static_cast<size_t>(y) * pitch + x];
            png_byte* out = &rgba[(static_cast<size_t>(y) * w + x) * 4];
            out[0] = static_cast<png_byte>((p >> 11) << 3);
            out[1] = static_cast<png_byte>(((p >> 5) & 63) << 2);
            out[2] = static_cast<png_byte>((p & 31) << 3);
            const int level = picture.GetAlpha(x, y);
            out[3] = static_cast<png_byte>(picture.HasMask() ? level * 4 + level / 16 : 255);
        }
    picture.Buffer()->Unlock();

    png_image image = {};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(w);
    image.height = static_cast<png_uint_32>(h);
    image.format = PNG_FORMAT_RGBA;
    const int written = png_image_write_to_file(&image, path.c_str(), 0, rgba.data(), 0, nullptr);
    png_image_free(&image);
    return written != 0;
}

int Sheet(const std::string& pngPath, const std::string& file)
{
    std::string gamePath;
    if (!CodePage::FromUtf8(file, gamePath))
    {
        std::fprintf(stderr, "tandoval-dump: %s: the name has no form in the game's code page\n",
                     file.c_str());
        return 1;
    }
    GameFiles::SetRoot(std::filesystem::current_path().string());
    MessageBox::SetRecorder([](const std::string& text, const std::string&)
                            { std::fprintf(stderr, "tandoval-dump: %s\n", text.c_str()); });
    DrawDevice::Create();
    const std::vector<std::unique_ptr<Gf2D>> pages = DrawContactSheet(gamePath.c_str(), stderr);
    if (pages.empty())
        return 1;
    // OUT.png, then OUT-2.png, OUT-3.png ... for a sheet of several pages.
    const std::filesystem::path out(pngPath);
    for (size_t i = 0; i < pages.size(); ++i)
    {
        std::filesystem::path page = out;
        if (i > 0)
            page.replace_filename(out.stem().string() + "-" + std::to_string(i + 1) +
                                  out.extension().string());
        if (!WritePng(page.string(), pages[i]->GetBackBuffer().GetDDSurface()))
        {
            std::fprintf(stderr, "tandoval-dump: %s: cannot write the PNG\n", page.string().c_str());
            return 1;
        }
    }
    return 0;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc == 4 && std::string(argv[1]) == "--sheet")
        return Sheet(argv[2], argv[3]);
    std::string pngPath, picturePath;
    if (argc == 2 && argv[1][0] != '-')
        picturePath = argv[1];
    else if (argc == 4 && std::string(argv[1]) == "--png")
    {
        pngPath = argv[2];
        picturePath = argv[3];
    }
    else
        return Usage();

    // The picture's folder stands in for the game folder, so its companions are found beside it.
    const std::filesystem::path host = std::filesystem::absolute(picturePath);
    std::string gamePath;
    if (!CodePage::FromUtf8(host.filename().string(), gamePath))
    {
        std::fprintf(stderr, "tandoval-dump: %s: the name has no form in the game's code page\n",
                     picturePath.c_str());
        return 1;
    }
    GameFiles::SetRoot(host.parent_path().string());
    MessageBox::SetRecorder([](const std::string&, const std::string&) {});
    DrawDevice::Create();
    if (pngPath.empty() && IsSpriteFormat(gamePath.c_str()))
        return DumpSpriteFormat(gamePath.c_str(), stdout, stderr);

    Surface picture;
    picture.LoadFromFile(gamePath.c_str());
    const DDSurface& pixels = picture.GetDDSurface();
    if (!pixels.Buffer())
    {
        std::fprintf(stderr, "tandoval-dump: %s: not a picture the game can load\n", picturePath.c_str());
        return 1;
    }
    if (!pngPath.empty() && !WritePng(pngPath, pixels))
    {
        std::fprintf(stderr, "tandoval-dump: %s: cannot write the PNG\n", pngPath.c_str());
        return 1;
    }
    std::printf("{\"width\":%d,\"height\":%d,\"mask\":%s}\n", pixels.Width(), pixels.Height(),
                pixels.HasMask() ? "true" : "false");
    return 0;
}
