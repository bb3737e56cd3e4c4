/*
 * Turns a sprite, collection or font file into one line of JSON. The extension picks the loader,
 * and the Append functions then walk the loaded object from the top down, adding to one string. An
 * Append function writes its own piece, and the caller puts the commas between pieces. The text is
 * written out only once it is complete, so a refused file leaves nothing on out and a message on
 * err.
 */
#include "dump/DumpSprites.h"

#include "assets/Font.h"
#include "assets/Sprite.h"
#include "assets/SpriteCollection.h"

#include <charconv>
#include <cstring>
#include <string>
#include <strings.h>

namespace
{

enum class Format
{
    None,
    Sprite,
    Collection,
    Font,
};

// The last dot decides, so "a.spr.gan" is a collection, and a name without a dot has no format.
Format FormatOf(const char* path)
{
    const char* dot = std::strrchr(path, '.');
    if (dot == nullptr)
        return Format::None;
    if (strcasecmp(dot, ".spr") == 0)
        return Format::Sprite;
    if (strcasecmp(dot, ".gan") == 0)
        return Format::Collection;
    if (strcasecmp(dot, ".vfn") == 0)
        return Format::Font;
    return Format::None;
}

// Text is single-byte; each byte goes out as the Latin-1 character of that value, so every byte survives.
void AppendText(std::string& out, const String& text)
{
    out += '"';
    for (int32_t i = 0; i < text.Length(); ++i)
    {
        // Plain char may be signed. Without the cast, bytes from 0x80 up could turn negative and
        // be taken for control characters below.
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '"' || c == '\\')
        {
            out += '\\';
            out += static_cast<char>(c);
        }
        else if (c < 0x20)
        {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", c);
            out += escape;
        }
        else if (c < 0x80)
        {
            out += static_cast<char>(c);
        }
        else
        {
            // Values from 0x80 to 0xFF take two UTF-8 bytes: 0xE9 becomes 0xC3 0xA9.
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    out += '"';
}

void AppendInt(std::string& out, int32_t value)
{
    out += std::to_string(value);
}

// The shortest text that reads back as the same float.
void AppendFloat(std::string& out, float value)
{
    char digits[32];
    // to_chars adds no terminating zero, so the end comes from result.ptr. It also ignores the
    // locale, which keeps the decimal point a dot as JSON requires.
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    out.append(digits, result.ptr);
}

// The key is not escaped, so it must be plain text without quotes or backslashes.
void AppendKey(std::string& out, const char* key)
{
    out += '"';
    out += key;
    out += "\":";
}

// [entry, entry, ...], each entry written by appendEntry(index).
template <typename AppendEntry> void AppendList(std::string& out, int32_t count, AppendEntry appendEntry)
{
    out += '[';
    // appendEntry must write exactly one JSON value per call, null for a gap, or the commas no
    // longer match. A count of zero gives [].
    for (int32_t i = 0; i < count; ++i)
    {
        if (i > 0)
            out += ',';
        appendEntry(i);
    }
    out += ']';
}

void AppendTimes(std::string& out, const Array<float>& times)
{
    AppendList(out, times.Count(), [&](int32_t i) { AppendFloat(out, times[i]); });
}

void AppendPicture(std::string& out, const SpritePicture& picture)
{
    out += '{';
    AppendKey(out, "path");
    AppendText(out, picture.Name());
    char key[32];
    // This piece brings the commas on both sides of it. The mask keeps the low 24 bits, so the key
    // is always six hex digits and the text fits the buffer.
    std::snprintf(key, sizeof key, ",\"key\":\"%06X\",", picture.Key().value & 0xFFFFFF);
    out += key;
    AppendKey(out, "useKey");
    AppendInt(out, picture.UseKey());
    out += ',';
    AppendKey(out, "rect");
    // A picture without a rectangle is written as null, which keeps it apart from one whose edges
    // are all zero.
    if (const Rect* rect = picture.GetRect())
    {
        const int32_t edges[] = {rect->left, rect->top, rect->right, rect->bottom};
        AppendList(out, 4, [&](int32_t i) { AppendInt(out, edges[i]); });
    }
    else
    {
        out += "null";
    }
    out += '}';
}

// Writes pictures, positions and alphas, each followed by its list of times. A missing entry goes
// out as null instead of being dropped, so that later entries keep their index. Every list is
// written with its own count, so a reader of the JSON should not assume that values and times are
// equally long.
void AppendAnim(std::string& out, const SpriteAnim& anim)
{
    out += '{';
    AppendKey(out, "name");
    AppendText(out, anim.Name());
    out += ',';
    AppendKey(out, "pictures");
    AppendList(out, anim.PictureCount(),
               [&](int32_t i)
               {
                   if (const SpritePicture* picture = anim.GetPicture(i))
                       AppendPicture(out, *picture);
                   else
                       out += "null";
               });
    out += ',';
    AppendKey(out, "pictureTimes");
    AppendTimes(out, anim.PictureTimes());
    out += ',';
    AppendKey(out, "positions");
    AppendList(out, anim.Positions().Count(),
               [&](int32_t i)
               {
                   if (const auto& position = anim.Positions()[i])
                   {
                       out += '[';
                       AppendFloat(out, position->x);
                       out += ',';
                       AppendFloat(out, position->y);
                       out += ']';
                   }
                   else
                   {
                       out += "null";
                   }
               });
    out += ',';
    AppendKey(out, "positionTimes");
    AppendTimes(out, anim.PositionTimes());
    out += ',';
    AppendKey(out, "alphas");
    AppendList(out, anim.Alphas().Count(),
               [&](int32_t i)
               {
                   // This tests whether an alpha is present, not its value, so an alpha of 0 is
                   // still written as 0.
                   if (const auto& alpha = anim.Alphas()[i])
                       AppendFloat(out, *alpha);
                   else
                       out += "null";
               });
    out += ',';
    AppendKey(out, "alphaTimes");
    AppendTimes(out, anim.AlphaTimes());
    // The flags go out as numbers, not as JSON true or false, and in the order of this table.
    const std::pair<const char*, int> flags[] = {
        {"loopPictures", anim.LoopPictures()},
        {"loopPositions", anim.LoopPositions()},
        {"interpolatePositions", anim.InterpolatePositions()},
        {"loopAlphas", anim.LoopAlphas()},
        {"interpolateAlphas", anim.InterpolateAlphas()},
    };
    for (const auto& [key, value] : flags)
    {
        out += ',';
        AppendKey(out, key);
        AppendInt(out, value);
    }
    out += '}';
}

// The name and items of a sprite, without the braces around them.
void AppendSpriteFields(std::string& out, const Sprite& sprite)
{
    // The braces are left to the caller because a lone sprite puts its type in the same object
    // ahead of these fields, while a collection wraps each sprite in an object without one.
    AppendKey(out, "name");
    AppendText(out, sprite.Name());
    out += ',';
    AppendKey(out, "items");
    AppendList(out, sprite.Count(),
               [&](int32_t i)
               {
                   out += '{';
                   AppendKey(out, "name");
                   AppendText(out, sprite.ItemName(i));
                   out += ',';
                   AppendKey(out, "anims");
                   const SpriteItem& item = *sprite.GetItem(i);
                   AppendList(out, item.Count(),
                              [&](int32_t k)
                              {
                                  if (const SpriteAnim* anim = item.GetAnim(k))
                                      AppendAnim(out, *anim);
                                  else
                                      out += "null";
                              });
                   out += '}';
               });
}

void AppendFont(std::string& out, const Font& font)
{
    out += "{\"type\":\"font\",";
    AppendKey(out, "name");
    AppendText(out, font.Name());
    const std::pair<const char*, int32_t> numbers[] = {{"markShiftX", font.MarkShiftX()},
                                                       {"markShiftY", font.MarkShiftY()},
                                                       {"lineHeight", font.LineHeight()}};
    for (const auto& [key, value] : numbers)
    {
        out += ',';
        AppendKey(out, key);
        AppendInt(out, value);
    }
    out += ',';
    AppendKey(out, "picture");
    const Surface& picture = font.GetPicture();
    // A picture with no area is written as null and not as a size of zero.
    if (picture.Width() > 0 && picture.Height() > 0)
    {
        out += '[';
        AppendInt(out, picture.Width());
        out += ',';
        AppendInt(out, picture.Height());
        out += ']';
    }
    else
    {
        out += "null";
    }
    out += ',';
    AppendKey(out, "glyphs");
    out += '{';
    // A flag is needed for the commas because codes without a glyph are skipped: if 32 is the
    // first code with a width, no comma may stand before it.
    bool first = true;
    for (int code = 0; code < 256; ++code)
    {
        if (font.GlyphWidth(code) <= 0)
            continue;
        if (!first)
            out += ',';
        first = false;
        // JSON object keys must be strings, so the character code is quoted.
        out += '"' + std::to_string(code) + "\":";
        // The order here is x, y, width, height, unlike a sprite picture's rect, which is left,
        // top, right, bottom.
        const int32_t rect[] = {font.GlyphX(code), font.GlyphY(code), font.GlyphWidth(code),
                                font.GlyphHeight(code)};
        AppendList(out, 4, [&](int32_t i) { AppendInt(out, rect[i]); });
    }
    // Closes the glyphs object and then the font object opened at the top.
    out += "}}";
}

// Returns the exit code for failure, so callers can return its result directly. The message is
// passed as an argument and not as the format, so a percent sign in a path prints as it is.
int Refuse(std::FILE* err, const String& message)
{
    std::fprintf(err, "%s\n", message.CStr());
    return 1;
}

} // namespace

bool IsSpriteFormat(const char* path)
{
    return FormatOf(path) != Format::None;
}

int DumpSpriteFormat(const char* gamePath, std::FILE* out, std::FILE* err)
{
    std::string json;
    switch (FormatOf(gamePath))
    {
    case Format::Sprite:
    {
        // No picture cache is set here, in contrast to the contact sheet, as the dump needs only
        // what the file says about its pictures.
        Sprite sprite;
        if (!sprite.LoadFromFile(gamePath))
            return Refuse(err, sprite.LastError());
        json = "{\"type\":\"sprite\",";
        AppendSpriteFields(json, sprite);
        json += '}';
        break;
    }
    case Format::Collection:
    {
        SpriteCollection collection;
        if (!collection.LoadFromFile(gamePath))
            return Refuse(err, collection.LastError());
        json = "{\"type\":\"collection\",\"sprites\":";
        AppendList(json, collection.Count(),
                   [&](int32_t i)
                   {
                       // An empty slot becomes null, so a sprite's place in the list equals its
                       // index in the collection.
                       if (const Sprite* sprite = collection.GetSprite(i))
                       {
                           json += '{';
                           AppendSpriteFields(json, *sprite);
                           json += '}';
                       }
                       else
                       {
                           json += "null";
                       }
                   });
        json += '}';
        break;
    }
    case Format::Font:
    {
        Font font;
        // LoadMetrics can fail without leaving a message, so a text naming the file is put
        // together for that case.
        if (!font.LoadMetrics(gamePath))
            return Refuse(err, font.LastError().Length() > 0
                                   ? font.LastError()
                                   : String("Can't open file in Font::LoadMetrics:") + gamePath);
        AppendFont(json, font);
        break;
    }
    // Reached only by a caller that did not ask IsSpriteFormat first.
    case Format::None:
        return Refuse(err, String("Not a sprite, collection or font file: ") + gamePath);
    }
    json += '\n';
    std::fwrite(json.data(), 1, json.size(), out);
    return 0;
}
