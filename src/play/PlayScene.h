#pragma once

#include "app/Scene.h"
#include "core/Array.h"
#include "core/Point.h"
#include "core/String.h"
#include "core/Vector2.h"
#include "play/Board.h"
#include "play/Character.h"
#include "play/ClipAudio.h"
#include "play/Effect.h"
#include "play/PlayAudio.h"
#include "play/PlayButton.h"
#include "play/PlayRecords.h"
#include "play/PlaySprites.h"
#include "play/PuzzleLooks.h"
#include "play/SharedRecords.h"
#include "play/SolvableSearch.h"
#include "play/TrainPart.h"

#include <cstdint>

class Gf2D;
class InputState;

enum PlayState : int32_t
{
    StateNewGame = 0, // a stored 0 starts a new game
    StateIntro = 1,
    StatePlaying = 2,
    StatePaused = 3,
    StateRunning = 4,
    StateClearing = 5,
    StateLevelClear = 6,
    StateResult = 7,
    StateNextLevel = 8,
    StateGameOver = 9,
    StatePlayingStored = 10, // a stored 10 is played as StatePlaying
};

enum GameMode : int32_t
{
    ModeStory = 0,
    ModeTimeAttack = 1,
};

// Indices of itemCounts and itemTotals.
enum ItemCount : int32_t
{
    CountCoin100 = 0,
    CountCoin200 = 1,
    CountTimeBonus = 2,
    CountBomb = 3,
    ITEM_COUNT_KINDS = 4,
};

// The scene's picture buttons.
enum PlayButtonIndex : int32_t
{
    ButtonPause = 0,
    ButtonBackToMainMenu = 1,
    ButtonBackToGame = 2,
    ButtonConfirmYes = 3,
    ButtonConfirmNo = 4,
    ButtonSaveYes = 5,
    ButtonSaveNo = 6,
    ButtonOk = 7,
    PLAY_BUTTON_COUNT = 8,
};

// The fonts of DrawNumber.
enum NumberFont : int32_t
{
    FontCombo = 0,
    FontResult = 1,
    FontScore = 2,
};

constexpr int32_t TRAIN_PARTS = 3;
constexpr float RUN_START_DELAY = 1.0f;
constexpr float CHAINED_START_TIMER = 10.0f;
constexpr float TRAIN_SPEED = 240.0f; // pixels per second, doubled in fever
constexpr float ROTATE_STEP = 20.0f;  // degrees per update, whatever the step
constexpr int32_t LAST_LEVEL = 25;
constexpr int32_t FULL_TIME = 99;
constexpr int32_t CONTINUE_FILE_SIZE = 3228;
constexpr float GAME_OVER_CLICK_DELAY = 2.0f; // seconds of the game over screen that ignore clicks

// The play scene "STD_GAMEPLAY". The puzzle: board and blocks, the route and the train, items, scoring,
// combos, fever and time, and the flow of a game through its levels; around it the scene's shell: entering
// and leaving, the input of each update, the pause, question and result buttons, the drawing of a frame and
// the continue files. The fields are the game's state as the continue file and the drawing read it. The
// rules reach animation lengths, sounds and the player's records through three interfaces.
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

    // --- Board and blocks ---
    void GenerateCell(int32_t column, int32_t row);
    void GenerateBoard();
    static void ApplyOpenings(Cell& cell, int32_t rotation);
    static bool IsRotatable(const Cell& cell);
    static bool CanStartRotation(const Cell& cell);
    bool StartRotation(int32_t column, int32_t row);
    bool StartRotationAt(Point press);
    // The cell under a screen point; false outside the board (its left and top edge lines are outside).
    bool CellAtPoint(Point point, int32_t& column, int32_t& row) const;
    void AdvanceRotation(int32_t column, int32_t row);
    bool UpdateBlocks(float step);
    bool RemoveClaimed();
    int32_t RefillRemoved();
    void ClaimAll();
    bool IsSolvable();
    int32_t RollBlockKind() const;
    int32_t RollItem() const;
    void UpdateAdvancedItems();
    // The sprite holding the current stage's block pictures.
    const char* BlockSpriteName() const;

    // --- Route and train ---
    static Vector2 RandomEdgeCell();
    void AdvanceEntry();
    void RepickNextEntry();
    void InitTrain();
    void PlanRoute(float step);
    bool SearchRoute(int32_t tailColumn, int32_t tailRow);
    void LightFromEntry(int32_t column, int32_t row, int32_t mark);
    void MarkRoute(const Array<Vector2>& points, int32_t mark);
    void MoveTrain(float step);
    void StepTrain();
    // Picture of a train part: 0..15, clockwise from Up in steps of 22.5 degrees, turning toward the next
    // route point as the part closes in on its cell.
    int32_t TrainAngleIndex(int32_t part) const;
    // The item naming that picture in "P_TRAINRAD" and "P_BOGYRAD" ("0", "22", ... "337").
    static const char* TrainAngleItem(int32_t index);

    // --- Items, scoring, combos, fever and time ---
    void AddEffect(float x, float y, int32_t kind);
    void AddEffectAtCell(int32_t column, int32_t row, int32_t kind);
    void UpdateEffects(float step);
    void CollectItem();
    void BombBlast(int32_t column, int32_t row);
    void AddScore(int32_t amount, bool fromCells);
    static int32_t ChainPoints(int32_t cells);
    static int32_t GaugeGain(int32_t cells);
    void UpdateFever();
    void TickTime(float step);
    void UpdateStatistics();
    void UpdateDisplayedScore();

    // --- Game flow ---
    void SetState(int32_t newState);
    void SetupLevel(int32_t newLevel);
    static int32_t GoalsFor(int32_t forLevel);
    // A fresh game at level 1: board, counters, first run, intro.
    void StartGame();
    void PrepareRun();
    void PlaceCharacter();
    bool UpdateCharacter(float step);
    void PlayLevelMusic(int32_t musicSwitch);
    void NextLevelStep();
    void EndGame();
    void UpdateProfileRecords();
    // One update of the current state, then its clock and the effects.
    void UpdateState(float step, bool settled);
    // One update of the rules in frame order: item table, statistics, blocks, fever, state.
    void UpdateRules(float step);

    // --- Scene shell ---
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
    // The item name of a button's look ("BUTTONMENU", "YESBUTTON", ...).
    static const char* ButtonName(int32_t button);

    // --- Continue files ---
    // The current player's continue file of the game mode; empty without a player or for another mode.
    String ContinuePath() const;
    // 1 when the game was written to the continue file of its mode.
    int SaveContinue();
    // 1 when the continue file was opened; its fields replace the game's, then the train is set up again.
    int LoadContinue();
    int WriteContinue(const String& path) const;
    // A file shorter than the whole record is read as far as it goes; the rest of the game stays as it was.
    int ReadContinue(const String& path);

    // --- Drawing ---
    // Every layer of a frame, back to front, with the scene's time in scene.
    void Draw(Gf2D& display, float sceneTime);
    // Digits of font NumberFont at (x, y): left-aligned numbers start at x, right-aligned ones end with the
    // last digit's left edge at x. A value below 1 is one 0, or nothing without showZero.
    void DrawNumber(Gf2D& display, float x, float y, int32_t font, int32_t value, int leftAligned,
                    int showZero, float time) const;
    // How many segments the time bar shows for a segment picture `gateWidth` pixels wide.
    int32_t TimeBarSegments(int32_t gateWidth) const;
    // Whether the talk box shows: the character waits and the mouse is not within one cell of it.
    bool TalkBoxShown() const;
    // The cell the highlight marks, if any.
    bool HighlightedCell(int32_t& column, int32_t& row) const;

    // --- Board and blocks ---
    Board board;
    Vector2 boardOrigin; // top-left pixel of cell (0, 0)
    int32_t advancedItems = 0;

    // --- Route and train ---
    Vector2 entry;     // where the current train enters: column 0 or 7
    Vector2 nextEntry; // announced for the following run
    int32_t exitBlockedLeft[BOARD_ROWS] = {};
    int32_t exitBlockedRight[BOARD_ROWS] = {};
    Array<Vector2> route; // tail cell .. entry edge, board cells, 4 cells beyond the exit; empty when none
    float startTimer = 0.0f;
    TrainPart train[TRAIN_PARTS]; // 0 the locomotive, 2 the tail

    // --- Items, scoring, combos, fever and time ---
    int32_t score = 0;
    int32_t displayedScore = 0;
    int32_t combo = 0;
    int32_t chain = 0;
    int32_t feverGauge = 0;
    int32_t fever = 0;
    int32_t timeLeft = 0;
    float secondTimer = 0.0f;
    float levelTime = 0.0f;
    float totalTime = 0.0f;
    int32_t goalsLeft = 0;
    int32_t rotations = 0;
    int32_t maxCombo = 0;
    int32_t maxChain = 0;
    int32_t bestCombo = 0;
    int32_t bestChain = 0;
    int32_t itemCounts[ITEM_COUNT_KINDS] = {};
    int32_t itemTotals[ITEM_COUNT_KINDS] = {};
    Array<Effect> effects;

    // --- Game flow ---
    int32_t state = StateNewGame;
    int32_t stateBeforePause = 0;
    float stateTime = 0.0f;
    float pauseTime = 0.0f;
    int32_t mode = ModeStory;
    int32_t level = 1;
    int32_t stage = 0;
    int32_t introDone = 0;
    int32_t menuStep = 0;
    int32_t gameCompleted = 0;
    Character character;
    int32_t soundOn = 0; // the music switch, which also silences the sounds

    // --- Scene shell ---
    int32_t gameMode = ModeStory; // the shared game mode as it was on entry, which names the continue file
    String playerName;            // the current player on entry; none: no continue file
    float playClock = 0.0f;       // seconds of updates since entering
    Vector2 scorePos;
    Point mousePos;
    Point pressPos;
    int32_t pressed = 0;
    int32_t released = 0;
    int32_t rotationInput = 0; // 1 while presses turn blocks
    PlayButton buttons[PLAY_BUTTON_COUNT];
    int32_t saveQuestion = 0;
    int32_t resultReady = 0;
    PuzzleLooks looks; // every picture drawn, and the animation lengths of the game itself
    ClipAudio clips;   // the game's own sounds and tracks
    SharedRecords sharedRecords;

private:
    void Play(int32_t sound);
    float Duration(const char* sprite, const char* item, int32_t index) const;
    bool CanCarryRoute(const Cell& cell) const;
    bool IsExit(int32_t column, int32_t row) const;
    int32_t RouteIndexOf(int32_t column, int32_t row) const;
    // Every button where the layout puts it now.
    void PlaceButtons();
    void PlaceButtonPair(int32_t first, int32_t layout);
    void DrawBoard(Gf2D& display, float sceneTime) const;
    void DrawTrain(Gf2D& display) const;
    void DrawTime(Gf2D& display) const;
    void DrawCharacter(Gf2D& display, float sceneTime) const;
    void DrawLevelLabel(Gf2D& display) const;
    void DrawPauseMenus(Gf2D& display) const;
    void DrawResult(Gf2D& display, float sceneTime);
    Vector2 CellPixel(int32_t column, int32_t row) const;

    const PlaySprites& sprites;
    PlayAudio& audio;
    PlayRecords& records;
    SolvableSearch solvable;
};
