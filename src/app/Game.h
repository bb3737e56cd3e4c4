#pragma once

#include "core/Point.h"

#include <cstdint>
#include <memory>
#include <string>

class Platform;
class SceneObserver;
class SharedData;

// Every step longer than this reaches the scenes as this: a stall never makes the game jump ahead.
constexpr float FRAME_STEP_LIMIT = 0.05f;

// The one object the program entry talks to: creation steps, the frame's update and render, and the
// keyboard and mouse. The engine's part is here; the game derives its own shared data and scene table.
class Game
{
public:
    // Looks for "Double.dsw" in the game folder: its presence alone selects the double-size window.
    Game();
    virtual ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // Before the window opens: 1 when the game's data is whole; else 0, and the message for the player.
    virtual int CheckData(std::string& message);
    // 0 when the shared data cannot be made. The game's own version ends by calling this one.
    virtual int CreateSharedData();
    // The display's back buffer follows the window's client area (halved in double size).
    virtual int CreateDisplay(Platform& window, int);
    virtual int ReleaseDisplay(int);
    virtual int RegisterScenes(int) = 0;
    virtual int Start(int);
    // 0 ends the program.
    virtual int Update(float step, int paused, int);
    virtual int Render(int);
    virtual int KeyUp(int vk, int, int);
    virtual int KeyDown(int vk, int, int);
    // A character of typed text (a Windows-874 byte or a control code), as the desktop's text input gives it.
    virtual int CharTyped(int code, int, int);
    virtual int MouseMove(uintptr_t flags, const Point& point, int);
    virtual int LButtonDown(uintptr_t flags, const Point& point, int);
    virtual int LButtonUp(uintptr_t flags, const Point& point, int);
    virtual int RButtonDown(uintptr_t flags, const Point& point, int);
    virtual int RButtonUp(uintptr_t flags, const Point& point, int);

    // Tells the current scene to leave; afterwards no scene is current. Does nothing a second time.
    void ExitScene();

    int DoubleSize() const { return doubleSize; }
    SharedData* GetSharedData() const { return sharedData.get(); }
    // A scripted run watches every scene entry; the observer joins the shared data when it is made.
    void SetSceneObserver(SceneObserver* observer) { sceneObserver = observer; }

protected:
    std::unique_ptr<SharedData> sharedData;
    int32_t doubleSize = 0;

private:
    SceneObserver* sceneObserver = nullptr;
};
