#pragma once

#include "Picture.h"

#include <string>

// Renders SVG text with librsvg onto a Cairo surface of exactly width x height pixels (the document is
// fitted to that viewport) and hands back straight-alpha RGBA.
class SvgRasterizer
{
public:
    // baseFile names the document for relative references and error messages.
    bool Render(const std::string& svgText, const std::string& baseFile, int width, int height, Picture& out,
                std::string& error) const;
};
