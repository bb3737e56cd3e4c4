#pragma once

#include "PictureBuilder.h"

#include <string>
#include <vector>

// Development previews: every built picture as a PNG over a checkerboard, and one labelled contact sheet
// per unit, so the art can be looked at without running the game.
class PreviewWriter
{
public:
    explicit PreviewWriter(std::string folder) : folder(std::move(folder)) {}

    bool Write(const std::string& unit, const std::vector<const BuiltPicture*>& pictures,
               std::string& error) const;

private:
    std::string folder;
};
