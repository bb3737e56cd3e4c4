/*
 * Flattens a layout tree into one byte stream. Both public methods clear the buffer, write a
 * header and hand the sprites to SpriteRecord, which calls AnimRecord for the anims. Lists are
 * preceded by their count and optional entries by a 0 or 1 word. The order of the calls is the
 * file format, so moving one changes what a reader finds at each position.
 */
#include "LayoutWriter.h"

#include "ByteOutput.h"

#include <cstring>
#include <string>

namespace
{
// The length goes first and no terminator follows: "abc" is the number 3 and then three bytes.
void PutString(std::vector<uint8_t>& out, const std::string& text)
{
    PutU32(out, static_cast<uint32_t>(text.size()));
    PutBytes(out, text.data(), text.size());
}

// Copies the bit pattern, so the value is stored exactly; 1.0f goes out as 0x3F800000.
void PutFloat(std::vector<uint8_t>& out, float value)
{
    uint32_t bits = 0;
    std::memcpy(&bits, &value, 4);
    PutU32(out, bits);
}

void PutTimes(std::vector<uint8_t>& out, const std::vector<float>& times)
{
    PutU32(out, static_cast<uint32_t>(times.size()));
    for (float t : times)
        PutFloat(out, t);
}

void PutHeader(std::vector<uint8_t>& out, const char* header)
{
    PutString(out, header);
    PutU32(out, 1);
}
} // namespace

void LayoutWriter::WriteSprite(const LayoutSprite& sprite, std::vector<uint8_t>& out) const
{
    out.clear();
    PutHeader(out, "VORTANE_SPRITE");
    SpriteRecord(sprite, out);
}

void LayoutWriter::WriteCollection(const LayoutCollection& collection, std::vector<uint8_t>& out) const
{
    out.clear();
    PutHeader(out, "VORTANE_SPRITECOLLECTION");
    PutU32(out, static_cast<uint32_t>(collection.sprites.size()));
    for (const auto& sprite : collection.sprites)
    {
        // An empty slot is written as a lone 0, which keeps the index of the sprites after it.
        PutU32(out, sprite ? 1 : 0);
        if (sprite)
            SpriteRecord(*sprite, out);
    }
}

void LayoutWriter::SpriteRecord(const LayoutSprite& sprite, std::vector<uint8_t>& out) const
{
    PutString(out, sprite.name);
    PutU32(out, static_cast<uint32_t>(sprite.items.size()));
    for (const LayoutItem& item : sprite.items)
    {
        PutString(out, item.name);
        PutU32(out, static_cast<uint32_t>(item.anims.size()));
        for (const auto& anim : item.anims)
        {
            PutU32(out, anim ? 1 : 0);
            if (anim)
                AnimRecord(*anim, out);
        }
    }
}

void LayoutWriter::AnimRecord(const LayoutAnim& anim, std::vector<uint8_t>& out) const
{
    PutString(out, anim.name);
    PutU32(out, static_cast<uint32_t>(anim.pictures.size()));
    for (const auto& picture : anim.pictures)
    {
        PutU32(out, picture ? 1 : 0);
        if (!picture)
            continue;
        PutString(out, picture->path);
        PutU32(out, picture->key);
        PutU32(out, picture->useKey ? 1 : 0);
        PutU32(out, picture->hasRect ? 1 : 0);
        // The four edges exist only when the flag before them is 1, so picture records differ in
        // length.
        if (picture->hasRect)
        {
            // The cast keeps the bits of a negative edge: -1 is stored as 0xFFFFFFFF.
            PutU32(out, static_cast<uint32_t>(picture->left));
            PutU32(out, static_cast<uint32_t>(picture->top));
            PutU32(out, static_cast<uint32_t>(picture->right));
            PutU32(out, static_cast<uint32_t>(picture->bottom));
        }
    }
    // Times carry their own count and include those of empty pictures, whose record is just the 0
    // flag.
    PutTimes(out, anim.pictureTimes);
    PutU32(out, static_cast<uint32_t>(anim.positions.size()));
    for (const auto& position : anim.positions)
    {
        PutU32(out, position ? 1 : 0);
        if (position)
        {
            PutFloat(out, position->x);
            PutFloat(out, position->y);
        }
    }
    PutTimes(out, anim.positionTimes);
    PutU32(out, static_cast<uint32_t>(anim.alphas.size()));
    for (const auto& alpha : anim.alphas)
    {
        PutU32(out, alpha ? 1 : 0);
        if (alpha)
            PutFloat(out, *alpha);
    }
    PutTimes(out, anim.alphaTimes);
    // The bools convert to 0 or 1 and take a whole word each.
    PutU32(out, anim.loopPictures);
    PutU32(out, anim.loopPositions);
    PutU32(out, anim.interpolatePositions);
    PutU32(out, anim.loopAlphas);
    PutU32(out, anim.interpolateAlphas);
}
