#include "game/GameDataCheck.h"

#include "assets/Font.h"
#include "assets/GlyphStripFont.h"
#include "assets/PictureCache.h"
#include "assets/Sprite.h"
#include "assets/SpriteAnim.h"
#include "assets/SpriteCollection.h"
#include "assets/SpriteItem.h"
#include "core/Constants.h"
#include "graphics/DrawDevice.h"
#include "graphics/Surface.h"
#include "platform/MessageBox.h"
#include "play/PuzzleLooks.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <list>
#include <memory>

namespace
{
enum class Kind
{
    Collection,       // a sprite collection with every picture it names
    SpriteFile,       // a sprite file with every picture it names
    Metrics,          // a font that carries its glyph picture
    MetricsOnPicture, // a font whose glyph picture is a file of its own
    Picture,
    GlyphStrip,
};

struct Need
{
    Kind kind;
    const char* path;
    const char* picture; // MetricsOnPicture only
};

// What each scene loads, scene by scene as the game meets them; the paths are spelt as the scenes spell them.
const Need NEEDS[] = {
    // The controls' toolkit and the game font, made with the shared data.
    {Kind::Collection, "UIK\\Data\\UIK.gan", nullptr},
    {Kind::MetricsOnPicture, "UIK\\Data\\Tahoma_16.vfn", "UIK\\Data\\Tahoma_16.gif"},
    {Kind::MetricsOnPicture, "UIK\\Data\\Tahoma_16.vfn", "UIK\\Data\\Tahoma_16W.gif"},
    {Kind::MetricsOnPicture, "UIK\\Data\\Tahoma_16.vfn", "UIK\\Data\\Tahoma_16B.gif"},
    {Kind::MetricsOnPicture, "UIK\\Data\\Tahoma_16.vfn", "UIK\\Data\\Tahoma_16Blue.gif"},
    {Kind::Metrics, "Font2.vfn", nullptr},
    // Loading and title.
    {Kind::GlyphStrip, "DATA\\FONT.BMP", nullptr},
    {Kind::GlyphStrip, "DATA\\FONTBLACK.BMP", nullptr},
    {Kind::Picture, "DATA\\MainMenu\\TITLE.bmp", nullptr},
    {Kind::Picture, "DATA\\MainMenu\\loading_line.bmp", nullptr},
    {Kind::Collection, "Data\\puzzle.gan", nullptr},
    {Kind::SpriteFile, "data\\Title.spr", nullptr},
    // Main menu, profiles, options, high scores, credits, gallery and lessons.
    {Kind::Collection, "data\\mainmenu.gan", nullptr},
    {Kind::SpriteFile, "data\\CURSOR.spr", nullptr},
    {Kind::Collection, "data\\Continue.gan", nullptr},
    {Kind::Collection, "data\\SelectProfile.gan", nullptr},
    {Kind::Collection, "data\\SelectProfileList.gan", nullptr},
    {Kind::Collection, "data\\Option.gan", nullptr},
    {Kind::Collection, "data\\MouseCursor.gan", nullptr},
    {Kind::Collection, "data\\high.gan", nullptr},
    {Kind::MetricsOnPicture, "data\\Font\\FontCombo.vfn", "data\\Font\\FontCombo.gif"},
    {Kind::Collection, "data\\Credit.gan", nullptr},
    {Kind::Metrics, "Data\\Credits.vfn", nullptr},
    {Kind::Collection, "data\\gallery.gan", nullptr},
    {Kind::Collection, "data\\howtoplay.gan", nullptr},
};

const char* const PUZZLE_PATH = "Data\\puzzle.gan";

// One-shot animations of the puzzle sprites whose end play waits for; -1 asks that the whole item ends.
struct Ending
{
    int32_t look;
    int first;
    int last;
};
const Ending ENDINGS[] = {
    {LookEffect, 0, 16},     {LookCharacter, 1, 6},    {LookGameOver, 1, 1},
    {LookPauseMenu, -1, -1}, {LookResultMenu, -1, -1},
};

// The longest list the message shows before it says how many more there are.
constexpr size_t LISTED = 12;

// Everything play draws is there, and every animation it waits for ends.
bool HoldsEveryLook(const SpriteCollection& puzzle)
{
    PuzzleLooks looks;
    looks.Resolve(&puzzle);
    for (int32_t look = 0; look < PUZZLE_LOOK_COUNT; ++look)
        if (!looks.Get(look))
            return false;
    for (int32_t stage = 0; stage < PUZZLE_STAGES; ++stage)
        for (int32_t look = 0; look < BLOCK_LOOK_COUNT; ++look)
            if (!looks.Block(stage, look))
                return false;
    for (int32_t kind = 0; kind < 2; ++kind)
        for (int32_t angle = 0; angle < TRAIN_ANGLES; ++angle)
            if (!looks.Train(kind, angle))
                return false;
    for (const Ending& ending : ENDINGS)
    {
        if (ending.first < 0 && !(looks.Get(ending.look)->Duration() > 0.0f))
            return false;
        for (int index = ending.first; index >= 0 && index <= ending.last; ++index)
        {
            const SpriteAnim* anim = looks.Anim(ending.look, index);
            if (!anim || !(anim->Duration() > 0.0f))
                return false;
        }
    }
    return true;
}

class Checker
{
public:
    Checker() { sprites.emplace_back(); }

    void Check(const Need& need)
    {
        if (!Loads(need))
            Add(need.kind == Kind::MetricsOnPicture && fontOpened ? need.picture : need.path);
    }

    // The pictures that failed to load, once each, after everything that names them.
    std::vector<std::string> Broken()
    {
        for (const String& name : cache.FailedNames())
            Add(name.CStr());
        return broken;
    }

private:
    void Add(const std::string& path)
    {
        if (std::find(broken.begin(), broken.end(), path) == broken.end())
            broken.push_back(path);
    }

    bool Loads(const Need& need)
    {
        fontOpened = false;
        switch (need.kind)
        {
        case Kind::Collection:
            return LoadsCollection(need.path);
        case Kind::SpriteFile:
        {
            // Kept until the end, so that pictures shared with later files load once.
            auto sprite = std::make_unique<Sprite>();
            sprite->SetCache(&cache);
            const bool loaded = sprite->LoadFromFile(need.path) == 1 && sprite->Count() > 0;
            spriteFiles.push_back(std::move(sprite));
            return loaded;
        }
        case Kind::Metrics:
        {
            Font font;
            return font.LoadMetrics(need.path) == 1 && font.GetPicture().Width() > 0;
        }
        case Kind::MetricsOnPicture:
        {
            Font font;
            fontOpened = font.LoadMetrics(need.path) == 1;
            return fontOpened && font.LoadPicture(need.picture) == 1 && font.GetPicture().Width() > 0;
        }
        case Kind::Picture:
        {
            Surface picture;
            return picture.LoadFromFile(need.path) == 1 && picture.Width() > 0;
        }
        case Kind::GlyphStrip:
        {
            GlyphStripFont strip;
            return strip.Load(need.path, COLOR_BLACK) == 1 && strip.GetPicture().Width() > 0;
        }
        }
        return false;
    }

    bool LoadsCollection(const char* path)
    {
        SpriteCollection& collection = sprites.back();
        collection.SetCache(&cache);
        const bool loaded = collection.LoadFromFile(path) == 1 && collection.Count() > 0;
        const bool whole = loaded && (String(path) != PUZZLE_PATH || HoldsEveryLook(collection));
        sprites.emplace_back();
        return whole;
    }

    PictureCache cache;
    std::list<SpriteCollection> sprites;
    std::vector<std::unique_ptr<Sprite>> spriteFiles;
    std::vector<std::string> broken;
    bool fontOpened = false;
};

std::string AbsoluteFolder(const std::string& folder)
{
    char absolute[PATH_MAX];
    return realpath(folder.empty() ? "." : folder.c_str(), absolute) ? std::string(absolute) : folder;
}
} // namespace

std::vector<std::string> GameDataCheck::Run()
{
    DrawDevice::Create();
    // A missing picture would show its box once for every file; the one message at the end says it all.
    MessageBox::Recorder previous = MessageBox::SetRecorder([](const std::string&, const std::string&) {});
    std::vector<std::string> broken;
    {
        // The cache goes before the box comes back: its pictures may be released loudly too.
        Checker checker;
        for (const Need& need : NEEDS)
            checker.Check(need);
        broken = checker.Broken();
    }
    MessageBox::SetRecorder(std::move(previous));
    return broken;
}

std::string GameDataCheck::Message(const std::vector<std::string>& broken, const std::string& gameFolder,
                                   const std::string& userFolder)
{
    std::string text = "Tandoval cannot start: some of its data is missing or damaged.\n\n";
    for (size_t i = 0; i < broken.size() && i < LISTED; ++i)
        text += "    " + broken[i] + "\n";
    if (broken.size() > LISTED)
        text += "    and " + std::to_string(broken.size() - LISTED) + " more\n";
    text += "\nThe game looked for them in ";
    if (!userFolder.empty())
        text += AbsoluteFolder(userFolder) + " and then in ";
    text += AbsoluteFolder(gameFolder) + ".\nReinstalling the game brings them back.";
    return text;
}
