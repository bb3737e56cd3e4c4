/*
 * Records the calls a game receives and then passes them to Game, so a test can compare one list
 * of strings with the expected order. The scenes it registers write to the same journal, which
 * puts game and scene entries in one sequence. sceneNames and failSharedData are read when the
 * matching call comes, so they have to be set before it.
 */
#pragma once

#include "app/Game.h"
#include "app/SharedData.h"
#include "graphics/DrawDevice.h"

#include "JournalScene.h"

#include <string>
#include <vector>

// A game of journal scenes that also writes every call it gets from the entry into the journal.
class JournalGame : public Game
{
public:
    // The journal is held by reference and must outlive the game.
    explicit JournalGame(std::vector<std::string>& journal) : journal(journal) {}
    // Runs before Game's own destructor, so this entry precedes whatever that one causes.
    ~JournalGame() override { journal.push_back("game deleted"); }

    int CreateSharedData() override
    {
        journal.push_back("CreateSharedData");
        // Returns before a draw device is made or the base class is called.
        if (failSharedData)
            return 0;
        DrawDevice::Create();
        return Game::CreateSharedData();
    }
    int CreateDisplay(Platform& window, int ignored) override
    {
        journal.push_back("CreateDisplay");
        return Game::CreateDisplay(window, ignored);
    }
    int ReleaseDisplay(int ignored) override
    {
        journal.push_back("ReleaseDisplay");
        return Game::ReleaseDisplay(ignored);
    }
    int RegisterScenes(int) override
    {
        journal.push_back("RegisterScenes");
        for (const std::string& name : sceneNames)
        {
            // The shared data gets the same pointer; the vector here serves SceneAt and deletes
            // nothing.
            auto* scene = new JournalScene(name.c_str(), journal);
            scenes.push_back(scene);
            sharedData->AddScene(scene);
        }
        // The first name becomes the start scene; an empty list selects nothing.
        if (!sceneNames.empty())
            sharedData->SwitchTo(sceneNames.front().c_str());
        return 1;
    }
    int Start(int ignored) override
    {
        journal.push_back("Start");
        return Game::Start(ignored);
    }
    int Update(float step, int paused, int ignored) override
    {
        // Writes the step as it came in, before Game caps it for the scenes, and with six
        // decimals: 0.3 becomes "Update 0.300000".
        journal.push_back("Update " + std::to_string(step));
        return Game::Update(step, paused, ignored);
    }
    int Render(int ignored) override
    {
        journal.push_back("Render");
        return Game::Render(ignored);
    }
    int KeyDown(int vk, int a, int b) override
    {
        journal.push_back("KeyDown " + std::to_string(vk));
        return Game::KeyDown(vk, a, b);
    }
    int KeyUp(int vk, int a, int b) override
    {
        journal.push_back("KeyUp " + std::to_string(vk));
        return Game::KeyUp(vk, a, b);
    }
    int CharTyped(int code, int a, int b) override
    {
        journal.push_back("CharTyped " + std::to_string(code));
        return Game::CharTyped(code, a, b);
    }
    int MouseMove(uintptr_t flags, const Point& p, int a) override
    {
        Mouse("MouseMove", flags, p);
        return Game::MouseMove(flags, p, a);
    }
    int LButtonDown(uintptr_t flags, const Point& p, int a) override
    {
        Mouse("LButtonDown", flags, p);
        return Game::LButtonDown(flags, p, a);
    }
    int LButtonUp(uintptr_t flags, const Point& p, int a) override
    {
        Mouse("LButtonUp", flags, p);
        return Game::LButtonUp(flags, p, a);
    }
    int RButtonDown(uintptr_t flags, const Point& p, int a) override
    {
        Mouse("RButtonDown", flags, p);
        return Game::RButtonDown(flags, p, a);
    }
    int RButtonUp(uintptr_t flags, const Point& p, int a) override
    {
        Mouse("RButtonUp", flags, p);
        return Game::RButtonUp(flags, p, a);
    }

    // index follows sceneNames and is not checked, so RegisterScenes must have run.
    JournalScene* SceneAt(int index) const { return scenes[index]; }

    // Registered in this order; the first is selected.
    std::vector<std::string> sceneNames{"SCENE_LOAD"};
    // Makes CreateSharedData return 0, to play a failed start-up.
    bool failSharedData = false;
    std::vector<std::string>& journal;

private:
    // One format for the mouse calls: name, flags in decimal, then x,y, as in "LButtonDown 1
    // 320,150".
    void Mouse(const char* name, uintptr_t flags, const Point& p)
    {
        journal.push_back(std::string(name) + " " + std::to_string(flags) + " " + std::to_string(p.x) + "," +
                          std::to_string(p.y));
    }

    std::vector<JournalScene*> scenes;
};
