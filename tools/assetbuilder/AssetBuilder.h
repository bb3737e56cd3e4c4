#pragma once

#include "GameFolder.h"
#include "PictureBuilder.h"
#include "SourceFiles.h"
#include "SourceReader.h"

#include <map>
#include <string>

// Builds one unit of game data: a JSON source file (with the files it includes) that defines tables of
// variables, pictures drawn from SVG templates, and outputs (sprite collections, sprite files, fonts and
// small binary files), all written into the game folder.
class AssetBuilder
{
public:
    AssetBuilder(const std::string& sourceRoot, const std::string& gameRoot)
        : sources(sourceRoot), game(gameRoot)
    {
    }

    void SetPreviewFolder(const std::string& folder) { previewFolder = folder; }
    bool BuildUnit(const std::string& unitFile, std::string& error);
    bool WriteDepfile(const std::string& depfile, const std::string& target, std::string& error)
    {
        return sources.WriteDepfile(depfile, target, error);
    }

private:
    bool LoadUnit(const std::string& file, Json& unit, std::string& error, int depth);
    bool BuildOutput(const ScopedNode& output, std::string& error);
    bool WriteInt32File(const ScopedNode& output, const std::string& path, std::string& error);
    bool WriteTextFile(const ScopedNode& output, const std::string& path, std::string& error);

    SourceFiles sources;
    SourceReader reader;
    GameFolder game;
    std::string previewFolder;
    Json unit;
    std::map<std::string, BuiltPicture> pictures;
    std::vector<BuiltPicture> fontPictures; // for the previews only
};
