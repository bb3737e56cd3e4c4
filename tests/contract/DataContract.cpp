/*
 * Checks that sprites looked up by name exist and hold what each lookup needs, reporting failures
 * through googletest. The checks nest from groups of sprites to a sprite, its items and their
 * anims, and the levels extend `where` so that a failure names its place. A failed ASSERT leaves
 * only the function it stands in, so a missing piece ends its own check while the callers carry on
 * with the rest.
 */
#include "contract/DataContract.h"

#include "assets/SpriteAnim.h"
#include "assets/SpriteItem.h"
#include "assets/SpritePicture.h"
#include "core/Vector2.h"
#include "graphics/Surface.h"

namespace
{
std::string Where(const std::string& item, int anim)
{
    return item + "/" + std::to_string(anim);
}

// Need::Exists is met by the null check alone. Need::Picture asks for more than a picture: a
// surface, a width above zero and a position at time 0 too.
void ExpectAnim(const SpriteAnim* anim, Need need, const std::string& where)
{
    ASSERT_NE(anim, nullptr) << where;
    Vector2 at;
    if (need == Need::Position)
    {
        EXPECT_EQ(anim->PositionAt(0.0f, at), 1) << where << " gives no point";
    }
    if (need == Need::Picture)
    {
        const SpritePicture* picture = anim->PictureAt(0.0f);
        ASSERT_NE(picture, nullptr) << where << " shows no picture";
        ASSERT_NE(picture->GetSurface(), nullptr) << where;
        EXPECT_GT(picture->Width(), 0) << where;
        EXPECT_EQ(anim->PositionAt(0.0f, at), 1) << where;
    }
}
} // namespace

void ExpectItem(const SpriteItem* item, const Lookup& lookup, const std::string& where)
{
    ASSERT_NE(item, nullptr) << where << " is missing";
    if (lookup.need == Need::Item)
    {
        // One anim with a picture is enough, and null anims are passed over, so gaps in the item
        // are allowed.
        bool drawn = false;
        for (int i = 0; i < item->Count(); ++i)
            if (item->GetAnim(i) && item->GetAnim(i)->PictureAt(0.0f))
                drawn = true;
        EXPECT_TRUE(drawn) << where << " draws nothing";
        return;
    }
    // Both ends are included; a `first` above `last` checks nothing beyond the item's presence.
    for (int index = lookup.first; index <= lookup.last; ++index)
        ExpectAnim(item->GetAnim(index), lookup.need, Where(where, index));
}

void ExpectSprite(const Sprite* sprite, const std::vector<Lookup>& lookups, const std::string& where)
{
    ASSERT_NE(sprite, nullptr) << where << " is missing";
    for (const Lookup& lookup : lookups)
    {
        const SpriteItem* item = lookup.item ? sprite->Find(lookup.item) : sprite->GetItem(0);
        ExpectItem(item, lookup, where + "/" + (lookup.item ? lookup.item : "(first item)"));
    }
}

void ExpectSprites(const SpriteCollection& collection, const std::vector<SpriteLookups>& groups,
                   const std::string& where)
{
    for (const SpriteLookups& group : groups)
        for (const char* name : group.sprites)
            ExpectSprite(collection.FindSprite(name), group.lookups, where + ": " + name);
}

void ExpectEnds(const SpriteItem* item, int first, int last, const std::string& where)
{
    ASSERT_NE(item, nullptr) << where << " is missing";
    // Any negative `first` selects the check of the whole item, and `last` is then ignored.
    if (first < 0)
    {
        EXPECT_GT(item->Duration(), 0.0f) << where << " never ends";
        return;
    }
    for (int index = first; index <= last; ++index)
    {
        ASSERT_NE(item->GetAnim(index), nullptr) << Where(where, index);
        EXPECT_GT(item->GetAnim(index)->Duration(), 0.0f) << Where(where, index) << " never ends";
    }
}
