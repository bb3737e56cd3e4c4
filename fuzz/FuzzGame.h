#pragma once

#include "FuzzCheck.h"

#include "app/GameSharedData.h"
#include "app/Scene.h"
#include "assets/Sprite.h"
#include "assets/SpriteCollection.h"
#include "game/TandovalGame.h"
#include "platform/GameFiles.h"
#include "platform/HeadlessPlatform.h"
#include "platform/MessageBox.h"
#include "support/TempDir.h"

#include <cstring>
#include <initializer_list>
#include <memory>
#include <vector>

// The whole game, made once per process as the program entry makes it, on a headless window: its shared
// data, display and scenes. The game's data comes from the working directory (the game folder); the player's
// files lie in a user folder beside it, which every read looks at first. A target writes a file there, then
// has the scene that reads it enter and play a few frames, each one drawn.
class GameStage
{
public:
    static constexpr float STEP = 1.0f / 30.0f;

    // layouts: the collections (.gan) and sprites (.spr) the visited scenes load, kept loaded here so that
    // their pictures stay in the cache and each entry only reads the layout again.
    explicit GameStage(std::initializer_list<const char*> layouts)
    {
        MessageBox::SetRecorder([](const std::string&, const std::string&) {});
        GameFiles::SetRoot(".", user.Path());
        window.CreateMainWindow("Tandoval", 0);
        FUZZ_CHECK(game.CreateSharedData());
        game.CreateDisplay(window, 0);
        game.RegisterScenes(0);
        game.Start(0);
        for (const char* path : layouts)
            kept.push_back(Keep(path));
    }

    GameSharedData& Shared() const { return *static_cast<GameSharedData*>(game.GetSharedData()); }

    // A font the visited scenes show, held here in the font cache so that no entry reads it again.
    void KeepFont(const char* metrics, const char* picture)
    {
        FUZZ_CHECK(Shared().fontCache.Acquire(metrics, picture)->GetPicture().Width() > 0);
    }
    void KeepFont(const char* metrics, const char* picture, Color color)
    {
        FUZZ_CHECK(Shared().fontCache.Acquire(metrics, picture, color)->GetPicture().Width() > 0);
    }

    // The scene under key enters (the current one leaves first, even when it is that scene) and plays frames
    // frames, each drawn; the scene may have gone on to another by then.
    void Visit(const char* key, int frames)
    {
        Scene* current = Shared().Current();
        FUZZ_CHECK(current != nullptr);
        current->nextKey = key;
        for (int frame = 0; frame < frames; ++frame)
        {
            FUZZ_CHECK(game.Update(STEP, 0, 0));
            FUZZ_CHECK(game.Render(0));
            window.AdvanceClock(static_cast<uint32_t>(STEP * 1000.0f));
        }
    }

    TempDir user;

private:
    std::unique_ptr<SpriteObj> Keep(const char* path)
    {
        const size_t length = std::strlen(path);
        if (length > 4 && std::strcmp(path + length - 4, ".spr") == 0)
            return Loaded<Sprite>(path);
        return Loaded<SpriteCollection>(path);
    }

    template <typename Layout> std::unique_ptr<SpriteObj> Loaded(const char* path)
    {
        auto layout = std::make_unique<Layout>();
        layout->SetCache(&Shared().pictureCache);
        // Run anywhere but in the game folder, the target would test nothing.
        FUZZ_CHECK(layout->LoadFromFile(path) && layout->Count() > 0);
        return layout;
    }

    HeadlessPlatform window;
    TandovalGame game;
    std::vector<std::unique_ptr<SpriteObj>> kept;
};
