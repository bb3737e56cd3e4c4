#pragma once

// Checks of the built game data against what the game's code looks up in it. Each layer keeps its own table
// of lookups beside its tests; these are the shared pieces: what a lookup needs, and the checks.
#include "assets/Sprite.h"
#include "assets/SpriteCollection.h"
#include "graphics/DrawDevice.h"
#include "platform/GameFiles.h"
#include "platform/MessageBox.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

enum class Need
{
    Exists,   // the anim is there (it may draw nothing)
    Picture,  // the anim shows a picture from time 0
    Position, // the anim gives a layout point from time 0
    Item,     // the whole item is drawn: some anim shows a picture at time 0
};

struct Lookup
{
    const char* item; // null: the sprite's first item, which is what a control draws of its frame
    int first;        // anim indices first..last
    int last;
    Need need;
};

// The first item of a frame sprite (a button's look, a background, a dialog) shows a picture.
constexpr Lookup DRAWN = {nullptr, 0, 0, Need::Item};

// The same lookups in each of these sprites; no lookups at all asks only that the sprite is there.
struct SpriteLookups
{
    std::vector<const char*> sprites;
    std::vector<Lookup> lookups;
};

// The anims `first`..`last` of `item` (or the whole item) meet the need; `where` names it in failures.
void ExpectItem(const SpriteItem* item, const Lookup& lookup, const std::string& where);
void ExpectSprite(const Sprite* sprite, const std::vector<Lookup>& lookups, const std::string& where);
// Every sprite of every group is in the collection and meets its lookups.
void ExpectSprites(const SpriteCollection& collection, const std::vector<SpriteLookups>& groups,
                   const std::string& where);
// The item's anims `first`..`last` are one-shot animations that end (or the whole item ends, for -1).
void ExpectEnds(const SpriteItem* item, int first, int last, const std::string& where);

// Reads the game folder of the build; every message box the game would show is kept in `boxes`.
class DataContractTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        previousRoot = GameFiles::Root();
        previousUserFolder = GameFiles::UserFolder();
        GameFiles::SetRoot(TANDOVAL_GAME_DIR);
        DrawDevice::Create();
        MessageBox::SetRecorder([this](const std::string& text, const std::string&)
                                { boxes.push_back(text); });
    }
    // Tests never want a real box that waits, so the boxes stay silent afterwards.
    void TearDown() override
    {
        MessageBox::SetRecorder([](const std::string&, const std::string&) {});
        GameFiles::SetRoot(previousRoot, previousUserFolder);
    }

    std::string FirstBox() const { return boxes.empty() ? "" : boxes[0]; }

    std::vector<std::string> boxes;

private:
    std::string previousRoot;
    std::string previousUserFolder;
};
