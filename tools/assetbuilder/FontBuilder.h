#pragma once

#include "GameFolder.h"
#include "Picture.h"
#include "SourceFiles.h"
#include "SourceReader.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// Rasterises the game's bitmap fonts from outline fonts with FreeType, always in monochrome: the game draws
// glyphs with a colour key, so an edge pixel is either glyph or exactly the key, never a blend.
//  - "kind": "vfn": a metrics file for code page 874 text (Latin and Thai, the marks laid out to be drawn
//    over the previous letter), with the glyph picture embedded as black and white runs or written beside it
//    (in white, and in any other colours asked for, for fonts that share the metrics).
//  - "kind": "strip": a glyph strip picture whose glyphs sit in the game's fixed table of glyph rectangles.
// The files are written by the game's own font writer.
class FontBuilder
{
public:
    FontBuilder(SourceFiles& sources, SourceReader& reader, const GameFolder& game)
        : sources(sources), reader(reader), game(game)
    {
    }

    // The glyph pictures made are also handed back (for the previews).
    bool Build(const ScopedNode& output, std::vector<Picture>& pictures, std::string& error);

    // Windows-874 byte to Unicode; 0 where the code page has no character.
    static uint32_t CodePoint874(int byte);

private:
    bool BuildVfn(const ScopedNode& output, const std::string& path, Picture& picture, std::string& error);
    bool BuildStrip(const ScopedNode& output, const std::string& path, Picture& picture, std::string& error);

    SourceFiles& sources;
    SourceReader& reader;
    const GameFolder& game;
};
