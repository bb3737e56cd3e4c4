#pragma once

#include "PictureBuilder.h"
#include "SourceReader.h"

#include "assets/Sprite.h"
#include "assets/SpriteCollection.h"

#include <map>
#include <set>
#include <string>

// Compiles the JSON layout of sprites, items and anims into the engine's own sprite objects, which its
// writers then store. An anim is written compactly:
//   "picture": "id#frame"                       one picture from time 0
//   "frames": [...], "times": [...] | "frameTime": s, "loop": true, "end": s (no picture from then on)
//   "at": [x, y]                                one position from time 0 (the default is [0, 0])
//   "path": [[t, x, y], ...], "interpolate" (default true), "loopPath", "offset": [dx, dy]
//   "alpha": [[t, a], ...], "interpolateAlpha" (default true), "loopAlpha"
// A list element may be {"each": ..., "value": X} to repeat X over variables; null gives an empty entry.
// Pictures keep only their names: the builder never loads what it names.
class LayoutCompiler
{
public:
    LayoutCompiler(SourceReader& reader, const std::map<std::string, BuiltPicture>& pictures)
        : reader(reader), pictures(pictures)
    {
    }

    bool CompileCollection(const ScopedNode& output, SpriteCollection& out, std::string& error);
    bool CompileSprite(const ScopedNode& definition, Sprite& out, std::string& error);

    // The distinct picture files named by what was compiled since the last call.
    std::set<std::string> TakePictureFiles() { return std::exchange(pictureFiles, {}); }

private:
    bool Item(const ScopedNode& definition, std::string& name, SpriteItem& out);
    bool Anim(const ScopedNode& definition, SpriteAnim& out);
    bool PictureRef(const Json& value, const Bindings& bindings, std::unique_ptr<SpritePicture>& out);
    bool Values(const Json& list, const Bindings& bindings, std::vector<Json>& out);
    bool Times(const Array<float>& times, const std::string& what);
    bool Fail(const std::string& message) { return reader.Fail(context + message); }

    SourceReader& reader;
    const std::map<std::string, BuiltPicture>& pictures;
    std::set<std::string> pictureFiles;
    std::string context;
};
