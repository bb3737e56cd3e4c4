/*
 * Turns sprite and item names into item pointers once, so that later reads are array lookups by
 * enum value. Resolve fills three tables (general looks, block pictures by stage, train pictures
 * by angle) from constant name tables whose order has to match the enums in the header. The
 * getters check their indices and give null for a picture that was not found, and Anim and
 * Position build on Get. AnimationDuration goes the other way, from names back to a table slot,
 * and so depends on the same order. Until Resolve has run, every slot is null.
 */
#include "play/PuzzleLooks.h"

#include "assets/SpriteCollection.h"

#include <cstring>

namespace
{
struct LookName
{
    const char* sprite;
    const char* item;
};

constexpr const char* MENU_PAUSE = "P_MENUPAUSE";
constexpr const char* MENU_SAVE = "P_MENUSAVE";
constexpr const char* BUTTON = "P_BUTTON";
constexpr const char* MENU_RESULT = "P_MENURESULT";

// Row n names the picture of PuzzleLook value n, so a new look needs its row at the same place as
// its enum value. A row too few still compiles but leaves null names at the end, which strcmp must
// not be given.
constexpr LookName LOOK_NAMES[PUZZLE_LOOK_COUNT] = {
    {ROCKET_SPRITE, "BACKGROUNDPOS"},
    {ROCKET_SPRITE, "EFFECTGROUND"},
    {ROCKET_SPRITE, "BLACKGROUND"},
    {ROCKET_SPRITE, "ITEM"},
    {ROCKET_SPRITE, "TIMEARROW"},
    {ROCKET_SPRITE, "TIMEGATE"},
    {ROCKET_SPRITE, "CURSOR"},
    {ROCKET_SPRITE, "BUTTONMENU"},
    {ROCKET_SPRITE, "POINTER64"},
    {ROCKET_SPRITE, "CHARACTER"},
    {ROCKET_SPRITE, "TALKBOX"},
    {ROCKET_SPRITE, "TALKBOXPOS"},
    {ROCKET_SPRITE, "EFFECT"},
    {ROCKET_SPRITE, "GAMEOVER"},
    {ROCKET_SPRITE, "NUMBERCOMBO"},
    {ROCKET_SPRITE, "NUMBERRESULT"},
    {ROCKET_SPRITE, "NUMBERSCORE"},
    {MENU_PAUSE, "PAUSEMENU"},
    {MENU_PAUSE, "PAUSEMENUPOS"},
    {MENU_PAUSE, "CONFIRMMENU"},
    {MENU_PAUSE, "CONFIRMMENUPOS"},
    {MENU_PAUSE, "BACKTOMAINMENU"},
    {MENU_PAUSE, "BACKTOGAME"},
    {MENU_SAVE, "SAVEGAMEMENU"},
    {MENU_SAVE, "SAVEGAMEMENUPOS"},
    {BUTTON, "YESBUTTON"},
    {BUTTON, "NOBUTTON"},
    {BUTTON, "OKBUTTON"},
    {MENU_RESULT, "MENU"},
    {MENU_RESULT, "POS"},
    {ROCKET_SPRITE, "FEVER"},
    {ROCKET_SPRITE, "TIMEWARN"},
};

constexpr const char* BLOCK_SPRITES[PUZZLE_STAGES] = {"P_BLOCK", "P_BLOCK2", "P_BLOCK3", "P_BLOCK4",
                                                      "P_BLOCK5"};
// In BlockLook order: the index found here by name also picks the slot in blocks.
constexpr const char* BLOCK_ITEMS[BLOCK_LOOK_COUNT] = {"BACKGROUND", "FRONTGROUND", "TWOWAY", "THREEWAY",
                                                       "FOURWAY",    "CURVEWAY",    "BLOCK",  "BLOCKALPHA"};

constexpr const char* TRAIN_SPRITES[2] = {"P_TRAINRAD", "P_BOGYRAD"};
// Multiples of 22.5 degrees with the fraction cut off: index 3 is 67.5, named "67", and index 15
// is 337.5, named "337".
constexpr const char* TRAIN_ANGLE_NAMES[TRAIN_ANGLES] = {
    "0", "22", "45", "67", "90", "112", "135", "157", "180", "202", "225", "247", "270", "292", "315", "337",
};

bool Same(const char* a, const char* b)
{
    return std::strcmp(a, b) == 0;
}

// Items by sprite and item name. The tables list a sprite's items one after another, so a sprite is looked
// up once for each run of its items rather than once for each item.
class ItemFinder
{
public:
    // Keeps only pointers to the collection and to the last sprite name, so both must outlive the
    // finder; the names passed in are constants.
    explicit ItemFinder(const SpriteCollection* collection) : sprites(collection) {}

    const SpriteItem* Find(const char* spriteName, const char* item)
    {
        // The null test covers the first call, before there is a name to compare. A sprite that
        // was not found is remembered too, so its other items give null without another search.
        if (!lastName || !Same(lastName, spriteName))
        {
            lastName = spriteName;
            sprite = sprites ? sprites->FindSprite(spriteName) : nullptr;
        }
        return sprite ? sprite->Find(item) : nullptr;
    }

private:
    const SpriteCollection* sprites;
    const char* lastName = nullptr;
    const Sprite* sprite = nullptr;
};
} // namespace

// The pointers stored here belong to the collection, which must stay alive and unchanged until the
// next Resolve. Every slot is written again, so nothing from an earlier collection remains.
void PuzzleLooks::Resolve(const SpriteCollection* sprites)
{
    ItemFinder items(sprites);
    // The 32 rows form six runs of one sprite, since the last two return to ROCKET_SPRITE, so this
    // loop makes six sprite lookups.
    for (int32_t look = 0; look < PUZZLE_LOOK_COUNT; ++look)
        looks[look] = items.Find(LOOK_NAMES[look].sprite, LOOK_NAMES[look].item);
    for (int32_t stage = 0; stage < PUZZLE_STAGES; ++stage)
        for (int32_t look = 0; look < BLOCK_LOOK_COUNT; ++look)
            blocks[stage][look] = items.Find(BLOCK_SPRITES[stage], BLOCK_ITEMS[look]);
    for (int32_t kind = 0; kind < 2; ++kind)
        for (int32_t angle = 0; angle < TRAIN_ANGLES; ++angle)
            trains[kind][angle] = items.Find(TRAIN_SPRITES[kind], TRAIN_ANGLE_NAMES[angle]);
}

const SpriteItem* PuzzleLooks::Get(int32_t look) const
{
    return look >= 0 && look < PUZZLE_LOOK_COUNT ? looks[look] : nullptr;
}

const SpriteItem* PuzzleLooks::Block(int32_t stage, int32_t look) const
{
    // The same fallback as in BlockSpriteName, so a stage of 5 gets both its picture and its
    // animation lengths from stage 0. A bad look has no such fallback and gives null.
    if (stage < 0 || stage >= PUZZLE_STAGES)
        stage = 0;
    return look >= 0 && look < BLOCK_LOOK_COUNT ? blocks[stage][look] : nullptr;
}

const SpriteItem* PuzzleLooks::Train(int32_t kind, int32_t angle) const
{
    if (kind < 0 || kind > 1 || angle < 0 || angle >= TRAIN_ANGLES)
        return nullptr;
    return trains[kind][angle];
}

const SpriteAnim* PuzzleLooks::Anim(int32_t look, int32_t index) const
{
    const SpriteItem* item = Get(look);
    return item ? item->GetAnim(index) : nullptr;
}

bool PuzzleLooks::Position(int32_t look, int32_t index, float time, Vector2& position) const
{
    const SpriteAnim* anim = Anim(look, index);
    return anim && anim->PositionAt(time, position);
}

const char* PuzzleLooks::BlockSpriteName(int32_t stage)
{
    return stage >= 0 && stage < PUZZLE_STAGES ? BLOCK_SPRITES[stage] : BLOCK_SPRITES[0];
}

const char* PuzzleLooks::TrainAngleName(int32_t index)
{
    return index >= 0 && index < TRAIN_ANGLES ? TRAIN_ANGLE_NAMES[index] : nullptr;
}

// Train pictures are in neither table searched here, so asking for one gives false.
bool PuzzleLooks::AnimationDuration(const char* sprite, const char* item, int32_t index, float& seconds) const
{
    // Compared by name without building strings: the rules ask every update, most often for the items of a
    // block sprite, so those few names are tried before the long table of the others.
    const SpriteItem* found = nullptr;
    // Once the sprite is known to be a block sprite, both loops end and the long table is skipped,
    // even if the item was not found. For "P_BLOCK3" that takes three sprite comparisons.
    bool blockSprite = false;
    for (int32_t stage = 0; stage < PUZZLE_STAGES && !blockSprite; ++stage)
    {
        blockSprite = Same(BLOCK_SPRITES[stage], sprite);
        for (int32_t look = 0; look < BLOCK_LOOK_COUNT && blockSprite && !found; ++look)
            if (Same(BLOCK_ITEMS[look], item))
                found = blocks[stage][look];
    }
    // The item name is compared first because many rows share a sprite name, so most rows drop out
    // after one comparison.
    for (int32_t look = 0; look < PUZZLE_LOOK_COUNT && !blockSprite && !found; ++look)
        if (Same(LOOK_NAMES[look].item, item) && Same(LOOK_NAMES[look].sprite, sprite))
            found = looks[look];
    const SpriteAnim* anim = found ? found->GetAnim(index) : nullptr;
    // On failure seconds keeps the caller's value.
    if (!anim)
        return false;
    seconds = anim->Duration();
    return true;
}
