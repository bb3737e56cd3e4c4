/*
 * Carries each creation step, frame and input message over to the shared data, which holds the
 * display, the input state and the scenes. CreateSharedData has to succeed first, because the
 * display, frame and input methods use the pointer unchecked. Input handlers only record what
 * happened; the next Update lets the scenes poll it, then clears it.
 */
#include "app/Game.h"

#include "app/Scene.h"
#include "app/SharedData.h"
#include "core/FileReadStream.h"
#include "platform/Platform.h"

#include <new>

Game::Game()
{
    FileReadStream flag("Double.dsw", FileReadStream::DEFAULT_BUFFER_SIZE);
    doubleSize = flag.IsOpen() ? 1 : 0;
}

// Defined here, where SharedData is a complete type, as the unique_ptr needs for deleting it.
Game::~Game() = default;

int Game::CheckData(std::string&)
{
    return 1;
}

int Game::CreateSharedData()
{
    // A derived game may already have put its own SharedData subclass here; it is kept.
    if (!sharedData)
        sharedData.reset(new (std::nothrow) SharedData());
    if (!sharedData)
        return 0;
    sharedData->SetObserver(sceneObserver);
    return 1;
}

int Game::CreateDisplay(Platform& window, int)
{
    sharedData->display.Create(window.ClientWidth(), window.ClientHeight(), doubleSize);
    sharedData->SetWindow(&window, doubleSize);
    return 1;
}

int Game::ReleaseDisplay(int)
{
    sharedData->display.Release();
    sharedData->SetWindow(nullptr, 0);
    return 1;
}

int Game::Start(int)
{
    return 1;
}

int Game::Update(float step, int paused, int)
{
    if (step > FRAME_STEP_LIMIT)
        step = FRAME_STEP_LIMIT;
    // EndOfFrame must come after the scenes' update, or they would never see this frame's clicks
    // and typed text.
    const int result = sharedData->Update(step, paused);
    sharedData->input.EndOfFrame();
    return result;
}

int Game::Render(int)
{
    return sharedData->Render() ? 1 : 0;
}

int Game::KeyUp(int vk, int, int)
{
    sharedData->input.KeyUp(vk);
    return 1;
}

int Game::KeyDown(int vk, int, int)
{
    sharedData->input.KeyDown(vk);
    return 1;
}

int Game::CharTyped(int code, int, int)
{
    sharedData->input.QueueTyped(code);
    return 1;
}

int Game::MouseMove(uintptr_t, const Point& point, int)
{
    // The event lasts until the end of the frame, while pointer keeps the position afterwards.
    sharedData->input.mouseMoved = {1, point};
    sharedData->input.pointer = point;
    return 1;
}

int Game::LButtonDown(uintptr_t, const Point& point, int)
{
    sharedData->input.leftDown = {1, point};
    sharedData->input.pointer = point;
    return 1;
}

int Game::LButtonUp(uintptr_t, const Point& point, int)
{
    sharedData->input.leftUp = {1, point};
    sharedData->input.pointer = point;
    return 1;
}

int Game::RButtonDown(uintptr_t, const Point& point, int)
{
    sharedData->input.rightDown = {1, point};
    sharedData->input.pointer = point;
    return 1;
}

int Game::RButtonUp(uintptr_t, const Point& point, int)
{
    sharedData->input.rightUp = {1, point};
    sharedData->input.pointer = point;
    return 1;
}

void Game::ExitScene()
{
    if (!sharedData || !sharedData->Current())
        return;
    sharedData->Current()->nextKey = "EXIT";
    // A scene change takes effect inside an update, so one short unpaused step is run here.
    sharedData->Update(0.01f, 0);
    sharedData->input.EndOfFrame();
}
