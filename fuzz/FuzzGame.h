#pragma once

#include "FuzzCheck.h"
#include "FuzzClicks.h"

#include "app/GameSharedData.h"
#include "app/Scene.h"
#include "assets/LayoutRef.h"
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
    // The menus fade in for 0.45 s before they show their controls and take clicks.
    static constexpr int FADE_IN_FRAMES = 15;

    // layouts: the collections (.gan) and sprites (.spr) the visited scenes load, held here in the game's
    // layout caches, and with them their pictures, so that no entry reads them again.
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
            Keep(path);
    }
    ~GameStage()
    {
        for (const Font* font : fonts)
            Shared().fontCache.Release(font);
    }

    GameSharedData& Shared() const { return *static_cast<GameSharedData*>(game.GetSharedData()); }

    // A font the visited scenes show, held here in the font cache so that no entry reads it again.
    void KeepFont(const char* metrics, const char* picture)
    {
        Keep(Shared().fontCache.Acquire(metrics, picture));
    }
    void KeepFont(const char* metrics, const char* picture, Color color)
    {
        Keep(Shared().fontCache.Acquire(metrics, picture, color));
    }

    // The scene under key enters (the current one leaves first, even when it is that scene) and plays frames
    // frames, the last drawn of them drawn (all when drawn is not given); the scene may have gone on to
    // another by then.
    void Visit(const char* key, int frames, int drawn = -1)
    {
        Scene* current = Shared().Current();
        FUZZ_CHECK(current != nullptr);
        current->nextKey = key;
        const int firstDrawn = drawn < 0 ? 0 : frames - drawn;
        for (int frame = 0; frame < frames; ++frame)
        {
            FUZZ_CHECK(game.Update(STEP, 0, 0));
            if (frame >= firstDrawn)
                FUZZ_CHECK(game.Render(0));
            window.AdvanceClock(static_cast<uint32_t>(STEP * 1000.0f));
        }
    }

    // A click on the centre of the control with the given id, if the current scene offers it now: the button
    // goes down in one frame and up in the next, neither drawn. 0 when there is no such control.
    int Click(int32_t id)
    {
        Point centre;
        if (!FindCentre(
                *Shared().Current(), [id](const ClickTarget& target) { return target.id == id; }, centre))
            return 0;
        InputState& input = Shared().input;
        Press(input, centre);
        FUZZ_CHECK(game.Update(STEP, 0, 0));
        Release(input);
        FUZZ_CHECK(game.Update(STEP, 0, 0));
        return 1;
    }

    TempDir user;

private:
    void Keep(const char* path)
    {
        const size_t length = std::strlen(path);
        if (length > 4 && std::strcmp(path + length - 4, ".spr") == 0)
            Keep(sprites, Shared().spriteCache, path);
        else
            Keep(collections, Shared().collectionCache, path);
    }

    template <typename Layout>
    static void Keep(std::vector<std::unique_ptr<LayoutRef<Layout>>>& held, LayoutCache<Layout>& cache,
                     const char* path)
    {
        auto layout = std::make_unique<LayoutRef<Layout>>();
        layout->Acquire(cache, path);
        // Run anywhere but in the game folder, the target would test nothing.
        FUZZ_CHECK((*layout)->Count() > 0);
        held.push_back(std::move(layout));
    }

    void Keep(const Font* font)
    {
        FUZZ_CHECK(font->GetPicture().Width() > 0);
        fonts.push_back(font);
    }

    HeadlessPlatform window;
    TandovalGame game;
    // After the game, so that they go back to its caches before it goes.
    std::vector<std::unique_ptr<LayoutRef<SpriteCollection>>> collections;
    std::vector<std::unique_ptr<LayoutRef<Sprite>>> sprites;
    std::vector<const Font*> fonts;
};
