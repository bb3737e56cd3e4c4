// tandoval-assetbuilder: builds one unit of the game's data from data-src into the game folder.
//   tandoval-assetbuilder --source DIR --game DIR --unit FILE [--depfile FILE --stamp FILE] [--preview DIR]

#include "AssetBuilder.h"

#include "graphics/DrawDevice.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

int main(int argc, char** argv)
{
    std::string source, game, unit, depfile, stamp, preview;
    for (int i = 1; i + 1 < argc; i += 2)
    {
        std::string option = argv[i];
        std::string value = argv[i + 1];
        if (option == "--source")
            source = value;
        else if (option == "--game")
            game = value;
        else if (option == "--unit")
            unit = value;
        else if (option == "--depfile")
            depfile = value;
        else if (option == "--stamp")
            stamp = value;
        else if (option == "--preview")
            preview = value;
        else
        {
            std::fprintf(stderr, "unknown option %s\n", option.c_str());
            return 2;
        }
    }
    if (source.empty() || game.empty() || unit.empty() || (argc - 1) % 2 != 0)
    {
        std::fprintf(stderr,
                     "usage: %s --source DIR --game DIR --unit FILE [--depfile FILE --stamp FILE] "
                     "[--preview DIR]\n",
                     argv[0]);
        return 2;
    }
    auto start = std::chrono::steady_clock::now();
    // The game's font writer takes its glyph picture as a surface, which needs the drawing device.
    DrawDevice::Create();
    AssetBuilder builder(source, game);
    if (!preview.empty())
        builder.SetPreviewFolder(preview);
    std::string error;
    if (!builder.BuildUnit(unit, error))
    {
        std::fprintf(stderr, "%s: error: %s\n", unit.c_str(), error.c_str());
        return 1;
    }
    if (!depfile.empty() && !builder.WriteDepfile(depfile, stamp, error))
    {
        std::fprintf(stderr, "%s: error: %s\n", unit.c_str(), error.c_str());
        return 1;
    }
    if (!stamp.empty())
    {
        std::ofstream touch(stamp, std::ios::trunc);
        touch << unit << "\n";
    }
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%s built in %.2f s\n", unit.c_str(), seconds);
    return 0;
}
