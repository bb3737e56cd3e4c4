/*
 * Turns one JSON unit into game files. BuildUnit merges the unit file and its includes into one
 * document, binds the tables as variables, builds the pictures into a map by id, and then builds
 * the outputs. Pictures come first because LayoutCompiler is handed that map. BuildOutput picks
 * the kind of file from the field an output has. A failing step returns false with a message in
 * error, and the first failure ends the build, leaving the files already written in place.
 */
#include "AssetBuilder.h"

#include "ByteOutput.h"
#include "FontBuilder.h"
#include "LayoutCompiler.h"
#include "PreviewWriter.h"

#include "assets/SpriteCollectionWriter.h"
#include "assets/SpriteWriter.h"

#include <cstdio>

// Merges depth first: the includes go into merged before the file's own sections. A table
// therefore replaces, as a whole, one of the same name from an include, while pictures and outputs
// are appended in that order. A file reached twice is merged twice, so its pictures would then hit
// the duplicate id check in BuildUnit.
bool AssetBuilder::LoadUnit(const std::string& file, Json& merged, std::string& error, int depth)
{
    // The unit file itself is depth 0, so eight levels of includes fit below it. The limit also
    // ends a cycle of files that include each other.
    if (depth > 8)
    {
        error = file + ": includes nested too deeply";
        return false;
    }
    std::string text;
    if (!sources.ReadText(file, text, error))
        return false;
    // Parsed without exceptions: a syntax error gives a discarded value, which is tested next.
    // Comments in the source are accepted.
    Json part = Json::parse(text, nullptr, false, true);
    if (part.is_discarded() || !part.is_object())
    {
        error = file + ": not a JSON object (syntax error?)";
        return false;
    }
    // Included files come first, so a file can use the tables of what it includes.
    if (auto include = part.find("include"); include != part.end())
    {
        if (!include->is_array())
        {
            error = file + ": 'include' must be a list";
            return false;
        }
        for (const Json& name : *include)
            if (!name.is_string() || !LoadUnit(name.get<std::string>(), merged, error, depth + 1))
            {
                // The message of a failed nested load is kept; an entry that is not a string, such
                // as 5, has set none and gets this one.
                if (error.empty())
                    error = file + ": bad include " + name.dump();
                return false;
            }
    }
    for (auto it = part.begin(); it != part.end(); ++it)
    {
        if (it.key() == "include")
            continue;
        if (it.key() == "tables")
        {
            if (!it->is_object())
            {
                error = file + ": 'tables' must be an object";
                return false;
            }
            for (auto t = it->begin(); t != it->end(); ++t)
                merged["tables"][t.key()] = t.value();
        }
        else if (it.key() == "pictures" || it.key() == "outputs")
        {
            if (!it->is_array())
            {
                error = file + ": '" + it.key() + "' must be a list";
                return false;
            }
            for (const Json& element : *it)
                merged[it.key()].push_back(element);
        }
        else
        {
            // A misspelt section name stops the build instead of being ignored.
            error = file + ": unknown section '" + it.key() + "'";
            return false;
        }
    }
    return true;
}

bool AssetBuilder::BuildUnit(const std::string& unitFile, std::string& error)
{
    // Results of an earlier unit are dropped first, so picture ids need to be unique only within
    // one unit.
    unit = Json::object();
    pictures.clear();
    fontPictures.clear();
    if (!LoadUnit(unitFile, unit, error, 0))
        return false;
    // Each table becomes a variable of its own. With returns a new chain and leaves the old one as
    // it was, hence the assignment back to top.
    Bindings top;
    if (auto tables = unit.find("tables"); tables != unit.end())
        for (auto it = tables->begin(); it != tables->end(); ++it)
            top = top.With(it.key(), it.value());

    std::vector<ScopedNode> definitions;
    if (auto list = unit.find("pictures"); list != unit.end() && !reader.Expand(*list, top, definitions))
    {
        error = reader.Error();
        return false;
    }
    PictureBuilder builder(sources, reader, game, pictures);
    std::vector<const BuiltPicture*> built;
    for (const ScopedNode& definition : definitions)
    {
        BuiltPicture picture;
        if (!builder.Build(definition, picture, error))
            return false;
        if (pictures.count(picture.id))
        {
            error = "two pictures with the id " + picture.id;
            return false;
        }
        // The id is copied because the move on the next line empties the picture that holds it.
        std::string id = picture.id;
        pictures.emplace(id, std::move(picture));
        // std::map leaves its elements in place when others are inserted, so these pointers stay
        // valid while the loop adds pictures.
        built.push_back(&pictures[id]);
    }

    std::vector<ScopedNode> outputs;
    if (auto list = unit.find("outputs"); list != unit.end() && !reader.Expand(*list, top, outputs))
    {
        error = reader.Error();
        return false;
    }
    for (const ScopedNode& output : outputs)
        if (!BuildOutput(output, error))
            return false;

    if (!previewFolder.empty())
    {
        // These pointers are taken only after the last output, because fontPictures is a vector
        // and may move its elements as it grows.
        for (const BuiltPicture& font : fontPictures)
            built.push_back(&font);
        // For units/forest.json the preview is named forest: the folder is cut off, then
        // everything from the first dot. Without a slash, npos + 1 wraps to 0 and the whole name
        // is kept.
        std::string name = unitFile.substr(unitFile.find_last_of('/') + 1);
        name = name.substr(0, name.find('.'));
        if (!PreviewWriter(previewFolder).Write(name, built, error))
            return false;
    }
    return true;
}

// Writes the values back to back, four bytes each in little-endian order, with no count or header
// in front.
bool AssetBuilder::WriteInt32File(const ScopedNode& output, const std::string& path, std::string& error)
{
    const Json* values = reader.Field(output, "values");
    if (!values || !values->is_array())
    {
        error = path + ": 'values' must be a list";
        return false;
    }
    std::vector<uint8_t> bytes;
    for (const Json& v : *values)
    {
        double number = 0;
        if (!reader.NumberOf(v, output.bindings, number))
        {
            error = reader.Error();
            return false;
        }
        // The fraction is dropped, so 2.9 becomes 2. Going through int32_t keeps the bits of
        // negative numbers: -1 is written as FF FF FF FF.
        PutU32(bytes, static_cast<uint32_t>(static_cast<int32_t>(number)));
    }
    return game.Write(path, bytes, error);
}

bool AssetBuilder::WriteTextFile(const ScopedNode& output, const std::string& path, std::string& error)
{
    const Json* lines = reader.Field(output, "lines");
    if (!lines || !lines->is_array())
    {
        error = path + ": 'lines' must be a list";
        return false;
    }
    std::vector<uint8_t> bytes;
    for (const Json& line : *lines)
    {
        std::string text;
        if (!reader.TextOf(line, output.bindings, text))
        {
            error = reader.Error();
            return false;
        }
        bytes.insert(bytes.end(), text.begin(), text.end());
        // The last line gets its line feed too: the lines a and b give four bytes.
        bytes.push_back(0x0A);
    }
    return game.Write(path, bytes, error);
}

// The fields are tested in a fixed order, so an output with several of them is taken as the first
// match of collection, sprite, int32, text and font. The last three return from their branch; only
// collections and sprites go on to the file count and the writers at the end.
bool AssetBuilder::BuildOutput(const ScopedNode& output, std::string& error)
{
    std::string path;
    LayoutCompiler compiler(reader, pictures);
    SpriteCollection collection;
    Sprite sprite;
    const bool isCollection = reader.Field(output, "collection") != nullptr;
    if (isCollection || reader.Field(output, "sprite"))
    {
        if (!reader.Text(output, isCollection ? "collection" : "sprite", path, true))
        {
            error = reader.Error();
            return false;
        }
        const bool compiled = isCollection ? compiler.CompileCollection(output, collection, error)
                                           : compiler.CompileSprite(output, sprite, error);
        if (!compiled)
        {
            error = path + ": " + error;
            return false;
        }
    }
    else if (reader.Field(output, "int32"))
    {
        if (!reader.Text(output, "int32", path, true))
        {
            error = reader.Error();
            return false;
        }
        return WriteInt32File(output, path, error);
    }
    else if (reader.Field(output, "text"))
    {
        if (!reader.Text(output, "text", path, true))
        {
            error = reader.Error();
            return false;
        }
        return WriteTextFile(output, path, error);
    }
    else if (reader.Field(output, "font"))
    {
        FontBuilder fonts(sources, reader, game);
        std::vector<Picture> made;
        if (!fonts.Build(output, made, error))
            return false;
        for (Picture& picture : made)
        {
            BuiltPicture preview;
            // The same read has already succeeded inside fonts.Build, so its result is not tested
            // again.
            reader.Text(output, "font", preview.gamePath, true);
            preview.id = preview.gamePath;
            preview.pixels = std::move(picture);
            fontPictures.push_back(std::move(preview));
        }
        return true;
    }
    else
    {
        error = "an output needs 'collection', 'sprite', 'font', 'int32' or 'text': " +
                output.node->dump().substr(0, 200);
        return false;
    }
    // The loading bar of the game grows by a fixed step per picture file; a collection may cap its count.
    std::set<std::string> files = compiler.TakePictureFiles();
    // Zero means no cap. The check comes before the writers, so a collection or sprite over its
    // cap is not written.
    double limit = 0;
    if (!reader.Number(output, "maxPictureFiles", limit, false))
    {
        error = reader.Error();
        return false;
    }
    std::printf("%s: %zu picture files\n", path.c_str(), files.size());
    if (limit > 0 && files.size() > static_cast<size_t>(limit))
    {
        error = path + ": names " + std::to_string(files.size()) + " picture files, more than " +
                std::to_string(static_cast<int>(limit));
        return false;
    }
    // The writers below take a bare path instead of going through game.Write, so the game folder
    // has to prepare that path first.
    if (!game.Prepare(path, error))
        return false;
    const int written = isCollection ? SpriteCollectionWriter::WriteFile(collection, path.c_str())
                                     : SpriteWriter::WriteFile(sprite, path.c_str());
    if (!written)
    {
        error = "cannot write " + path;
        return false;
    }
    return true;
}
