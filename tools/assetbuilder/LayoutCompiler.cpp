/*
 * Compiles the JSON description of a sprite collection into the game's sprite objects, from the
 * collection down through sprites, items and anims to pictures and their timed keys. The reader
 * expands lists and resolves values under the bindings each node carries, and the results are
 * checked here before they are added. Picture references are looked up in pictures, which must
 * therefore be filled beforehand, and the game paths used are gathered in pictureFiles. Work stops
 * at the first error, which can leave the output partly filled.
 */
#include "LayoutCompiler.h"

#include <cctype>

bool LayoutCompiler::CompileCollection(const ScopedNode& output, SpriteCollection& out, std::string& error)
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
        // A null entry is passed on as a null sprite rather than skipped, and takes no part in the
        // name check.
        if (node.node->is_null())
        {
            out.Add(nullptr);
            continue;
        }
        auto sprite = std::make_unique<Sprite>();
        if (!CompileSprite(node, *sprite, error))
            return false;
        if (!names.insert(sprite->Name().CStr()).second)
        {
            error = std::string("two sprites named ") + sprite->Name().CStr();
            return false;
        }
        out.Add(std::move(sprite));
    }
    return true;
}

bool LayoutCompiler::CompileSprite(const ScopedNode& definition, Sprite& out, std::string& error)
{
    // A sprite that failed earlier returns without clearing its context, so start from an empty
    // one.
    context.clear();
    std::string name;
    if (!reader.Text(definition, "name", name, true))
    {
        error = reader.Error();
        return false;
    }
    // The game upper-cases what it looks for and compares it with the name as stored.
    for (char c : name)
        if (std::islower(static_cast<unsigned char>(c)))
        {
            error = "sprite " + name + ": names must be upper case or the game never finds them";
            return false;
        }
    out.SetName(name.c_str());
    const Json* items = reader.Field(definition, "items");
    std::vector<ScopedNode> nodes;
    if (!items || !reader.Expand(*items, definition.bindings, nodes))
    {
        error = items ? reader.Error() : "sprite " + name + " has no 'items'";
        return false;
    }
    for (const ScopedNode& node : nodes)
    {
        auto item = std::make_unique<SpriteItem>();
        std::string itemName;
        // Assigned, not appended: this drops the item name that the previous round's Item call
        // added.
        context = name + ": ";
        if (!Item(node, itemName, *item))
        {
            // Item and the methods below it have no error parameter; their message is fetched from
            // the reader.
            error = reader.Error();
            return false;
        }
        if (!out.Add(itemName.c_str(), std::move(item)))
        {
            error = name + ": two items named " + itemName + " (the game would drop the second)";
            return false;
        }
    }
    context.clear();
    return true;
}

// Hands the name back separately because Sprite::Add takes it beside the item. The context it
// extends is left for the caller to reset.
bool LayoutCompiler::Item(const ScopedNode& definition, std::string& name, SpriteItem& out)
{
    if (!reader.Text(definition, "name", name, true))
        return false;
    context += name + ": ";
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
            out.AddAnim(nullptr);
            continue;
        }
        auto anim = std::make_unique<SpriteAnim>();
        std::string outer = context;
        // The number counts from 0 over the expanded list, nulls included: in [a, null, b], b is
        // "anim 2".
        context += "anim " + std::to_string(i) + ": ";
        if (!Anim(nodes[i], *anim))
            return false;
        // Without this the next anim's prefix would be added behind this one's.
        context = outer;
        out.AddAnim(std::move(anim));
    }
    return true;
}

// Flattens a list into plain resolved values; an object entry stands for its 'value'. It appends
// to out, which lets Anim put 'picture' ahead of 'frames' and 'at' ahead of 'path'.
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
        // Resolved now, because out keeps only the value and the entry's own bindings are gone
        // afterwards.
        if (!reader.Resolve(*source, node.bindings, resolved))
            return false;
        out.push_back(std::move(resolved));
    }
    return true;
}

// Turns "id" or "id#frame" into a picture with its colour key and, for a named frame, its
// rectangle. A null value succeeds with an empty out, so callers must accept a null picture.
bool LayoutCompiler::PictureRef(const Json& value, const Bindings& bindings,
                                std::unique_ptr<SpritePicture>& out)
{
    out.reset();
    if (value.is_null())
        return true;
    std::string ref;
    if (!reader.TextOf(value, bindings, ref))
        return false;
    size_t hash = ref.find('#');
    // "hero#run" gives "hero"; without a '#' the position is npos and the whole text is the id.
    std::string id = ref.substr(0, hash);
    auto it = pictures.find(id);
    if (it == pictures.end())
        return Fail("unknown picture '" + id + "'");
    const BuiltPicture& picture = it->second;
    auto p = std::make_unique<SpritePicture>();
    // Without a cache the picture keeps its name and loads nothing.
    p->Open(picture.gamePath.c_str());
    p->SetKey(Color::FromRGB(picture.key), picture.keyed ? 1 : 0);
    if (hash != std::string::npos)
    {
        std::string frame = ref.substr(hash + 1);
        auto f = picture.frames.find(frame);
        if (f == picture.frames.end())
            return Fail("picture '" + id + "' has no frame '" + frame + "'");
        Rect rect(f->second.left, f->second.top, f->second.right, f->second.bottom);
        p->SetRect(&rect);
    }
    else if (picture.sheet && picture.frames.size() != 1)
    {
        // A sheet with exactly one frame does not get here: its plain id is accepted, and no
        // rectangle is set.
        return Fail("picture '" + id + "' is a sheet: name a frame ('" + id + "#name')");
    }
    // Recorded only after every check has passed, so a refused reference adds no file.
    pictureFiles.insert(picture.gamePath);
    out = std::move(p);
    return true;
}

// Equal neighbours are allowed: 0, 0.5, 0.5 passes, while 0, 0.5, 0.4 fails at the third. Lists of
// none or one always pass.
bool LayoutCompiler::Times(const Array<float>& times, const std::string& what)
{
    for (int32_t i = 1; i < times.Count(); ++i)
        if (times[i] < times[i - 1])
            return Fail(what + " times must not go backwards");
    return true;
}

// Fills three separate tracks: pictures, positions and opacity. Each is a list of values with a
// parallel list of times, so every value added needs its time added too.
bool LayoutCompiler::Anim(const ScopedNode& definition, SpriteAnim& out)
{
    std::string name;
    if (!reader.Text(definition, "name", name, false))
        return false;
    out.SetName(name.c_str());
    const Bindings& b = definition.bindings;

    // Pictures.
    std::vector<Json> frames;
    // 'picture' and 'frames' may both be given; the single picture then comes first.
    if (const Json* picture = reader.Field(definition, "picture"))
        frames.push_back(*picture);
    if (const Json* list = reader.Field(definition, "frames"))
        if (!Values(*list, b, frames))
            return false;
    for (const Json& frame : frames)
    {
        std::unique_ptr<SpritePicture> p;
        if (!PictureRef(frame, b, p))
            return false;
        out.AddPicture(std::move(p));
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
            out.AddPictureTime(static_cast<float>(t));
        }
    }
    else if (out.PictureCount() > 0)
    {
        // Evenly spaced frames: a 'frameTime' of 0.1 with three frames gives 0, 0.1 and 0.2. A
        // single frame needs no step and starts at 0.
        double step = 0;
        if (!reader.Number(definition, "frameTime", step, false))
            return false;
        if (out.PictureCount() > 1 && step <= 0)
            return Fail("several frames need 'times' or 'frameTime'");
        for (int32_t i = 0; i < out.PictureCount(); ++i)
            out.AddPictureTime(static_cast<float>(step * static_cast<double>(i)));
    }
    // Tested before 'end' adds its own pair, so 'times' must match the listed frames alone.
    if (out.PictureTimes().Count() != out.PictureCount())
        return Fail("as many picture times as frames are needed");
    // Negative means no end, whether 'end' is absent or written that way.
    double end = -1;
    if (!reader.Number(definition, "end", end, false))
        return false;
    if (end >= 0)
    {
        // The end is a null picture after the last frame. The order check below covers it too:
        // frames at 0, 0.1 and 0.2 with an end of 0.15 are refused.
        out.AddPicture(nullptr);
        out.AddPictureTime(static_cast<float>(end));
    }
    bool loop = false;
    if (!reader.Flag(definition, "loop", loop) || !Times(out.PictureTimes(), "picture"))
        return false;
    out.SetLoopPictures(loop);

    // Positions.
    double dx = 0, dy = 0;
    // The offset is added to each key that has a position, including the default one; [t, null]
    // keys ignore it.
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
        // 'at' becomes a key at time 0: [10, 20] turns into [0, 10, 20]. A 'path' given as well
        // follows it and so cannot start before 0.
        keys.push_back(Json::array({0, resolved[0], resolved[1]}));
    }
    if (const Json* path = reader.Field(definition, "path"))
    {
        if (!Values(*path, b, keys))
            return false;
    }
    // A path moves smoothly unless 'interpolate' says otherwise; 'at' alone starts with
    // interpolation off.
    bool interpolate = reader.Field(definition, "path") != nullptr;
    // Ensures at least one position key, so an anim with only an offset of [5, 7] sits at (5, 7).
    if (keys.empty())
        keys.push_back(Json::array({0, 0, 0}));
    for (const Json& key : keys)
    {
        double t = 0, x = 0, y = 0;
        // [t, null] is a key without a position. It has to be tested first, as the check for three
        // elements below would refuse it.
        if (key.is_array() && key.size() == 2 && key[1].is_null() && reader.NumberOf(key[0], b, t))
        {
            out.AddPosition(std::nullopt);
            out.AddPositionTime(static_cast<float>(t));
            continue;
        }
        if (!key.is_array() || key.size() != 3 || !reader.NumberOf(key[0], b, t) ||
            !reader.NumberOf(key[1], b, x) || !reader.NumberOf(key[2], b, y))
            return Fail("a position key is [t, x, y] or [t, null]: " + key.dump());
        // With an offset of [5, -3], the key [0.5, 10, 20] is stored as (15, 17) at time 0.5.
        out.AddPosition(Vector2(static_cast<float>(x + dx), static_cast<float>(y + dy)));
        out.AddPositionTime(static_cast<float>(t));
    }
    bool loopPath = false;
    if (!reader.Flag(definition, "interpolate", interpolate) ||
        !reader.Flag(definition, "loopPath", loopPath) || !Times(out.PositionTimes(), "position"))
        return false;
    out.SetInterpolatePositions(interpolate);
    out.SetLoopPositions(loopPath);

    // Opacity.
    bool interpolateAlpha = false;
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
            out.AddAlpha(static_cast<float>(a));
            out.AddAlphaTime(static_cast<float>(t));
        }
        // Giving 'alpha' turns interpolation on; the flag is read afterwards so that it can still
        // turn it off. Without 'alpha' the track stays empty.
        interpolateAlpha = true;
    }
    bool loopAlpha = false;
    if (!reader.Flag(definition, "interpolateAlpha", interpolateAlpha) ||
        !reader.Flag(definition, "loopAlpha", loopAlpha) || !Times(out.AlphaTimes(), "alpha"))
        return false;
    out.SetInterpolateAlphas(interpolateAlpha);
    out.SetLoopAlphas(loopAlpha);
    return true;
}
