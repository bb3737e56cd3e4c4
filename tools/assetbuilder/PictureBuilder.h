#pragma once

#include "GameFolder.h"
#include "Picture.h"
#include "SourceFiles.h"
#include "SourceReader.h"

#include <map>
#include <string>
#include <vector>

struct FrameRect
{
    int left = 0, top = 0, right = 0, bottom = 0; // inclusive, as sprite pictures store them
};

// What the layouts need to know of a built picture file.
struct BuiltPicture
{
    std::string id;
    std::string gamePath;
    uint32_t key = 0;
    bool keyed = false;
    bool sheet = false;
    std::map<std::string, FrameRect> frames;
    std::vector<std::string> frameOrder;
    Picture source; // as drawn, straight alpha, before the file format had its say
    Picture pixels; // as the game will see them (keyed, matted, dithered)
    bool hasAlpha = false;
};

// Renders one picture definition: its frames from SVG templates and "layers" (frames of pictures built
// before it, laid over the SVG), packed into a sheet when there are several, then made to suit its file
// format (alpha kept, or matted and keyed; optionally dithered for RGB565) and written to the game folder as
// TGA, BMP, GIF or JPEG (with its _A companion), packed when asked.
class PictureBuilder
{
public:
    PictureBuilder(SourceFiles& sources, SourceReader& reader, const GameFolder& game,
                   const std::map<std::string, BuiltPicture>& built)
        : sources(sources), reader(reader), game(game), built(built)
    {
    }

    bool Build(const ScopedNode& definition, BuiltPicture& out, std::string& error);

    static bool ParseColor(const std::string& text, uint32_t& rgb);

private:
    struct FrameSpec
    {
        std::string name;
        std::string svg;
        int width = 0;
        int height = 0;
        Bindings bindings;
        const Json* vars = nullptr;
        const Json* layers = nullptr;
        const Json* pictureVars = nullptr;
        Bindings pictureBindings;
    };

    bool Render(const FrameSpec& frame, Picture& out, std::string& error);
    bool ComposeLayers(const FrameSpec& frame, Picture& out, std::string& error);
    bool Encode(const ScopedNode& definition, BuiltPicture& picture, std::string& error);

    SourceFiles& sources;
    SourceReader& reader;
    const GameFolder& game;
    const std::map<std::string, BuiltPicture>& built;
};
