/*
 * Checks looking up sprites by name in a collection that holds mixed case, a repeated name and an
 * empty slot. Each query goes through both the index search and the pointer search, which must
 * agree.
 */
#include "assets/SpriteCollection.h"

#include <gtest/gtest.h>

namespace
{

std::unique_ptr<Sprite> Named(const char* name)
{
    auto sprite = std::make_unique<Sprite>();
    sprite->SetName(name);
    return sprite;
}

} // namespace

// Names are stored as the file has them; the query is upper-cased, the stored name is not.
TEST(SpriteCollection, IndexOfComparesTheUpperCaseQueryWithTheNameAsStored)
{
    SpriteCollection collection;
    collection.Add(Named("Menu"));
    // A null sprite keeps its slot, so the sprites after it start at index 2 and the search has to
    // step over index 1.
    collection.Add(nullptr);
    collection.Add(Named("MENU"));
    collection.Add(Named("MENU"));
    collection.Add(Named("button"));
    collection.Add(Named("FADE_IN"));

    struct Case
    {
        const char* query;
        int32_t index;
    };
    // "Menu" becomes MENU, so it misses the sprite stored as "Menu" at 0 and finds the first MENU
    // at 2, not the one at 3. "button" cannot be found in any spelling.
    const Case cases[] = {
        {"menu", 2},    {"Menu", 2},    {"MENU", 2}, {"button", -1},
        {"BUTTON", -1}, {"fade_in", 5}, {"", -1},    {"MEN", -1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.query);
        EXPECT_EQ(collection.IndexOf(c.query), c.index);
        // For a miss the index is -1, and GetSprite(-1) must then give null just as FindSprite
        // does.
        EXPECT_EQ(collection.FindSprite(c.query), collection.GetSprite(c.index));
    }
    EXPECT_EQ(collection.GetSprite(1), nullptr);
    EXPECT_EQ(std::string(collection.GetSprite(5)->Name().CStr()), "FADE_IN");
    EXPECT_EQ(collection.GetSprite(6), nullptr);
    EXPECT_EQ(collection.FindSprite("nothing"), nullptr);
}
