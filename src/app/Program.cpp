/*
 * Carries the game from start-up to exit: Run calls Start, repeats RunPass until it reports Ended,
 * then calls Shutdown. A pass either hands one message to WindowProc or, when none was retrieved,
 * updates and draws a frame. The two share the running and active flags: messages set them, and
 * the pass reads them to choose how it fetches messages and whether the game moves. The last
 * message stays in msg, where both the quit test and the exit code look for it.
 */
#include "app/Program.h"

#include "app/Game.h"
#include "core/Log.h"
#include "core/Random.h"
#include "graphics/DrawDevice.h"
#include "platform/GameFiles.h"
#include "platform/MessageBox.h"
#include "platform/Platform.h"
#include "sound/SoundSystem.h"

#include <string>

namespace
{
// The tick counts milliseconds; steps are in seconds.
constexpr float TICK_TO_SECONDS = 0.001f;

Point GamePoint(intptr_t lParam, int doubleSize)
{
    // The low 16 bits hold x and the high 16 bits y, in window pixels. A double-size window halves
    // both: 0x00C80140 is (320, 200) and becomes (160, 100).
    const uint32_t bits = static_cast<uint32_t>(lParam);
    const int shift = doubleSize ? 1 : 0;
    return Point(static_cast<int32_t>((bits & 0xFFFF) >> shift), static_cast<int32_t>((bits >> 16) >> shift));
}
} // namespace

Program::Program(Platform& platform) : platform(platform) {}

Program::~Program() = default;

int Program::Run(const GameFactory& createGame)
{
    if (!Start(createGame))
        return exitCode;
    while (RunPass() != Ended)
        platform.PaceFrame();
    return Shutdown();
}

int Program::Start(const GameFactory& createGame)
{
    // The screen keeps its mode: the platform scales the 640 x 480 frame instead.
    if (!platform.ClaimSingleInstance(GameFiles::Root()))
        return 0;
    // Made only after the instance claim, so a second copy builds nothing and leaves with exitCode
    // still 0.
    game = createGame();
    if (!game)
        return Fail();
    // Broken data ends the game here, with one message, before any window opens.
    std::string problem;
    if (!game->CheckData(problem))
    {
        MessageBox::ShowError(problem.c_str(), WindowTitle);
        return Fail();
    }
    if (!platform.CreateMainWindow(WindowTitle, game->DoubleSize()))
        return Fail();
    if (soundEnabled)
        soundStarted = StartSound() != 0;
    Random::Seed(platform.Tick());
    if (!game->CreateSharedData())
    {
        WriteLog("Failed to create share data");
        return Fail();
    }
    game->CreateDisplay(platform, 0);
    game->RegisterScenes(0);
    game->Start(0);
    // A zero step lets the game update once before its window shows, with no time passing.
    game->Update(0.0f, 0, 0);
    platform.ShowMainWindow();
    platform.SetCursorVisible(0);
    return 1;
}

Program::Pass Program::RunPass()
{
    // running starts at 0 and drops to 0 when the window is minimised; the pass then waits for a
    // message instead of spinning. A quit is recognised below from msg itself, whichever call
    // fetched it and whatever that call returned.
    const int retrieved = running ? platform.PeekMessage(msg) : platform.GetMessage(msg);
    if (retrieved)
    {
        WindowProc(msg);
    }
    else
    {
        // The clock starts at the first idle pass, so the time spent loading in Start does not
        // reach the first step.
        if (!tickTaken)
        {
            lastTick = platform.Tick();
            tickTaken = true;
        }
        const uint32_t now = platform.Tick();
        if (running && active)
        {
            // The unsigned difference survives the tick counter wrapping: from 0xFFFFFFF0 to 0x10
            // is 32 ms, a step of 0.032.
            const float step = static_cast<float>(now - lastTick) * TICK_TO_SECONDS;
            if (!game->Update(step, 0, 0) || !game->Render(0))
                return Ended;
        }
        // Time spent inactive or minimised is never passed on.
        lastTick = now;
    }
    if (msg.message == WM_QUIT)
        return Ended;
    return retrieved ? Dispatched : Idle;
}

int Program::Fail()
{
    ReleaseAll();
    exitCode = 1;
    return 0;
}

void Program::ReleaseAll()
{
    // The game goes first, while the sound and the drawing device it may still use exist. Clearing
    // soundStarted below lets this run twice without stopping the sound twice.
    game.reset();
    if (soundStarted)
        StopSound();
    soundStarted = false;
    DrawDevice::Release();
}

int Program::Shutdown()
{
    // Leaving the scene and releasing the display need a live game, so both come before
    // ReleaseAll; after a failed Start there is none.
    if (game)
    {
        game->ExitScene();
        game->ReleaseDisplay(0);
    }
    ReleaseAll();
    platform.SetCursorVisible(1);
    // Only a quit request carries an exit code; a scene that ends the game ends it successfully.
    return msg.message == WM_QUIT ? static_cast<int>(msg.wParam) : 0;
}

intptr_t Program::WindowProc(const Message& message)
{
    // Before Start has made the game, and after ReleaseAll has dropped it, messages are ignored.
    if (!game)
        return 0;
    const Point point = GamePoint(message.lParam, game->DoubleSize());
    switch (message.message)
    {
    case WM_DESTROY:
        platform.PostQuitMessage(0);
        break;
    case WM_SIZE:
        running = message.wParam == SIZE_MINIMIZED || message.wParam == SIZE_MAXHIDE ? 0 : 1;
        break;
    case WM_ACTIVATE:
        // The activation state is in the low word; the high word tells whether the window is
        // minimised and must not count as active.
        active = (message.wParam & 0xFFFF) != WA_INACTIVE ? 1 : 0;
        break;
    case WM_ACTIVATEAPP:
        active = static_cast<int32_t>(message.wParam);
        break;
    case WM_PAINT:
        game->Render(0);
        break;
    case WM_KEYDOWN:
        game->KeyDown(static_cast<int>(message.wParam), 0, 0);
        break;
    case WM_KEYUP:
        game->KeyUp(static_cast<int>(message.wParam), 0, 0);
        break;
    case WM_CHAR:
        game->CharTyped(static_cast<int>(message.wParam), 0, 0);
        break;
    case WM_COMMAND:
        if ((message.wParam & 0xFFFF) == IDCANCEL)
        {
            platform.PostQuitMessage(0);
            return 1;
        }
        break;
    case WM_MOUSEMOVE:
        game->MouseMove(message.wParam, point, 0);
        break;
    case WM_LBUTTONDOWN:
        game->LButtonDown(message.wParam, point, 0);
        break;
    case WM_LBUTTONUP:
        game->LButtonUp(message.wParam, point, 0);
        break;
    case WM_RBUTTONDOWN:
        game->RButtonDown(message.wParam, point, 0);
        break;
    case WM_RBUTTONUP:
        game->RButtonUp(message.wParam, point, 0);
        break;
    default:
        break;
    }
    // Nothing here needs the desktop's default handling: closing, system keys and the rest are the
    // platform's.
    return 0;
}
