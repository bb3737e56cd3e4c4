#pragma once

#include "PlayCounters.h"
#include "Script.h"
#include "app/ClickTarget.h"
#include "app/Program.h"
#include "app/SceneObserver.h"
#include "core/Array.h"
#include "platform/HeadlessPlatform.h"

class PlayScene;

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

// Runs the game on the headless platform from a script, at a fixed step of game time, and reports on out:
// "scene KEY T" at every scene entry, "messagebox TEXT" for every message box, "state {...}" when asked,
// "anomaly T: WHAT" for the first frames whose play state breaks the rules (PlayCounters), "counters ..."
// when asked (PlayCounters, and with ReportMemory the runner's peak and resident kilobytes), and at the end
// "ended" (the program ended by itself or was quit) or "stopped" (the script ran out); or "fail: REASON" when
// a scene, a button or a list row the script waits for does not come.
class ScriptRunner : public SceneObserver
{
public:
    ScriptRunner(std::ostream& out, Program::GameFactory createGame);
    ~ScriptRunner() override;

    // 0 when the script ran through, 1 after a failure.
    int Run(const std::vector<ScriptCommand>& commands);

    void SceneEntered(const Scene& scene) override;
    // Counters lines also tell the peak resident size since the last of them (or the start) and the
    // present one; they change from run to run, so scripts compared with their output leave this off.
    void ReportMemory(bool report) { reportMemory = report; }

private:
    // Starts the game at the seed's tick and runs the first frame (its step is 0).
    void StartGame();
    // Moves the clock on by one step and runs the loop until that frame is done.
    void Frame();
    // Runs loop passes until one finds no message; notes the end of the program.
    void RunToIdle();
    void Stop();

    int Execute(const ScriptCommand& command);
    int Fail(const ScriptCommand& command, const std::string& reason);

    const Scene* CurrentScene() const;
    std::string CurrentKey() const;
    std::string SceneReport() const;
    double Seconds() const;

    void MovePointer(int x, int y);
    // The pointer is there, and no message says so.
    void PlacePointer(int x, int y);
    void Button(int button, bool down, int x, int y);
    void PressKey(const KeyNames::Key& key);
    void ReleaseKey(const KeyNames::Key& key);
    // The one control offering the command's id or name: 1 found, 0 none, -1 more than one.
    int FindTarget(const ScriptCommand& command, ClickTarget& found) const;
    int FindTarget(bool byId, int32_t id, const std::string& name, ClickTarget& found) const;

    // The play scene while it is the current one.
    const PlayScene* CurrentPlay() const;
    PlayScene* PlayToChange();
    // The play scene's state, as it tells it; false for any other scene.
    bool PlayState(int32_t& state) const;
    int UntilState(const ScriptCommand& command);
    // Plays like a player, through the mouse only, until `runs` runs have scored; with AUTOPLAY_LEVEL until
    // the level's result screen has been left through its OK, with AUTOPLAY_ROUTE until a track is joined
    // (lit, its train about to start), with AUTOPLAY_GAME level after level until the game is over and
    // left with a click, or the last level is cleared: until the play scene has gone on to another. That one
    // also turns blocks while a chain goes on, as the board refills, so chains can last and bring fever.
    int Autoplay(const ScriptCommand& command, int32_t runs);
    static constexpr int32_t AUTOPLAY_LEVEL = 0;
    static constexpr int32_t AUTOPLAY_ROUTE = -1;
    static constexpr int32_t AUTOPLAY_GAME = -2;
    // set-level and unsolvable-board: the play scene changed as no player can, then one frame.
    int ChangePlay(const ScriptCommand& command);
    void PrintCounters();
    // One click on a board cell, then frames until no block turns any more.
    void ClickCell(const PlayScene& play, int32_t column, int32_t row);
    // Runs frames until the one control is offered (up to 5 s): 1, or 0 after the failure was reported.
    int AwaitTarget(const ScriptCommand& command, ClickTarget& found);
    // A press and a release at the centre of an area, a frame after each, the pointer moved there first.
    void ClickArea(const Rect& area);
    // Clicks the list's row with the command's text, holding a scroll button first until it is in sight.
    int SelectRow(const ScriptCommand& command);
    void PrintState();
    int WriteShot(const std::string& path);
    void Print(const std::string& line);

    std::ostream& out;
    Program::GameFactory createGame;
    HeadlessPlatform platform;
    Program program;
    bool started = false;
    bool ended = false;
    // Non-zero when the game refused to start (its data is broken).
    int startExitCode = 0;
    uint32_t seed = 0;
    double step = 1.0 / 60.0;
    // Game time since the start, exact, and what of it the clock was moved by (whole milliseconds).
    double elapsedMs = 0.0;
    uint64_t advancedMs = 0;
    // The pointer in game coordinates, and whether Shift is held (it chooses the text a key types).
    int pointerX = -1;
    int pointerY = -1;
    bool shiftHeld = false;
    PlayCounters counters;
    bool reportMemory = false;
    mutable Array<ClickTarget> targets;
};
