#include "LayoutCompiler.h"

#include <cctype>

bool LayoutCompiler::Collection(const ScopedNode& output, LayoutCollection& out, std::string& error)
{
    const Json* sprites = reader.Field(output, "sprites");
    std::vector<ScopedNode> nodes;
    if (!sprites || !reader.Expand(*sprites, output.bindings, nodes))
    {
        error = sprites ? reader.Error() : "a collection needs 'sprites'";
        return false;
    }
    std::set<std::string> names;
    for (const ScopedNode& node : nodes)
    {
        if (node.node->is_null())
        {
            out.sprites.emplace_back();
            continue;
        }
        LayoutSprite sprite;
        if (!Sprite(node, sprite, error))
            return false;
        if (!names.insert(sprite.name).second)
        {
            error = "two sprites named " + sprite.name;
            return false;
        }
        out.sprites.emplace_back(std::move(sprite));
    }
    return true;
}

bool LayoutCompiler::Sprite(const ScopedNode& definition, LayoutSprite& out, std::string& error)
{
    context.clear();
    if (!reader.Text(definition, "name", out.name, true))
    {
        error = reader.Error();
        return false;
    }
    // The game upper-cases what it looks for and compares it with the name as stored.
    for (char c : out.name)
        if (std::islower(static_cast<unsigned char>(c)))
        {
            error = "sprite " + out.name + ": names must be upper case or the game never finds them";
            return false;
        }
    const Json* items = reader.Field(definition, "items");
    std::vector<ScopedNode> nodes;
    if (!items || !reader.Expand(*items, definition.bindings, nodes))
    {
        error = items ? reader.Error() : "sprite " + out.name + " has no 'items'";
        return false;
    }
    std::set<std::string> keys;
    for (const ScopedNode& node : nodes)
    {
        LayoutItem item;
        context = out.name + ": ";
        if (!Item(node, item))
        {
            error = reader.Error();
            return false;
        }
        std::string key = item.name;
        for (char& c : key)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        if (!keys.insert(key).second)
        {
            error = out.name + ": two items named " + key + " (the game would drop the second)";
            return false;
        }
        out.items.push_back(std::move(item));
    }
    context.clear();
    return true;
}

bool LayoutCompiler::Item(const ScopedNode& definition, LayoutItem& out)
{
    if (!reader.Text(definition, "name", out.name, true))
        return false;
    context += out.name + ": ";
    const Json* anims = reader.Field(definition, "anims");
    if (!anims)
        return Fail("no 'anims'");
    std::vector<ScopedNode> nodes;
    if (!reader.Expand(*anims, definition.bindings, nodes))
        return false;
    for (size_t i = 0; i < nodes.size(); ++i)
    {
        if (nodes[i].node->is_null())
        {
            out.anims.emplace_back();
            continue;
        }
        LayoutAnim anim;
        std::string outer = context;
        context += "anim " + std::to_string(i) + ": ";
        if (!Anim(nodes[i], anim))
            return false;
        context = outer;
        out.anims.emplace_back(std::move(anim));
    }
    return true;
}

bool LayoutCompiler::Values(const Json& list, const Bindings& bindings, std::vector<Json>& out)
{
    std::vector<ScopedNode> nodes;
    if (!reader.Expand(list, bindings, nodes))
        return false;
    for (const ScopedNode& node : nodes)
    {
        const Json* source = node.node;
        if (source->is_object())
        {
            auto value = source->find("value");
            if (value == source->end())
                return Fail("a list entry object needs 'value'");
            source = &*value;
        }
        Json resolved;
        if (!reader.Resolve(*source, node.bindings, resolved))
            return false;
        out.push_back(std::move(resolved));
    }
    return true;
}

bool LayoutCompiler::PictureRef(const Json& value, const Bindings& bindings,
                                std::optional<LayoutPicture>& out)
{
    if (value.is_null())
    {
        out.reset();
        return true;
    }
    std::string ref;
    if (!reader.TextOf(value, bindings, ref))
        return false;
    size_t hash = ref.find('#');
    std::string id = ref.substr(0, hash);
    auto it = pictures.find(id);
    if (it == pictures.end())
        return Fail("unknown picture '" + id + "'");
    const BuiltPicture& picture = it->second;
    LayoutPicture p;
    p.path = picture.gamePath;
    p.key = picture.key;
    p.useKey = picture.keyed;
    if (hash != std::string::npos)
    {
        std::string frame = ref.substr(hash + 1);
        auto f = picture.frames.find(frame);
        if (f == picture.frames.end())
            return Fail("picture '" + id + "' has no frame '" + frame + "'");
        p.hasRect = true;
        p.left = f->second.left;
        p.top = f->second.top;
        p.right = f->second.right;
        p.bottom = f->second.bottom;
    }
    else if (picture.sheet && picture.frames.size() != 1)
    {
        return Fail("picture '" + id + "' is a sheet: name a frame ('" + id + "#name')");
    }
    pictureFiles.insert(picture.gamePath);
    out = p;
    return true;
}

bool LayoutCompiler::Times(const std::vector<float>& times, const std::string& what)
{
    for (size_t i = 1; i < times.size(); ++i)
        if (times[i] < times[i - 1])
            return Fail(what + " times must not go backwards");
    return true;
}

bool LayoutCompiler::Anim(const ScopedNode& definition, LayoutAnim& out)
{
    if (!reader.Text(definition, "name", out.name, false))
        return false;
    const Bindings& b = definition.bindings;

    // Pictures.
    std::vector<Json> frames;
    if (const Json* picture = reader.Field(definition, "picture"))
        frames.push_back(*picture);
    if (const Json* list = reader.Field(definition, "frames"))
        if (!Values(*list, b, frames))
            return false;
    for (const Json& frame : frames)
    {
        std::optional<LayoutPicture> p;
        if (!PictureRef(frame, b, p))
            return false;
        out.pictures.push_back(p);
    }
    if (const Json* times = reader.Field(definition, "times"))
    {
        std::vector<Json> values;
        if (!Values(*times, b, values))
            return false;
        for (const Json& v : values)
        {
            double t = 0;
            if (!reader.NumberOf(v, b, t))
                return false;
            out.pictureTimes.push_back(static_cast<float>(t));
        }
    }
    else if (!out.pictures.empty())
    {
        double step = 0;
        if (!reader.Number(definition, "frameTime", step, false))
            return false;
        if (out.pictures.size() > 1 && step <= 0)
            return Fail("several frames need 'times' or 'frameTime'");
        for (size_t i = 0; i < out.pictures.size(); ++i)
            out.pictureTimes.push_back(static_cast<float>(step * static_cast<double>(i)));
    }
    if (out.pictureTimes.size() != out.pictures.size())
        return Fail("as many picture times as frames are needed");
    double end = -1;
    if (!reader.Number(definition, "end", end, false))
        return false;
    if (end >= 0)
    {
        out.pictures.emplace_back();
        out.pictureTimes.push_back(static_cast<float>(end));
    }
    if (!reader.Flag(definition, "loop", out.loopPictures) || !Times(out.pictureTimes, "picture"))
        return false;

    // Positions.
    double dx = 0, dy = 0;
    if (const Json* offset = reader.Field(definition, "offset"))
        if (!offset->is_array() || offset->size() != 2 || !reader.NumberOf((*offset)[0], b, dx) ||
            !reader.NumberOf((*offset)[1], b, dy))
            return Fail("'offset' needs [dx, dy]");
    std::vector<Json> keys;
    if (const Json* at = reader.Field(definition, "at"))
    {
        Json resolved;
        if (!reader.Resolve(*at, b, resolved) || !resolved.is_array() || resolved.size() != 2)
            return Fail("'at' needs [x, y]");
        keys.push_back(Json::array({0, resolved[0], resolved[1]}));
    }
    if (const Json* path = reader.Field(definition, "path"))
    {
        if (!Values(*path, b, keys))
            return false;
        out.interpolatePositions = true;
    }
    if (keys.empty())
        keys.push_back(Json::array({0, 0, 0}));
    for (const Json& key : keys)
    {
        double t = 0, x = 0, y = 0;
        if (key.is_array() && key.size() == 2 && key[1].is_null() && reader.NumberOf(key[0], b, t))
        {
            out.positions.emplace_back();
            out.positionTimes.push_back(static_cast<float>(t));
            continue;
        }
        if (!key.is_array() || key.size() != 3 || !reader.NumberOf(key[0], b, t) ||
            !reader.NumberOf(key[1], b, x) || !reader.NumberOf(key[2], b, y))
            return Fail("a position key is [t, x, y] or [t, null]: " + key.dump());
        out.positions.push_back(LayoutPoint{static_cast<float>(x + dx), static_cast<float>(y + dy)});
        out.positionTimes.push_back(static_cast<float>(t));
    }
    if (!reader.Flag(definition, "interpolate", out.interpolatePositions) ||
        !reader.Flag(definition, "loopPath", out.loopPositions) || !Times(out.positionTimes, "position"))
        return false;

    // Opacity.
    if (const Json* alpha = reader.Field(definition, "alpha"))
    {
        std::vector<Json> alphaKeys;
        if (!Values(*alpha, b, alphaKeys))
            return false;
        for (const Json& key : alphaKeys)
        {
            double t = 0, a = 0;
            if (!key.is_array() || key.size() != 2 || !reader.NumberOf(key[0], b, t) ||
                !reader.NumberOf(key[1], b, a))
                return Fail("an alpha key is [t, a]: " + key.dump());
            out.alphas.push_back(static_cast<float>(a));
            out.alphaTimes.push_back(static_cast<float>(t));
        }
        out.interpolateAlphas = true;
    }
    if (!reader.Flag(definition, "interpolateAlpha", out.interpolateAlphas) ||
        !reader.Flag(definition, "loopAlpha", out.loopAlphas) || !Times(out.alphaTimes, "alpha"))
        return false;
    return true;
}
