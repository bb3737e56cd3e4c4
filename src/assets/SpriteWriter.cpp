/*
 * Serializes a sprite from the top down: name and items, each item's anims, each anim's pictures
 * and timelines. Lists begin with their count, and entries that may be empty carry a 0 or 1 flag.
 * No field names or record sizes are stored, so the order of the writes is the format, and a
 * change here needs the same change in the matching reader.
 */
#include "assets/SpriteWriter.h"

#include "assets/RecordWriter.h"
#include "assets/Sprite.h"
#include "core/FileWriteStream.h"

#include <cstring>

namespace
{

void WriteTimes(RecordWriter& writer, const Array<float>& times)
{
    writer.WriteInt(times.Count());
    for (int32_t i = 0; i < times.Count(); ++i)
        writer.WriteFloat(times[i]);
}

} // namespace

int SpriteWriter::WriteFile(const Sprite& sprite, const String& path)
{
    FileWriteStream stream;
    if (!stream.Open(path.CStr(), 0x100000, 0))
        return 0;
    RecordWriter writer(stream);
    WriteHeader(writer, "VORTANE_SPRITE");
    WriteSprite(writer, sprite);
    // Closed before the writer is asked, so a failed write still closes the file and either
    // failure gives 0.
    return stream.Close() && writer.IsGood();
}

void SpriteWriter::WriteHeader(RecordWriter& writer, const char* headerText)
{
    // Counted without the terminating zero, which is not written either: "VORTANE_SPRITE" gives
    // 14, and LoadFromFile compares this number before the text.
    const int32_t length = static_cast<int32_t>(std::strlen(headerText));
    writer.WriteInt(length);
    writer.Write(headerText, length);
    writer.WriteInt(Sprite::VERSION);
}

void SpriteWriter::WriteSprite(RecordWriter& writer, const Sprite& sprite)
{
    writer.WriteString(sprite.Name());
    writer.WriteInt(sprite.Count());
    for (int32_t i = 0; i < sprite.Count(); ++i)
    {
        writer.WriteString(sprite.ItemName(i));
        // Items have no presence flag, so GetItem must return one for each index below Count().
        WriteItem(writer, *sprite.GetItem(i));
    }
}

void SpriteWriter::WriteItem(RecordWriter& writer, const SpriteItem& item)
{
    writer.WriteInt(item.Count());
    for (int32_t i = 0; i < item.Count(); ++i)
    {
        const SpriteAnim* anim = item.GetAnim(i);
        writer.WriteInt(anim != nullptr);
        if (anim != nullptr)
            WriteAnim(writer, *anim);
    }
}

void SpriteWriter::WriteAnim(RecordWriter& writer, const SpriteAnim& anim)
{
    writer.WriteString(anim.Name());

    writer.WriteInt(anim.PictureCount());
    for (int32_t i = 0; i < anim.PictureCount(); ++i)
    {
        const SpritePicture* picture = anim.GetPicture(i);
        writer.WriteInt(picture != nullptr);
        if (picture != nullptr)
            WritePicture(writer, *picture);
    }
    // The times carry their own count, so it need not equal the number of pictures.
    WriteTimes(writer, anim.PictureTimes());

    const Array<std::optional<Vector2>>& positions = anim.Positions();
    writer.WriteInt(positions.Count());
    for (int32_t i = 0; i < positions.Count(); ++i)
    {
        // An unset position writes just the 0; no coordinates follow it.
        writer.WriteInt(positions[i].has_value());
        if (positions[i])
        {
            writer.WriteFloat(positions[i]->x);
            writer.WriteFloat(positions[i]->y);
        }
    }
    WriteTimes(writer, anim.PositionTimes());

    const Array<std::optional<float>>& alphas = anim.Alphas();
    writer.WriteInt(alphas.Count());
    for (int32_t i = 0; i < alphas.Count(); ++i)
    {
        writer.WriteInt(alphas[i].has_value());
        if (alphas[i])
            writer.WriteFloat(*alphas[i]);
    }
    WriteTimes(writer, anim.AlphaTimes());

    writer.WriteInt(anim.LoopPictures());
    writer.WriteInt(anim.LoopPositions());
    writer.WriteInt(anim.InterpolatePositions());
    writer.WriteInt(anim.LoopAlphas());
    writer.WriteInt(anim.InterpolateAlphas());
}

void SpriteWriter::WritePicture(RecordWriter& writer, const SpritePicture& picture)
{
    writer.WriteString(picture.Name());
    writer.WriteUInt(picture.Key().value);
    writer.WriteInt(picture.UseKey());
    const Rect* rect = picture.GetRect();
    // The reader takes the four edges only after a flag of exactly 1.
    writer.WriteInt(rect != nullptr);
    if (rect != nullptr)
    {
        writer.WriteInt(rect->left);
        writer.WriteInt(rect->top);
        writer.WriteInt(rect->right);
        writer.WriteInt(rect->bottom);
    }
}
