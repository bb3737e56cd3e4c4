/*
 * Turns a JSON definition into a finished picture file. Build collects one FrameSpec per frame,
 * Render draws each from an SVG template, from layers or from both, and the results are pasted
 * into a grid. Encode then adapts the pixels to the file format and writes them through game.
 * Layers are looked up in built, so a picture has to be there before another can use it. Failures
 * return false with a message in error.
 */
#include "PictureBuilder.h"

#include "BmpWriter.h"
#include "GifWriter.h"
#include "JpegWriter.h"
#include "PackedFileWriter.h"
#include "SvgRasterizer.h"
#include "TextTemplate.h"
#include "TgaWriter.h"

#include <algorithm>
#include <cctype>

namespace
{
// Lower-cases the result, so "ui/Logo.TGA" gives "tga". A dot that belongs to a folder does not
// count: "v1.2/logo" has no extension.
std::string Extension(const std::string& path)
{
    size_t dot = path.find_last_of('.');
    size_t slash = path.find_last_of("\\/");
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return "";
    std::string ext = path.substr(dot + 1);
    for (char& c : ext)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext;
}

// Packs 5, 6 and 5 bits: (255, 128, 0) becomes 31, 32, 0, which is 0xFC00.
uint16_t ToRGB565(uint32_t r, uint32_t g, uint32_t b)
{
    return static_cast<uint16_t>(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
}

// 4 x 4 Bayer thresholds, 0..15.
const int kBayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};

// The game keeps the top 5/6/5 bits of each channel; spread the lost fraction as an ordered pattern so
// gradients do not band on screen. Each output byte repeats its kept bits, so viewers show it faithfully.
uint8_t DitherChannel(uint8_t value, int bits, int threshold)
{
    const int levels = (1 << bits) - 1;
    double exact = value * levels / 255.0;
    // The threshold decides whether the lost fraction rounds up. Value 100 at 5 bits is 12.16
    // levels: thresholds 0 to 12 give 12 and 13 to 15 give 13, so 3 cells in 16 are brighter.
    int q = static_cast<int>(exact + (threshold + 0.5) / 16.0);
    q = std::clamp(q, 0, levels);
    // Fills the low bits with the top bits of q: at 5 bits, level 12 becomes 96 | 3 = 99. The
    // shift is 2 for 5 bits and 4 for 6 bits.
    return static_cast<uint8_t>((q << (8 - bits)) | (q >> (2 * bits - 8)));
}

// No visible pixel may turn into the colour key once the game has reduced it to RGB565.
void AvoidKey(uint8_t* p, uint32_t key)
{
    // Both sides are compared after reduction, since different 24-bit colours can share one RGB565
    // value. With key #000000 the pixel (3, 2, 1) also reduces to 0, so its green goes from 2 to
    // 6.
    const uint16_t k = ToRGB565(key >> 16, (key >> 8) & 0xFF, key & 0xFF);
    if (ToRGB565(p[0], p[1], p[2]) != k)
        return;
    // Move green one RGB565 step: the least visible change, towards the middle of the range.
    p[1] = p[1] >= 128 ? static_cast<uint8_t>(p[1] - 4) : static_cast<uint8_t>(p[1] + 4);
}
} // namespace

// Takes "#" and six more characters, so "#FF8000" gives 0xFF8000. Parsing stops at a character
// that is not a hex digit, and anything left over fails: "#12345G" is refused. rgb is set only on
// success.
bool PictureBuilder::ParseColor(const std::string& text, uint32_t& rgb)
{
    if (text.size() != 7 || text[0] != '#')
        return false;
    char* end = nullptr;
    unsigned long value = std::strtoul(text.c_str() + 1, &end, 16);
    if (*end != 0)
        return false;
    rgb = static_cast<uint32_t>(value);
    return true;
}

// Draws the layers in list order, so later ones cover earlier ones. The canvas must already have
// its size, because Compose clips to it.
bool PictureBuilder::ComposeLayers(const FrameSpec& frame, Picture& out, std::string& error)
{
    std::vector<ScopedNode> layers;
    if (!reader.Expand(*frame.layers, frame.bindings, layers))
    {
        error = reader.Error();
        return false;
    }
    for (const ScopedNode& layer : layers)
    {
        std::string ref;
        double x = 0, y = 0;
        const Json* at = reader.Field(layer, "at");
        if (!reader.Text(layer, "picture", ref, true) ||
            (at && (!at->is_array() || at->size() != 2 || !reader.NumberOf((*at)[0], layer.bindings, x) ||
                    !reader.NumberOf((*at)[1], layer.bindings, y))))
        {
            // A malformed 'at' may fail without the reader having set a message, hence the
            // fallback text.
            error =
                reader.Error().empty() ? "a layer needs 'picture' and may have 'at': [x, y]" : reader.Error();
            return false;
        }
        size_t hash = ref.find('#');
        // A reference is "id" or "id#frame". Without '#', hash is npos and substr returns the
        // whole text.
        auto it = built.find(ref.substr(0, hash));
        if (it == built.end())
        {
            error = "layer: no picture '" + ref.substr(0, hash) + "' built before this one";
            return false;
        }
        const BuiltPicture& picture = it->second;
        // Edges are inclusive, so the last column is the width minus 1, and sizes below add 1
        // back.
        FrameRect rect{0, 0, picture.source.Width() - 1, picture.source.Height() - 1};
        if (hash != std::string::npos)
        {
            auto f = picture.frames.find(ref.substr(hash + 1));
            if (f == picture.frames.end())
            {
                error = "layer: picture '" + picture.id + "' has no frame '" + ref.substr(hash + 1) + "'";
                return false;
            }
            rect = f->second;
        }
        Picture part(rect.right - rect.left + 1, rect.bottom - rect.top + 1);
        // The negative offset moves the frame to the origin and clipping drops its neighbours. For
        // columns 32 to 63, part is 32 wide and source column 32 lands in column 0. It reads
        // source rather than pixels, because Encode has flattened or dithered the latter.
        part.Paste(picture.source, -rect.left, -rect.top);
        // Fractional positions are cut towards zero.
        out.Compose(part, static_cast<int>(x), static_cast<int>(y));
    }
    return true;
}

// Draws one frame at the size in its spec. With both an SVG and layers, the layers go on top of
// the rasterised SVG.
bool PictureBuilder::Render(const FrameSpec& frame, Picture& out, std::string& error)
{
    // Build refuses a frame with neither svg nor layers, so layers can be dereferenced here
    // without a check.
    if (frame.svg.empty())
    {
        out.Create(frame.width, frame.height);
        return ComposeLayers(frame, out, error);
    }
    std::string svgText;
    if (!sources.ReadText(frame.svg, svgText, error))
        return false;
    // Template variables: everything in scope, then the picture's and the frame's own vars.
    Bindings bindings = frame.bindings.With("width", frame.width).With("height", frame.height);
    for (const Json* vars : {frame.pictureVars, frame.vars})
    {
        if (!vars)
            continue;
        if (!vars->is_object())
        {
            error = "'vars' must be an object";
            return false;
        }
        for (auto it = vars->begin(); it != vars->end(); ++it)
        {
            Json value;
            // Each value is resolved in the scope it was written in: frame vars see the frame's
            // bindings, picture vars those of the definition. The growing bindings are not used,
            // so a var cannot refer to one added earlier in this loop.
            if (!reader.Resolve(it.value(), vars == frame.vars ? frame.bindings : frame.pictureBindings,
                                value))
            {
                error = reader.Error();
                return false;
            }
            bindings = bindings.With(it.key(), value);
        }
    }
    TextTemplate svgTemplate("{{", "}}");
    // Included files come from the same sources as the SVG itself. The lambda holds this, and the
    // template does not outlive the call.
    svgTemplate.SetIncludeReader([this](const std::string& name, std::string& text, std::string& failure)
                                 { return sources.ReadText(name, text, failure); });
    std::string filled;
    if (!svgTemplate.Fill(svgText, bindings, filled, error))
    {
        error = frame.svg + ": " + error;
        return false;
    }
    SvgRasterizer rasterizer;
    if (!rasterizer.Render(filled, sources.HostPath(frame.svg), frame.width, frame.height, out, error))
    {
        error = frame.svg + " (frame " + frame.name + "): " + error;
        return false;
    }
    return !frame.layers || ComposeLayers(frame, out, error);
}

// Expects a fresh out: frames and frameOrder are only added to, so leftover names would be
// reported as duplicates. A failure can leave out partly filled.
bool PictureBuilder::Build(const ScopedNode& definition, BuiltPicture& out, std::string& error)
{
    auto failed = [&]()
    {
        error = reader.Error();
        return false;
    };
    if (!reader.Text(definition, "file", out.gamePath, true))
        return failed();
    // The game path serves as the id unless the definition gives one.
    out.id = out.gamePath;
    if (!reader.Text(definition, "id", out.id, false))
        return failed();
    std::string keyText = "#000000";
    if (!reader.Text(definition, "key", keyText, false) || !reader.Flag(definition, "keyed", out.keyed))
        return failed();
    if (!ParseColor(keyText, out.key))
    {
        error = out.id + ": bad key colour " + keyText;
        return false;
    }

    // Frames: one picture, or a sheet of named frames in rows of 'columns'.
    std::string svg;
    if (!reader.Text(definition, "svg", svg, false))
        return failed();
    const Json* size = reader.Field(definition, "size");
    const Json* frameSize = reader.Field(definition, "frameSize");
    const Json* frameList = reader.Field(definition, "frames");
    const Json* pictureVars = reader.Field(definition, "vars");
    // Refuses sizes below 1, so the casts cannot yield an empty picture; 2.9 becomes 2. The
    // callers supply the error message.
    auto readSize = [&](const Json* value, int& w, int& h)
    {
        double a = 0, b = 0;
        if (!value || !value->is_array() || value->size() != 2 ||
            !reader.NumberOf((*value)[0], definition.bindings, a) ||
            !reader.NumberOf((*value)[1], definition.bindings, b) || a < 1 || b < 1)
            return false;
        w = static_cast<int>(a);
        h = static_cast<int>(b);
        return true;
    };
    std::vector<FrameSpec> specs;
    int columns = 0;
    if (frameList)
    {
        out.sheet = true;
        int fw = 0, fh = 0;
        if (!readSize(frameSize, fw, fh))
        {
            error = out.id + ": a sheet needs 'frameSize': [w, h]";
            return false;
        }
        std::vector<ScopedNode> frames;
        if (!reader.Expand(*frameList, definition.bindings, frames))
            return failed();
        for (const ScopedNode& f : frames)
        {
            FrameSpec spec;
            spec.width = fw;
            spec.height = fh;
            // The picture's svg is the default, which a frame's own "svg" replaces further down.
            // Frames can thus share one template and differ only in their vars.
            spec.svg = svg;
            spec.bindings = f.bindings;
            spec.pictureVars = pictureVars;
            spec.pictureBindings = definition.bindings;
            // These are borrowed Json pointers; what they point to must stay alive until Render
            // has used them.
            spec.vars = reader.Field(f, "vars");
            spec.layers = reader.Field(f, "layers");
            if (!reader.Text(f, "name", spec.name, true) || !reader.Text(f, "svg", spec.svg, false))
                return failed();
            if (spec.svg.empty() && !spec.layers)
            {
                error = out.id + ": frame " + spec.name + " has no svg";
                return false;
            }
            specs.push_back(spec);
        }
        // Without 'columns' the whole sheet is a single row.
        double c = static_cast<double>(specs.size());
        if (!reader.Number(definition, "columns", c, false))
            return failed();
        // At least 1, because the grid arithmetic below divides by it.
        columns = std::max(1, static_cast<int>(c));
    }
    else
    {
        FrameSpec spec;
        if (!readSize(size, spec.width, spec.height))
        {
            error = out.id + ": a picture needs 'size': [w, h] (or 'frames' and 'frameSize')";
            return false;
        }
        spec.name = "";
        spec.svg = svg;
        spec.bindings = definition.bindings;
        spec.pictureVars = pictureVars;
        spec.pictureBindings = definition.bindings;
        spec.layers = reader.Field(definition, "layers");
        if (svg.empty() && !spec.layers)
        {
            error = out.id + ": no svg and no layers";
            return false;
        }
        specs.push_back(spec);
        columns = 1;
    }
    if (specs.empty())
    {
        error = out.id + ": no frames";
        return false;
    }

    // Sheet frames all take their size from 'frameSize', so the first one speaks for the rest.
    const int fw = specs[0].width, fh = specs[0].height;
    // Rounds up so that a partly filled last row counts: 7 frames in 3 columns need (7 + 2) / 3 =
    // 3 rows.
    const int rows = (static_cast<int>(specs.size()) + columns - 1) / columns;
    // Fewer frames than columns narrow the sheet: 2 frames with 8 columns make it 2 frames wide.
    const int sheetColumns = std::min(columns, static_cast<int>(specs.size()));
    out.pixels.Create(fw * sheetColumns, fh * rows);
    for (size_t i = 0; i < specs.size(); ++i)
    {
        Picture frame;
        if (!Render(specs[i], frame, error))
            return false;
        // Fills row by row. With 3 columns of 32 x 16 frames, index 4 goes to (32, 16) and its
        // inclusive rectangle is 32, 16, 63, 31.
        int x = static_cast<int>(i) % columns * fw;
        int y = static_cast<int>(i) / columns * fh;
        out.pixels.Paste(frame, x, y);
        if (out.frames.count(specs[i].name))
        {
            error = out.id + ": two frames named " + specs[i].name;
            return false;
        }
        out.frames[specs[i].name] = {x, y, x + fw - 1, y + fh - 1};
        out.frameOrder.push_back(specs[i].name);
    }
    // Has to be copied before Encode, which rewrites pixels in place. Later layers need the
    // original colours and alpha.
    out.source = out.pixels;
    return Encode(definition, out, error);
}

// Reads the output options, rewrites the pixels to suit the format, then encodes, optionally packs
// and writes them. JPEG with alpha gets a second file for the alpha.
bool PictureBuilder::Encode(const ScopedNode& definition, BuiltPicture& picture, std::string& error)
{
    auto failed = [&]()
    {
        error = reader.Error();
        return false;
    };
    const std::string ext = Extension(picture.gamePath);
    // The default only; the definition's "alpha" flag can override it.
    bool alpha = ext == "tga" && !picture.keyed;
    bool packed = false;
    bool dither = false;
    double quality = 90;
    std::string matteText;
    if (!reader.Flag(definition, "alpha", alpha) || !reader.Flag(definition, "packed", packed) ||
        !reader.Flag(definition, "dither", dither) || !reader.Number(definition, "quality", quality, false) ||
        !reader.Text(definition, "matte", matteText, false))
        return failed();
    if (alpha && ext != "tga" && ext != "jpg")
    {
        error = picture.id + ": only TGA and JPEG (with its _A companion) carry alpha";
        return false;
    }
    // Without 'matte', soft edges are blended towards the key colour.
    uint32_t matte = picture.key;
    if (!matteText.empty() && !ParseColor(matteText, matte))
    {
        error = picture.id + ": bad matte colour " + matteText;
        return false;
    }
    // Flattening needs a stated intent, so transparency that the settings do not account for is an
    // error. A matte colour, even one equal to the key, counts as intent.
    if (!alpha && !picture.keyed && matteText.empty() && picture.pixels.HasTranslucency())
    {
        error = picture.id + ": has transparent pixels but neither alpha, keyed nor a matte colour";
        return false;
    }

    Picture& p = picture.pixels;
    // Stays empty except for JPEG with alpha; its width serves as the test for that case from here
    // on.
    Picture alphaPicture;
    if (alpha && ext == "jpg")
        alphaPicture.Create(p.Width(), p.Height());
    for (int y = 0; y < p.Height(); ++y)
        for (int x = 0; x < p.Width(); ++x)
        {
            uint8_t* px = p.Pixel(x, y);
            const int a = px[3];
            // Must run before the pixel's alpha is set to 255 below. The factor repeats the value
            // in all three channels: 0x80 becomes 0x808080.
            if (alphaPicture.Width())
                alphaPicture.SetPixel(x, y, static_cast<uint32_t>(a) * 0x010101u, 255);
            if (alpha && ext == "tga")
            {
                // Clear pixels become plain black and skip dithering and the key check. Other TGA
                // alpha pixels keep their alpha and go on.
                if (a == 0)
                {
                    px[0] = px[1] = px[2] = 0;
                    continue;
                }
            }
            else
            {
                // Nearly invisible edge pixels become the key; the rest are laid onto the matte colour,
                // which should be what they will be drawn over.
                if (picture.keyed && a < 16)
                {
                    // This pixel is meant to equal the key, so it must skip AvoidKey, which would
                    // move it off that colour.
                    p.SetPixel(x, y, picture.key, 255);
                    continue;
                }
                // With an alpha companion the colour stays straight (the game blends it); clear pixels
                // take the matte so the JPEG has no hard edge to ring around.
                const int weight = alpha ? (a == 0 ? 0 : 255) : a;
                for (int c = 0; c < 3; ++c)
                {
                    int m = (matte >> (16 - 8 * c)) & 0xFF;
                    // Rounded blend: colour 200 at weight 128 over matte 100 is (25600 + 12700 +
                    // 127) / 255 = 150. Weight 255 returns the colour unchanged and weight 0 the
                    // matte.
                    px[c] = static_cast<uint8_t>((px[c] * weight + m * (255 - weight) + 127) / 255);
                }
                // The alpha is now part of the colour or saved in alphaPicture, so the pixel
                // becomes opaque.
                px[3] = 255;
            }
            if (dither)
            {
                // The mask repeats the 4 x 4 pattern across the picture. It starts at the sheet's
                // corner, not at each frame's.
                int t = kBayer[y & 3][x & 3];
                px[0] = DitherChannel(px[0], 5, t);
                px[1] = DitherChannel(px[1], 6, t);
                px[2] = DitherChannel(px[2], 5, t);
            }
            // Has to follow dithering, which can itself move a colour onto the key's RGB565 value.
            AvoidKey(px, picture.key);
        }
    picture.hasAlpha = alpha;

    std::vector<uint8_t> bytes;
    bool encoded = false;
    if (ext == "tga")
        encoded = TgaWriter(alpha, true).Encode(p, bytes);
    else if (ext == "bmp")
        encoded = BmpWriter().Encode(p, bytes);
    else if (ext == "gif")
        encoded = GifWriter().Encode(p, bytes, error);
    else if (ext == "jpg" || ext == "jpeg")
        encoded = JpegWriter(static_cast<int>(quality)).Encode(p, bytes);
    else
    {
        error = picture.id + ": unknown picture format '" + ext + "'";
        return false;
    }
    if (!encoded)
    {
        error = picture.id + ": cannot encode" + (error.empty() ? "" : ": " + error);
        return false;
    }
    if (packed)
    {
        // Pack clears its output before it reads the input's size for the header, so the two must
        // be separate vectors.
        std::vector<uint8_t> plain = std::move(bytes);
        if (!PackedFileWriter().Pack(plain, bytes))
        {
            error = picture.id + ": cannot pack";
            return false;
        }
    }
    if (!game.Write(picture.gamePath, bytes, error))
        return false;
    if (alphaPicture.Width())
    {
        // The game looks for base_A.JPG first, then base_A.GIF: a lossless GIF keeps the edges exact.
        std::string base = picture.gamePath.substr(0, picture.gamePath.find_last_of('.'));
        std::vector<uint8_t> companion;
        // The companion replaces the extension: "ui/logo.jpg" gets "ui/logo_A.GIF". The main file
        // has already been written at this point.
        if (!GifWriter().Encode(alphaPicture, companion, error) ||
            !game.Write(base + "_A.GIF", companion, error))
        {
            error = picture.id + ": alpha companion: " + error;
            return false;
        }
        // Keep the alpha in the preview copy.
        for (int y = 0; y < p.Height(); ++y)
            for (int x = 0; x < p.Width(); ++x)
                p.Pixel(x, y)[3] = alphaPicture.Pixel(x, y)[0];
    }
    return true;
}
