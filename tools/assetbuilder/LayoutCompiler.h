#pragma once

#include "LayoutModel.h"
#include "PictureBuilder.h"
#include "SourceReader.h"

#include <map>
#include <set>
#include <string>

// Compiles the JSON layout of sprites, items and anims into the records of a sprite file or collection.
// An anim is written compactly:
//   "picture": "id#frame"                       one picture from time 0
//   "frames": [...], "times": [...] | "frameTime": s, "loop": true, "end": s (no picture from then on)
//   "at": [x, y]                                one position from time 0 (the default is [0, 0])
//   "path": [[t, x, y], ...], "interpolate" (default true), "loopPath", "offset": [dx, dy]
//   "alpha": [[t, a], ...], "interpolateAlpha" (default true), "loopAlpha"
// A list element may be {"each": ..., "value": X} to repeat X over variables; null gives an empty entry.
class LayoutCompiler
{
public:
    LayoutCompiler(SourceReader& reader, const std::map<std::string, BuiltPicture>& pictures)
        : reader(reader), pictures(pictures)
    {
    }

    bool Collection(const ScopedNode& output, LayoutCollection& out, std::string& error);
    bool Sprite(const ScopedNode& definition, LayoutSprite& out, std::string& error);

    // The distinct picture files named by what was compiled since the last call.
    std::set<std::string> TakePictureFiles() { return std::exchange(pictureFiles, {}); }

private:
    bool Item(const ScopedNode& definition, LayoutItem& out);
    bool Anim(const ScopedNode& definition, LayoutAnim& out);
    bool PictureRef(const Json& value, const Bindings& bindings, std::optional<LayoutPicture>& out);
    bool Values(const Json& list, const Bindings& bindings, std::vector<Json>& out);
    bool Times(const std::vector<float>& times, const std::string& what);
    bool Fail(const std::string& message) { return reader.Fail(context + message); }

    SourceReader& reader;
    const std::map<std::string, BuiltPicture>& pictures;
    std::set<std::string> pictureFiles;
    std::string context;
};
