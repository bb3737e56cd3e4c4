#pragma once

#include "platform/Message.h"

#include <cstdint>
#include <functional>
#include <memory>

class Game;
class Platform;

// The program entry on a platform: start-up in its fixed order, the frame loop, the window procedure that
// turns messages into calls of the Game, and the shutdown. The real desktop and the headless runner both
// run the game through it, a pass of the loop at a time if they like.
class Program
{
public:
    static constexpr const char* WindowTitle = "Tandoval";

    using GameFactory = std::function<std::unique_ptr<Game>()>;

    // What one pass of the frame loop did.
    enum Pass
    {
        Dispatched, // a message went to the window procedure
        Idle,       // no message: a frame ran if the window is running and active
        Ended,      // the loop is over; Shutdown comes next
    };

    explicit Program(Platform& platform);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // Start, the frame loop until it ends (paced by the platform between passes), Shutdown; the exit code.
    int Run(const GameFactory& createGame);

    // Start-up. 1 when the frame loop may run; 0 when the program ends at once: with exit code 0 when another
    // copy runs in this game folder, with 1 (StartExitCode) when the game's data is broken (after its
    // message) or there is no game, no window or no shared data.
    int Start(const GameFactory& createGame);
    int StartExitCode() const { return exitCode; }
    Pass RunPass();
    // The scene leaves, the display and the game go, the sound stops; returns the exit code.
    int Shutdown();

    intptr_t WindowProc(const Message& msg);

    // A scripted run is silent: the mixer plays in real time, which a virtual clock cannot follow.
    void DisableSound() { soundEnabled = false; }

    Game* GetGame() const { return game.get(); }
    int IsRunning() const { return running; }
    int IsActive() const { return active; }
    // The message the last pass retrieved.
    const Message& LastMessage() const { return msg; }

private:
    // A start-up that cannot go on: everything made so far goes; returns 0 with the exit code 1.
    int Fail();
    // Deletes the game, stops the sound and releases the drawing device, whatever of them exists.
    void ReleaseAll();

    Platform& platform;
    std::unique_ptr<Game> game;
    int32_t running = 0;
    int32_t active = 0;
    uint32_t lastTick = 0;
    bool tickTaken = false;
    bool soundEnabled = true;
    bool soundStarted = false;
    int exitCode = 0;
    Message msg;
};
