/*
 * Plays a parsed script against the game on a simulated clock and prints what happens as lines of
 * text. Run starts the game at the first command that needs it and hands commands to Execute,
 * which injects input into the platform and moves time on through Frame. Frame advances the clock
 * by one step, lets RunToIdle empty the message loop and then has the counters look at the play
 * scene. Waiting commands repeat Frame until a condition holds or a limit in game time passes, so
 * results do not depend on the speed of the machine. A failed command goes through Fail, which
 * prints the reason, shuts the program down and makes Run return 1. The ended flag guards the
 * whole: once it is set, Frame and RunToIdle do nothing.
 */
#include "ScriptRunner.h"

#include "PlayBot.h"
#include "PlayShortcuts.h"
#include "PngFile.h"
#include "ProcessMemory.h"
#include "app/Game.h"
#include "app/Scene.h"
#include "app/SharedData.h"
#include "app/StateFields.h"
#include "platform/CodePage.h"
#include "platform/MessageBox.h"
#include "play/PlayScene.h"

#include <SDL2/SDL_mouse.h>
#include <SDL2/SDL_scancode.h>

#include <cmath>
#include <cstdio>
#include <iostream>
#include <utility>

namespace
{
// How long `button` waits for its control to be offered.
constexpr double BUTTON_WAIT_MS = 5000.0;
// How long autoplay goes on without a scored run, and waits for a turned block to settle.
constexpr double AUTOPLAY_LIMIT_MS = 300000.0;
constexpr double TURN_WAIT_MS = 2000.0;
// Game time is summed in doubles; this keeps 60 steps of 1/60 s from falling short of a second.
constexpr double TIME_EPSILON_MS = 1e-6;
constexpr int32_t ANOMALIES_TOLD = 10;

// Game strings are turned into UTF-8 before they are printed or compared with words of the script,
// so both sides of a comparison have the same encoding.
std::string Utf8(const String& text)
{
    return CodePage::ToUtf8Lenient(text.CStr());
}

std::string TwoDecimals(double value)
{
    // A value too long for the buffer is cut by snprintf, not written past its end.
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%.2f", value);
    return buffer;
}

std::string JsonString(const std::string& utf8)
{
    std::string json = "\"";
    for (const char c : utf8)
    {
        if (c == '"' || c == '\\')
        {
            json += '\\';
            json += c;
        }
        else if (static_cast<unsigned char>(c) < 0x20)
        {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(c));
            json += escape;
        }
        else
        {
            json += c;
        }
    }
    return json + "\"";
}
} // namespace

ScriptRunner::ScriptRunner(std::ostream& out, Program::GameFactory factory)
    : out(out), createGame(std::move(factory)), program(platform)
{
    program.DisableSound();
    // The recorder is not tied to an object and captures this runner, so the destructor has to
    // take it out again. A second runner alive at the same time would replace it.
    MessageBox::SetRecorder(
        [this](const std::string& text, const std::string&)
        {
            counters.MessageBoxShown();
            Print("messagebox " + CodePage::ToUtf8Lenient(text));
        });
}

ScriptRunner::~ScriptRunner()
{
    // Done in the destructor's body, before the members are destroyed, so that a message box shown
    // while the program goes down cannot reach counters or out through a dead runner.
    MessageBox::SetRecorder(MessageBox::Recorder());
}

int ScriptRunner::Run(const std::vector<ScriptCommand>& commands)
{
    for (const ScriptCommand& command : commands)
    {
        // Seed and step are kept here without starting the game, since StartGame reads the seed. A
        // later seed would also shift the times that Seconds reports; a step may change at any
        // point and counts from the next frame.
        if (command.kind == ScriptCommand::Seed)
        {
            seed = command.seed;
            continue;
        }
        if (command.kind == ScriptCommand::Step)
        {
            step = command.seconds;
            continue;
        }
        if (!started)
            StartGame();
        if (!Execute(command))
            return 1;
        if (command.kind == ScriptCommand::Quit)
            break;
    }
    // A script that is empty or holds nothing but seed and step still starts the game, so a broken
    // start is reported for it too.
    if (!started)
        StartGame();
    if (startExitCode != 0)
    {
        Print("fail: the game ended at its start with exit code " + std::to_string(startExitCode));
        return 1;
    }
    if (ended)
    {
        Print("ended");
        return 0;
    }
    Stop();
    Print("stopped");
    return 0;
}

void ScriptRunner::SceneEntered(const Scene& scene)
{
    counters.SceneEntered(Utf8(scene.key));
    Print("scene " + Utf8(scene.key) + " " + TwoDecimals(Seconds()));
}

void ScriptRunner::StartGame()
{
    // Set before the start is tried, so that a game that refuses to start is not started again by
    // the next command.
    started = true;
    // Both start-up reseeds of the random sequence take the tick, so the seed is where the clock starts.
    platform.AdvanceClock(seed);
    // The observer is attached before the program receives the game, so scene entries during the
    // start are reported as well. A factory that returns null is passed on as it is.
    const Program::GameFactory watched = [this]
    {
        std::unique_ptr<Game> game = createGame();
        if (game)
            game->SetSceneObserver(this);
        return game;
    };
    if (!program.Start(watched))
    {
        ended = true;
        startExitCode = program.StartExitCode();
        return;
    }
    RunToIdle();
}

void ScriptRunner::Frame()
{
    if (ended)
        return;
    // The exact time is summed first and the clock gets the difference of rounded totals, so
    // rounding errors do not pile up. With a step of 1/60 s the totals are 16.67, 33.33 and 50 ms,
    // rounded to 17, 33 and 50, and the clock moves by 17, 16 and 17.
    elapsedMs += step * 1000.0;
    const uint64_t target = static_cast<uint64_t>(std::llround(elapsedMs));
    platform.AdvanceClock(static_cast<uint32_t>(target - advancedMs));
    advancedMs = target;
    RunToIdle();
    const std::string anomaly = counters.Observe(ended ? nullptr : CurrentPlay());
    // A broken rule tends to stay broken: the first few frames that show it are enough.
    if (!anomaly.empty() && counters.anomalies <= ANOMALIES_TOLD)
        Print("anomaly " + TwoDecimals(Seconds()) + ": " + anomaly);
}

void ScriptRunner::RunToIdle()
{
    while (!ended)
    {
        const Program::Pass pass = program.RunPass();
        if (pass == Program::Ended)
        {
            // The shutdown happens here and ended is set with it, which keeps Stop from shutting
            // the program down a second time.
            program.Shutdown();
            ended = true;
            return;
        }
        // A minimised window waits in GetMessage, which on this platform comes back empty at once.
        if (pass == Program::Idle || program.LastMessage().message == WM_NULL)
            return;
    }
}

void ScriptRunner::Stop()
{
    if (started && !ended)
        program.Shutdown();
    ended = true;
}

int ScriptRunner::Fail(const ScriptCommand& command, const std::string& reason)
{
    // Returns 0 so that a caller can report and give up in one statement; Run turns that into exit
    // code 1 and leaves without an "ended" or "stopped" line. The report comes before Stop, so
    // anything printed during the shutdown follows it.
    Print("fail: line " + std::to_string(command.line) + ": " + command.text + ": " + reason);
    Stop();
    return 0;
}

const Scene* ScriptRunner::CurrentScene() const
{
    // Null at any link, be it the game, its shared data or the current scene, gives null, so
    // callers need one test.
    const Game* game = program.GetGame();
    const SharedData* shared = game ? game->GetSharedData() : nullptr;
    return shared ? shared->Current() : nullptr;
}

std::string ScriptRunner::CurrentKey() const
{
    const Scene* scene = CurrentScene();
    return scene ? Utf8(scene->key) : std::string();
}

std::string ScriptRunner::SceneReport() const
{
    return CurrentScene() ? "the current scene is " + CurrentKey() : "there is no current scene";
}

double ScriptRunner::Seconds() const
{
    // The difference is cut to 32 bits, which keeps it right when the tick wraps: with seed
    // 4294967290 and a tick of 10 it is 16 ms, printed as 0.02.
    return static_cast<uint32_t>(platform.Tick() - seed) / 1000.0;
}

int ScriptRunner::Execute(const ScriptCommand& command)
{
    // The commands in this first switch deal with an ended program themselves: waits and checks
    // fail, state and counters still print. The rest fall through to the second switch, which is
    // skipped without a failure once the program has ended.
    switch (command.kind)
    {
    case ScriptCommand::UntilScene:
    {
        const double limit = elapsedMs + command.seconds * 1000.0;
        // The scene is checked before the time, so a scene that is already there costs no frame,
        // and one that comes with the last frame still counts.
        while (!ended && CurrentKey() != command.word && elapsedMs + TIME_EPSILON_MS < limit)
            Frame();
        if (ended)
            return Fail(command, "the program has ended");
        if (CurrentKey() != command.word)
            return Fail(command, SceneReport());
        return 1;
    }
    case ScriptCommand::ExpectScene:
        if (ended)
            return Fail(command, "the program has ended");
        if (CurrentKey() != command.word)
            return Fail(command, SceneReport());
        return 1;
    case ScriptCommand::Button:
    {
        ClickTarget target;
        if (!AwaitTarget(command, target))
            return 0;
        ClickArea(target.area);
        return 1;
    }
    case ScriptCommand::ListSelect:
        return SelectRow(command);
    case ScriptCommand::UntilState:
        return UntilState(command);
    case ScriptCommand::Autoplay:
        return Autoplay(command, command.count);
    case ScriptCommand::AutoplayLevel:
        return Autoplay(command, AUTOPLAY_LEVEL);
    case ScriptCommand::AutoplayRoute:
        return Autoplay(command, AUTOPLAY_ROUTE);
    case ScriptCommand::AutoplayGame:
        return Autoplay(command, AUTOPLAY_GAME);
    case ScriptCommand::SetLevel:
    case ScriptCommand::UnsolvableBoard:
        return ChangePlay(command);
    case ScriptCommand::State:
        PrintState();
        return 1;
    case ScriptCommand::Counters:
        PrintCounters();
        return 1;
    default:
        break;
    }

    // Everything else drives the game, which may have ended already: then there is nothing left to drive.
    if (ended)
        return 1;
    switch (command.kind)
    {
    case ScriptCommand::Wait:
    {
        // The wait is rounded up to whole frames: at 1/60 s, 0.04 s takes three, as two reach just
        // 33.33 ms. The end is reckoned from the exact time, not the clock's whole milliseconds.
        const double end = elapsedMs + command.seconds * 1000.0;
        while (!ended && elapsedMs + TIME_EPSILON_MS < end)
            Frame();
        return 1;
    }
    case ScriptCommand::StartScene:
    {
        SharedData* shared = program.GetGame()->GetSharedData();
        if (!shared || !shared->Current())
            return Fail(command, "there is no current scene");
        shared->Current()->nextKey = command.word.c_str();
        return 1;
    }
    case ScriptCommand::Move:
        MovePointer(command.x, command.y);
        return 1;
    case ScriptCommand::Place:
        PlacePointer(command.x, command.y);
        return 1;
    case ScriptCommand::Tap:
        // As a touchpad taps: press and release reach the same frame, and nothing moved before them.
        PlacePointer(command.x, command.y);
        Button(SDL_BUTTON_LEFT, true, command.x, command.y);
        Button(SDL_BUTTON_LEFT, false, command.x, command.y);
        Frame();
        return 1;
    case ScriptCommand::Down:
    case ScriptCommand::Up:
        Button(SDL_BUTTON_LEFT, command.kind == ScriptCommand::Down, command.x, command.y);
        return 1;
    case ScriptCommand::Click:
    case ScriptCommand::RightClick:
    {
        const int button = command.kind == ScriptCommand::Click ? SDL_BUTTON_LEFT : SDL_BUTTON_RIGHT;
        Button(button, true, command.x, command.y);
        // Press and release get a frame each, so the game sees the button held in between; a tap
        // leaves this frame out.
        Frame();
        Button(button, false, command.x, command.y);
        Frame();
        return 1;
    }
    case ScriptCommand::Key:
        PressKey(command.key);
        Frame();
        ReleaseKey(command.key);
        Frame();
        return 1;
    case ScriptCommand::KeyDown:
        PressKey(command.key);
        return 1;
    case ScriptCommand::KeyUp:
        ReleaseKey(command.key);
        return 1;
    case ScriptCommand::Type:
        platform.InjectText(command.word.c_str());
        Frame();
        return 1;
    case ScriptCommand::Shot:
        // A shot that cannot be written is told on the error stream and the script goes on, so the
        // report on out and the exit code stay the same.
        if (!WriteShot(command.word))
            std::cerr << "tandoval-run: line " << command.line << ": cannot write " << command.word << "\n";
        return 1;
    case ScriptCommand::Quit:
        // The clock stands still here. Run leaves its loop after this command and prints "ended"
        // if the message ended the program; otherwise it stops the program itself.
        platform.InjectMessage(Message{WM_DESTROY, 0, 0});
        RunToIdle();
        return 1;
    default:
        return 1;
    }
}

void ScriptRunner::MovePointer(int x, int y)
{
    // No message is sent for a pointer that is already there. Button relies on this: after
    // PlacePointer has noted the position, the press that follows brings no move with it.
    if (x == pointerX && y == pointerY)
        return;
    pointerX = x;
    pointerY = y;
    // Script coordinates are those of the game's frame and the platform wants those of the window.
    // With a client area twice as wide as the frame, (10, 20) is sent as (20, 40); the width's
    // factor serves both axes, and the division drops any remainder.
    const int scale = platform.ClientWidth() / Platform::FrameWidth;
    platform.InjectMouseMove(x * scale, y * scale);
}

void ScriptRunner::PlacePointer(int x, int y)
{
    pointerX = x;
    pointerY = y;
    const int scale = platform.ClientWidth() / Platform::FrameWidth;
    platform.PlacePointer(x * scale, y * scale);
}

void ScriptRunner::Button(int button, bool down, int x, int y)
{
    MovePointer(x, y);
    const int scale = platform.ClientWidth() / Platform::FrameWidth;
    platform.InjectMouseButton(button, down, x * scale, y * scale);
}

void ScriptRunner::PressKey(const KeyNames::Key& key)
{
    platform.InjectKey(key.scancode, true);
    if (key.scancode == SDL_SCANCODE_LSHIFT)
        shiftHeld = true;
    // The desktop's text input follows the key; with Ctrl held the platform drops it.
    if (const char* text = shiftHeld ? key.shiftedText : key.text)
        platform.InjectText(text);
}

void ScriptRunner::ReleaseKey(const KeyNames::Key& key)
{
    platform.InjectKey(key.scancode, false);
    if (key.scancode == SDL_SCANCODE_LSHIFT)
        shiftHeld = false;
}

int ScriptRunner::AwaitTarget(const ScriptCommand& command, ClickTarget& found)
{
    const double limit = elapsedMs + BUTTON_WAIT_MS;
    int matches = 0;
    // The search comes before the time in this condition, so the controls are looked at once more
    // after the last frame. Two matches (-1) end the wait at once, as waiting is meant for a
    // control that is not there yet. When the program ended, matches is out of date, which is why
    // ended is tested first below.
    while (!ended && (matches = FindTarget(command, found)) == 0 && elapsedMs + TIME_EPSILON_MS < limit)
        Frame();
    if (ended)
        return Fail(command, "the program has ended");
    if (matches < 0)
        return Fail(command, "two controls offer it");
    if (matches == 0)
        return Fail(command, "not offered within 5 seconds");
    return 1;
}

void ScriptRunner::ClickArea(const Rect& area)
{
    // The middle is rounded by integer division: edges 100 and 201 give 150.
    const int x = (area.left + area.right) / 2;
    const int y = (area.top + area.bottom) / 2;
    MovePointer(x, y);
    Frame();
    Button(SDL_BUTTON_LEFT, true, x, y);
    Frame();
    Button(SDL_BUTTON_LEFT, false, x, y);
    Frame();
}

int ScriptRunner::SelectRow(const ScriptCommand& command)
{
    ClickTarget list;
    if (!AwaitTarget(command, list))
        return 0;
    // The first row with the text wins if several have it. The pointer leads into the target's own
    // rows, so it has to be looked up again whenever FindTarget has written to that target.
    const auto rowOf = [&command](const ClickTarget& target) -> const ClickTarget::Row*
    {
        for (int32_t i = 0; i < target.rows.Count(); ++i)
            if (Utf8(target.rows[i].text) == command.word)
                return &target.rows[i];
        return nullptr;
    };
    const ClickTarget::Row* row = rowOf(list);
    if (!row)
        return Fail(command, "the list has no such row");
    // A row's where is 0 in sight, negative when the up button leads to it and positive when the
    // down button does.
    if (row->where != 0)
    {
        if (!list.scrolls)
            return Fail(command, "the row is out of sight and the list does not scroll");
        // Hold the scroll button towards the row until the list shows it.
        const Rect button = row->where < 0 ? list.scrollUp : list.scrollDown;
        const int x = (button.left + button.right) / 2;
        const int y = (button.top + button.bottom) / 2;
        MovePointer(x, y);
        Frame();
        Button(SDL_BUTTON_LEFT, true, x, y);
        const double limit = elapsedMs + BUTTON_WAIT_MS;
        // The button stays down while frames run. The loop also ends when the list or the row
        // disappears, since row is then null, and the release below is sent in each of these cases
        // so the button does not stay held.
        while (!ended && row && row->where != 0 && elapsedMs + TIME_EPSILON_MS < limit)
        {
            Frame();
            row = FindTarget(command, list) == 1 ? rowOf(list) : nullptr;
        }
        Button(SDL_BUTTON_LEFT, false, x, y);
        Frame();
        if (ended)
            return Fail(command, "the program has ended");
        // The frame of the release may have moved the rows again, so the area to click is read
        // afresh, and a row that has slipped out of sight fails below.
        row = FindTarget(command, list) == 1 ? rowOf(list) : nullptr;
        if (!row)
            return Fail(command, "the list no longer offers the row");
        if (row->where != 0)
            return Fail(command, "the row did not come into sight within 5 seconds");
    }
    ClickArea(row->area);
    return 1;
}

int ScriptRunner::FindTarget(const ScriptCommand& command, ClickTarget& found) const
{
    return FindTarget(command.byId, command.id, command.word, found);
}

int ScriptRunner::FindTarget(bool byId, int32_t id, const std::string& name, ClickTarget& found) const
{
    const Scene* scene = CurrentScene();
    if (!scene)
        return 0;
    // The array is a member reused from call to call, so the targets of the last search must go
    // first or they would be counted again.
    targets.Clear();
    scene->ListClickTargets(targets);
    int matches = 0;
    for (int32_t i = 0; i < targets.Count(); ++i)
    {
        const ClickTarget& target = targets[i];
        if (byId ? target.id == id : Utf8(target.name) == name)
        {
            found = target;
            ++matches;
        }
    }
    // With several matches found holds the last of them, so callers use it on a result of 1 and
    // nothing else. Without a match it is left as it was.
    return matches > 1 ? -1 : matches;
}

const PlayScene* ScriptRunner::CurrentPlay() const
{
    // A cast of null gives null, so a missing scene and a scene of another kind look the same to
    // callers.
    return dynamic_cast<const PlayScene*>(CurrentScene());
}

PlayScene* ScriptRunner::PlayToChange()
{
    const Game* game = program.GetGame();
    // CurrentScene hands out a const scene, so the way to one that may be changed goes through the
    // shared data again.
    SharedData* shared = game ? game->GetSharedData() : nullptr;
    return shared ? dynamic_cast<PlayScene*>(shared->Current()) : nullptr;
}

bool ScriptRunner::PlayState(int32_t& state) const
{
    const PlayScene* play = CurrentPlay();
    if (!play)
        return false;
    state = play->GetPuzzle().State();
    return true;
}

int ScriptRunner::UntilState(const ScriptCommand& command)
{
    const double limit = elapsedMs + command.seconds * 1000.0;
    int32_t state = 0;
    // Another scene counts as not reached yet, so the wait can begin before the play scene is
    // entered. At the limit the two failures differ: no play scene names the current scene, a
    // wrong state gives its number.
    const auto reached = [&] { return PlayState(state) && state == command.count; };
    while (!ended && !reached() && elapsedMs + TIME_EPSILON_MS < limit)
        Frame();
    if (ended)
        return Fail(command, "the program has ended");
    if (!PlayState(state))
        return Fail(command, SceneReport());
    if (state != command.count)
        return Fail(command, "the state is " + std::to_string(state));
    return 1;
}

int ScriptRunner::Autoplay(const ScriptCommand& command, int32_t runs)
{
    // Runs are counted from here: with 7 scored before and 2 asked for, play goes on until the
    // counter shows 9. A positive count must not be mixed up with the modes, which are 0, -1 and
    // -2.
    const int32_t runsBefore = counters.runs;
    bool leftResult = false;
    bool playing = false;
    int32_t lastScored = 0;
    double lastScoredMs = elapsedMs;
    for (;;)
    {
        if (ended)
            return Fail(command, "the program has ended");
        // Fetched anew on each pass, because the frames run by the last click may have replaced
        // the scene.
        const PlayScene* play = CurrentPlay();
        // Leaving the play scene is the goal of a whole game, but playing must have been set by an
        // earlier pass; a script that starts autoplay on another scene fails instead.
        if (!play && runs == AUTOPLAY_GAME && playing)
            return 1;
        if (!play)
            return Fail(command, "left the play scene: " + SceneReport());
        playing = true;
        const int32_t state = play->GetPuzzle().State();
        const int32_t scored = counters.runs - runsBefore;
        // The time limit starts again with each scored run, so a long game passes as long as runs
        // keep coming.
        if (scored != lastScored)
        {
            lastScored = scored;
            lastScoredMs = elapsedMs;
        }
        // Enough runs are not sufficient: the chain must be over and the board in play again, so
        // the next command finds it at rest.
        if (runs > 0 && scored >= runs && state == StatePlaying && play->GetPuzzle().Combo() == 0)
            return 1;
        const bool joined =
            (state == StatePlaying && play->GetPuzzle().Route().Count() > 0) || state == StateRunning;
        if ((runs == AUTOPLAY_LEVEL && leftResult) || (runs == AUTOPLAY_ROUTE && joined))
            return 1;
        if (state == StateGameOver && runs != AUTOPLAY_GAME)
            return Fail(command, "the game is over after " + std::to_string(scored) + " run(s)");
        if (elapsedMs - lastScoredMs > AUTOPLAY_LIMIT_MS)
            return Fail(command, "no run scored in 300 seconds");

        ClickTarget target;
        int32_t column = 0;
        int32_t row = 0;
        // Each branch from here runs at least one frame, so the loop does not turn without the
        // game moving on. Where no click is due, or a control is not offered yet, the last branch
        // just lets a frame pass.
        if (state == StateResult && FindTarget(false, 0, "OKBUTTON", target) == 1)
        {
            ClickArea(target.area);
            leftResult = true;
        }
        else if (state == StatePaused && FindTarget(false, 0, "BACKTOGAME", target) == 1)
        {
            ClickArea(target.area);
        }
        else if (state == StatePlaying && (play->GetPuzzle().Combo() == 0 || runs == AUTOPLAY_GAME) &&
                 PlayBot::NextClick(*play, column, row))
        {
            ClickCell(*play, column, row);
        }
        else if (state == StateGameOver && play->GetPuzzle().StateTime() > GAME_OVER_CLICK_DELAY)
        {
            // The game over screen takes a click anywhere once it has been shown for a while.
            ClickArea(Rect(0, 0, Platform::FrameWidth - 1, Platform::FrameHeight - 1));
        }
        else
        {
            Frame();
        }
    }
}

void ScriptRunner::ClickCell(const PlayScene& play, int32_t column, int32_t row)
{
    // The origin's fraction is dropped and half a cell is added to hit the middle: column 0 lies
    // CELL_SIZE / 2 right of the origin, column 1 a whole cell further.
    const int x = static_cast<int>(play.GetPuzzle().BoardOrigin().x) + CELL_SIZE * column + CELL_SIZE / 2;
    const int y = static_cast<int>(play.GetPuzzle().BoardOrigin().y) + CELL_SIZE * row + CELL_SIZE / 2;
    MovePointer(x, y);
    Frame();
    Button(SDL_BUTTON_LEFT, true, x, y);
    Frame();
    Button(SDL_BUTTON_LEFT, false, x, y);
    Frame();
    const double limit = elapsedMs + TURN_WAIT_MS;
    const auto turning = [this]
    {
        // The scene is asked for again instead of using play, since the frames may have ended it.
        // A scene that has gone counts as nothing turning.
        const PlayScene* now = CurrentPlay();
        if (!now)
            return false;
        for (const Cell& cell : now->GetPuzzle().GetBoard().cells)
            if (cell.rotating)
                return true;
        return false;
    };
    // Running into the limit is no failure; the caller simply looks at the board again.
    while (!ended && turning() && elapsedMs < limit)
        Frame();
}

int ScriptRunner::ChangePlay(const ScriptCommand& command)
{
    if (ended)
        return Fail(command, "the program has ended");
    PlayScene* play = PlayToChange();
    if (!play)
        return Fail(command, SceneReport());
    if (command.kind == ScriptCommand::SetLevel)
        PlayShortcuts::SetLevel(*play, command.count);
    else
        PlayShortcuts::WallOffBoard(*play);
    // The frame lets the game act on the change before the next command looks at it.
    Frame();
    return 1;
}

void ScriptRunner::PrintCounters()
{
    std::string line = "counters " + counters.Report();
    int64_t peakKb = 0;
    int64_t residentKb = 0;
    // Memory is read just when asked for, and a failed read leaves its two values out while the
    // rest of the line is still printed. The peak is reset after it was read, so the next line
    // covers the time from here.
    if (reportMemory && ProcessMemory::Read(peakKb, residentKb))
    {
        line += " peak-kb=" + std::to_string(peakKb) + " resident-kb=" + std::to_string(residentKb);
        ProcessMemory::ResetPeak();
    }
    Print(line);
}

void ScriptRunner::PrintState()
{
    const Scene* scene = CurrentScene();
    // Scene key first, then the scene's own fields in the order it added them, for example
    // {"scene":"SCENE_LIST","selected":1,"text":"Bob"}. Without a scene the object is
    // {"scene":null}.
    std::string json = "{\"scene\":";
    json += scene ? JsonString(Utf8(scene->key)) : std::string("null");
    if (scene)
    {
        StateFields fields;
        scene->DescribeState(fields);
        for (int32_t i = 0; i < fields.Count(); ++i)
        {
            const StateFields::Field& field = fields.At(i);
            json += "," + JsonString(Utf8(field.name)) + ":";
            if (field.kind == StateFields::Integer)
                json += std::to_string(field.integer);
            else if (field.kind == StateFields::Real)
                json += TwoDecimals(field.real);
            else
                json += JsonString(Utf8(field.text));
        }
    }
    Print("state " + json + "}");
}

int ScriptRunner::WriteShot(const std::string& path)
{
    SharedData* shared = program.GetGame()->GetSharedData();
    if (!shared)
        return 0;
    const PixelBuffer* back = shared->display.GetBackBuffer().GetDDSurface().Buffer();
    if (!back)
        return 0;
    int pitch = 0;
    const uint16_t* pixels = back->Lock(pitch);
    if (!pixels)
        return 0;
    const bool written = WritePng(path, pixels, pitch, back->Width(), back->Height());
    // Reached whether or not the file could be written, so a failed shot does not leave the buffer
    // locked. The result is kept in written for that reason.
    back->Unlock();
    return written ? 1 : 0;
}

void ScriptRunner::Print(const std::string& line)
{
    out << line << '\n';
    // Flushed line by line, so whoever reads the output sees each event as it happens, and what
    // was printed is not lost if the process dies.
    out.flush();
}
