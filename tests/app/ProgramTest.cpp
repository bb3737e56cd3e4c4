/*
 * Drives Program from start-up to shutdown on a headless platform and compares the journal of game
 * and scene calls with the expected order. Entry owns the folder, journal, platform and program; a
 * test starts it, injects messages or moves the clock, then runs passes until the queue is empty.
 * Time is moved by hand, which is why exact steps can be compared. Clearing the journal after
 * start-up leaves just what the tested step caused.
 */
#include "app/Program.h"
#include "app/SharedData.h"
#include "graphics/DrawDevice.h"
#include "platform/HeadlessPlatform.h"

#include "JournalGame.h"
#include "support/TempGameFolder.h"

#include <SDL2/SDL_mouse.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

namespace
{
// The entry on the headless platform with a journal game, in a game folder of its own.
class Entry
{
public:
    explicit Entry(bool doubleSize = false)
    {
        // The flag file has to be in the folder before Start makes the window.
        if (doubleSize)
            folder.WriteFile("Double.dsw", "");
    }

    // Start-up and the window's first messages, up to the first pass without one (the first loop frame).
    int Start()
    {
        const int started = program.Start(
            [this]
            {
                auto created = std::make_unique<JournalGame>(journal);
                // Taken before ownership moves to the program; after Shutdown it must not be used.
                game = created.get();
                // Set before the program calls RegisterScenes, which reads the names.
                created->sceneNames = sceneNames;
                return std::unique_ptr<Game>(std::move(created));
            });
        if (started)
            RunToIdle();
        return started;
    }

    // Loop passes until one finds no message (or the loop ends); the last pass's result.
    Program::Pass RunToIdle()
    {
        for (;;)
        {
            const Program::Pass pass = program.RunPass();
            // A dispatched WM_NULL means that a minimised window's wait came back empty; without
            // this check the loop would not end.
            if (pass != Program::Dispatched || program.LastMessage().message == WM_NULL)
                return pass;
        }
    }

    // The clock moves on and one more pass finds no message.
    Program::Pass Frame(uint32_t milliseconds)
    {
        platform.AdvanceClock(milliseconds);
        return RunToIdle();
    }

    TempGameFolder folder;
    std::vector<std::string> journal;
    std::vector<std::string> sceneNames{"SCENE_LOAD"};
    HeadlessPlatform platform;
    // Comes after the folder, journal and platform and so is destroyed before them; the game it
    // holds writes to the journal to the last.
    Program program{platform};
    JournalGame* game = nullptr;
};

std::string ReadLog(const TempGameFolder& folder)
{
    std::string text;
    // Joins the files in Log, so no file name is needed; the folder must exist, or the iterator
    // throws.
    for (const auto& entry : std::filesystem::directory_iterator(folder / "Log"))
    {
        std::ifstream in(entry.path());
        std::stringstream bytes;
        bytes << in.rdbuf();
        text += bytes.str();
    }
    return text;
}
} // namespace

TEST(Program, StartUpRunsInOrderThenTheWindowShowsAndTheFirstFrameHasStepZero)
{
    Entry entry;
    // A clock already at 1234 shows that the first step does not include the time before start-up.
    entry.platform.AdvanceClock(1234);
    ASSERT_EQ(entry.Start(), 1);
    // Two renders appear, one for the paint message and one for the loop frame, which matches the
    // two presented frames below.
    EXPECT_EQ(entry.journal,
              (std::vector<std::string>{"CreateSharedData", "CreateDisplay", "RegisterScenes", "Start",
                                        "Update 0.000000", "enter SCENE_LOAD", "update SCENE_LOAD 0.000000",
                                        // the window's paint message, then the first loop frame
                                        "Render", "render SCENE_LOAD", "after render SCENE_LOAD",
                                        "Update 0.000000", "update SCENE_LOAD 0.000000", "Render",
                                        "render SCENE_LOAD", "after render SCENE_LOAD"}));
    EXPECT_EQ(entry.program.IsRunning(), 1);
    EXPECT_EQ(entry.program.IsActive(), 1);
    EXPECT_EQ(entry.platform.IsCursorVisible(), 0);
    EXPECT_EQ(entry.platform.FramesPresented(), 2);

    entry.journal.clear();
    entry.Frame(20);
    // The game gets 0.3 from 300 ms, the scene the capped 0.05.
    entry.Frame(300);
    EXPECT_EQ(entry.journal,
              (std::vector<std::string>{"Update 0.020000", "update SCENE_LOAD 0.020000", "Render",
                                        "render SCENE_LOAD", "after render SCENE_LOAD", "Update 0.300000",
                                        "update SCENE_LOAD 0.050000", "Render", "render SCENE_LOAD",
                                        "after render SCENE_LOAD"}));
}

// Each message goes to the window procedure on its own; what the game is told, and what comes back.
TEST(Program, WindowProcedureTurnsMessagesIntoGameCalls)
{
    struct Case
    {
        Message msg;
        bool doubleSize;
        std::vector<std::string> calls;
        intptr_t result;
    };
    // Double size halves with whole-number division: 641,301 becomes 320,150, and 3 becomes 1. The
    // character 0xA1 is journalled in decimal as 161.
    const Case cases[] = {
        {{WM_KEYDOWN, 65, 0}, false, {"KeyDown 65"}, 0},
        {{WM_KEYUP, 27, 0}, false, {"KeyUp 27"}, 0},
        {{WM_CHAR, 0xA1, 0}, false, {"CharTyped 161"}, 0},
        {{WM_MOUSEMOVE, MK_LBUTTON, MakeLParam(641, 301)}, false, {"MouseMove 1 641,301"}, 0},
        {{WM_MOUSEMOVE, MK_LBUTTON, MakeLParam(641, 301)}, true, {"MouseMove 1 320,150"}, 0},
        {{WM_LBUTTONDOWN, MK_LBUTTON, MakeLParam(641, 301)}, true, {"LButtonDown 1 320,150"}, 0},
        {{WM_LBUTTONUP, 0, MakeLParam(1279, 959)}, true, {"LButtonUp 0 639,479"}, 0},
        {{WM_RBUTTONDOWN, MK_RBUTTON, MakeLParam(639, 479)}, false, {"RButtonDown 2 639,479"}, 0},
        {{WM_RBUTTONUP, 0, MakeLParam(2, 3)}, true, {"RButtonUp 0 1,1"}, 0},
        {{WM_PAINT, 0, 0}, false, {"Render", "render SCENE_LOAD", "after render SCENE_LOAD"}, 0},
        {{WM_SYSKEYDOWN, 13, 0}, false, {}, 0},
        {{WM_COMMAND, IDCANCEL, 0}, false, {}, 1},
        {{WM_COMMAND, 1, 0}, false, {}, 0},
        {{WM_DESTROY, 0, 0}, false, {}, 0},
    };
    for (const Case& c : cases)
    {
        // A new program per message, since a quit or a pressed key would carry over to the next
        // case.
        Entry entry(c.doubleSize);
        ASSERT_EQ(entry.Start(), 1);
        entry.journal.clear();
        EXPECT_EQ(entry.program.WindowProc(c.msg), c.result) << "message 0x" << std::hex << c.msg.message;
        EXPECT_EQ(entry.journal, c.calls) << "message 0x" << std::hex << c.msg.message;

        // Only the cancel command and the window's end ask the loop to stop.
        const bool quits =
            c.msg.message == WM_DESTROY || (c.msg.message == WM_COMMAND && c.msg.wParam == IDCANCEL);
        Message next;
        // The quit request is looked for in the platform's queue, and for the other messages it
        // must be absent.
        const int hasNext = entry.platform.PeekMessage(next);
        EXPECT_EQ(hasNext == 1 && next.message == WM_QUIT, quits)
            << "message 0x" << std::hex << c.msg.message;
    }
}

// The platform reports a double-size window's pointer in its 1280 x 960 client area; the game sees it
// halved once, and draws at 640 x 480.
TEST(Program, DoubleSizeHalvesThePointerOnceOnItsWayToTheInput)
{
    Entry entry(true);
    ASSERT_EQ(entry.Start(), 1);
    EXPECT_EQ(entry.platform.ClientWidth(), 1280);
    const Surface& back = entry.game->GetSharedData()->display.GetBackBuffer();
    EXPECT_EQ(back.Width(), 640);
    EXPECT_EQ(back.Height(), 480);

    // Injected in client pixels; were it halved twice, the journal would show 160,75.
    entry.platform.InjectMouseButton(SDL_BUTTON_LEFT, true, 641, 301);
    entry.journal.clear();
    entry.RunToIdle();
    ASSERT_FALSE(entry.journal.empty());
    EXPECT_EQ(entry.journal[0], "LButtonDown 1 320,150");
    EXPECT_EQ(entry.game->GetSharedData()->input.leftDown.point, Point(320, 150));
}

TEST(Program, AnInactiveWindowRunsNoFramesAndPassesNoneOfItsTimeOn)
{
    Entry entry;
    ASSERT_EQ(entry.Start(), 1);
    entry.platform.InjectMessage(Message{WM_ACTIVATEAPP, 0, 0});
    entry.journal.clear();
    // Five seconds pass in 50 steps of 100 ms without a call to the game.
    for (int i = 0; i < 50; ++i)
        entry.Frame(100);
    EXPECT_EQ(entry.program.IsActive(), 0);
    EXPECT_TRUE(entry.journal.empty());

    entry.platform.InjectMessage(Message{WM_ACTIVATE, WA_ACTIVE, 0});
    entry.Frame(10);
    ASSERT_FALSE(entry.journal.empty());
    // The first update after activation has a step of 10 ms, with none of the five seconds in it.
    EXPECT_EQ(entry.journal[0], "Update 0.010000");
}

TEST(Program, AMinimisedWindowWaitsForMessagesAndRunsNoFrames)
{
    Entry entry;
    ASSERT_EQ(entry.Start(), 1);
    entry.platform.InjectMessage(Message{WM_SIZE, SIZE_MINIMIZED, 0});
    entry.journal.clear();
    // Each pass ends on WM_NULL, so Frame comes back although no frame was run.
    for (int i = 0; i < 20; ++i)
        entry.Frame(1000);
    EXPECT_EQ(entry.program.IsRunning(), 0);
    EXPECT_TRUE(entry.journal.empty());
    EXPECT_EQ(entry.program.LastMessage().message, WM_NULL) << "the headless GetMessage comes back empty";

    entry.platform.InjectMessage(Message{WM_SIZE, SIZE_RESTORED, MakeLParam(640, 480)});
    entry.Frame(10);
    EXPECT_EQ(entry.program.IsRunning(), 1);
    // Entry 0 is the game's own update, so the scene's is at index 1.
    ASSERT_GE(entry.journal.size(), 2u);
    EXPECT_EQ(entry.journal[1], "update SCENE_LOAD 0.050000") << "a long wait reaches the scene capped";
}

TEST(Program, ASwitchToAnUnknownKeyEndsTheLoopAndShutsDownInOrder)
{
    Entry entry;
    ASSERT_EQ(entry.Start(), 1);
    // No scene has this key, so the switch finds nothing to go to. The request is made in this
    // update and acted on in the next one.
    entry.game->SceneAt(0)->nextOnUpdate = "EXIT";
    EXPECT_EQ(entry.Frame(10), Program::Idle) << "the scene that asks is still current this frame";
    // The last message before the end is a key press; its virtual key is no exit code.
    entry.platform.InjectMessage(Message{WM_KEYDOWN, 27, 0});
    entry.journal.clear();
    // The next update leaves the scene without updating it, and the loop ends.
    EXPECT_EQ(entry.Frame(10), Program::Ended);
    EXPECT_EQ(entry.program.Shutdown(), 0);
    EXPECT_EQ(entry.journal,
              (std::vector<std::string>{"KeyDown 27", "Update 0.010000", "leave SCENE_LOAD", "ReleaseDisplay",
                                        "game deleted", "delete SCENE_LOAD"}));
    EXPECT_EQ(entry.platform.IsCursorVisible(), 1);
    EXPECT_EQ(DrawDevice::Get(), nullptr);
    EXPECT_EQ(entry.program.GetGame(), nullptr);
}

TEST(Program, ClosingTheWindowEndsTheLoopAndTheSceneLeavesOnce)
{
    Entry entry;
    ASSERT_EQ(entry.Start(), 1);
    entry.platform.InjectMessage(Message{WM_DESTROY, 0, 0});
    entry.journal.clear();
    // WM_DESTROY makes the window procedure ask for the end; the WM_QUIT that follows is what
    // stops the loop, with no update in between.
    EXPECT_EQ(entry.RunToIdle(), Program::Ended);
    EXPECT_EQ(entry.program.LastMessage().message, WM_QUIT);
    EXPECT_EQ(entry.program.Shutdown(), 0);
    // One leave entry covers the loop's end and the shutdown together.
    EXPECT_EQ(entry.journal, (std::vector<std::string>{"leave SCENE_LOAD", "ReleaseDisplay", "game deleted",
                                                       "delete SCENE_LOAD"}));
}

TEST(Program, WithoutSharedDataStartUpLogsAndEnds)
{
    Entry entry;
    std::filesystem::create_directory(entry.folder / "Log");
    // Entry::Start is not used here, because the failure flag has to be set on the game before the
    // program gets it.
    EXPECT_EQ(entry.program.Start(
                  [&entry]
                  {
                      auto game = std::make_unique<JournalGame>(entry.journal);
                      game->failSharedData = true;
                      return std::unique_ptr<Game>(std::move(game));
                  }),
              0);
    // Start-up stops at its first step: no display is made or released, and the game is gone by
    // the time Start returns.
    EXPECT_EQ(entry.journal, (std::vector<std::string>{"CreateSharedData", "game deleted"}));
    EXPECT_NE(ReadLog(entry.folder).find("Failed to create share data"), std::string::npos);
    EXPECT_EQ(entry.platform.IsCursorVisible(), 1) << "the pointer was never hidden";
}
