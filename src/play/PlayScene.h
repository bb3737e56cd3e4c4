#pragma once

#include "app/Scene.h"
#include "assets/SpriteCollection.h"
#include "core/Point.h"
#include "core/String.h"
#include "play/ClipAudio.h"
#include "play/ContinueFile.h"
#include "play/PlayButton.h"
#include "play/PlayDrawing.h"
#include "play/Puzzle.h"
#include "play/PuzzleLooks.h"
#include "play/SharedRecords.h"
#include "ui/NoticeDialog.h"

#include <cstdint>
#include <memory>

class Gf2D;
class InputState;

constexpr float GAME_OVER_CLICK_DELAY = 2.0f; // seconds of the game over screen that ignore clicks

// The play scene "STD_GAMEPLAY": the puzzle tied to the player. It enters and leaves, takes the input of
// each update, turns blocks on presses, runs the pause, question and result buttons, saves and continues
// games through the continue file and has the drawing show each frame.
class PlayScene : public Scene
{
public:
    // The game's scene: the puzzle sprites of the shared data, its own sound clips, the player's records.
    PlayScene();
    // The rules over other lengths, sounds and records (tests); drawing still uses the looks.
    PlayScene(const PlaySprites& sprites, PlayAudio& audio, PlayRecords& records);

    int Enter() override;
    int Leave() override;
    int Update(float step, int paused) override;
    int Render() override;
    // The buttons a click would reach now, under their item names.
    void ListClickTargets(Array<ClickTarget>& targets) const override;
    void DescribeState(StateFields& fields) const override;

    // Entering once the shared values are copied (music switch, mode, player) and the looks resolved:
    // buttons, board origin, a fresh game of level 1, or the saved one when `resume` is set, and its music.
    void BeginGame(int32_t resume);
    // The scene's update: the play clock, the rules, the input step and the pause key.
    void Advance(float step, InputState& input);
    // The mouse events of the update, each taken from the input state.
    void TakeInput(InputState& input);
    void InputStep(float step, InputState& input);
    void RotateOnPress();
    // The pause, confirm and save questions while paused; the click that ends a lost game.
    void MenuStep(float step);
    // The pause key pauses in Playing; elsewhere releases of key codes 0..3 are thrown away.
    void PauseKey(InputState& input);
    // The buttons a click would reach now (the pause button only while it works, the menu buttons once
    // shown).
    bool ButtonShown(int32_t button) const;
    // Whether a click now ends the lost game (the game over screen has stood long enough).
    bool GameOverTakesClicks() const;
    // The fever the player feels, with its faster train and music: a combo of 2 or more runs it. A full
    // gauge alone only doubles points and shows nothing.
    bool FeverShown() const;
    // The item name of a button's look ("BUTTONMENU", "YESBUTTON", ...).
    static const char* ButtonName(int32_t button);

    // The current player's continue file of the game mode; empty without a player or for another mode.
    String ContinuePath() const;
    // 1 when the game was written to the continue file of its mode.
    int SaveContinue();
    // 1 when the continue file was opened; its fields replace the game's, then the train is set up again.
    int LoadContinue();

    // A frame with the scene's time in scene: the displayed score counts on, and the drawing notes that the
    // intro has played and the result menu has come in.
    void Draw(Gf2D& display, float sceneTime);
    // The buttons and the pointer as the drawing shows them.
    PlayControls Controls() const;

    // The player and game mode whose continue file saves and continues (entering copies them from the shared
    // data).
    void SetPlayer(const String& name, int32_t mode);
    // The pictures drawn, from the puzzle sprites (entering resolves them from the shared data).
    void ResolveLooks(const SpriteCollection* sprites);
    // The messages shown when something could not be saved, from a collection that outlives the scene's
    // game (entering loads the game's own).
    void ResolveNotices(const SpriteCollection& collection);
    // The message shown over the game, empty while none is.
    String NoticeShown() const;
    // The pointer where the mouse last moved, as the next frame shows it.
    void SetPointer(Point at) { mousePos = at; }
    // Whether the result menu has come in, so that its OK button takes clicks.
    int32_t ResultReady() const { return resultReady; }

    const Puzzle& GetPuzzle() const { return puzzle; }
    // The puzzle to change from outside the rules: tandoval-run's test-only jumps and the benchmarks.
    Puzzle& GetPuzzle() { return puzzle; }
    const PlayDrawing& Drawing() const { return drawing; }

private:
    // The clocks of the effect layer (twice as fast in fever) and of the fever look.
    void AdvanceLooks(float step);
    // Every button where the layout puts it now.
    void PlaceButtons();
    void PlaceButtonPair(int32_t first, int32_t layout);
    // Once the puzzle has ended the game, the scene goes where it says (unless it is already leaving); when
    // the game's records were lost it first says so.
    void FollowEndOfGame();
    // The save question's yes: the continue file and the records, then out to the main menu. A save that
    // fails says what was not kept and the game stays paused, to be saved again or left.
    void SaveAndLeave();
    // 1 when the message is shown; without it the scene goes on as if it had been read.
    int ShowNotice(const char* name);
    bool NoticeOpen() const;
    // While a message is shown it takes the clicks and the game stands still behind it.
    void UpdateNotice(float step, InputState& input);

    int32_t gameMode = ModeStory; // the shared game mode as it was on entry, which names the continue file
    String playerName;            // the current player on entry; none: no continue file
    float playClock = 0.0f;       // seconds of updates since entering
    float groundClock = 0.0f; // the effect layer's time: it runs at twice the rate in fever, without jumps
    float feverClock = 0.0f;  // seconds since the fever shown began
    Point mousePos;
    Point pressPos;
    int32_t pressed = 0;
    int32_t released = 0;
    int32_t rotationInput = 0; // 1 while presses turn blocks
    PlayButton buttons[PLAY_BUTTON_COUNT];
    int32_t saveQuestion = 0;
    int32_t resultReady = 0;
    SpriteCollection notices;             // the game's own messages, loaded on entering
    std::unique_ptr<NoticeDialog> notice; // over the game, as a root of its own
    bool lostRecordsTold = false;         // the game's end has said that its records were lost
    // The looks, clips and records come before the puzzle and the references to them, so they exist when
    // bound.
    PuzzleLooks looks; // every picture drawn, and the animation lengths of the game itself
    ClipAudio clips;   // the game's own sounds and tracks
    SharedRecords sharedRecords;
    PlayAudio& audio;
    Puzzle puzzle;
    PlayDrawing drawing;
};
