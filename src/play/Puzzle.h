#pragma once

#include "core/Array.h"
#include "core/Point.h"
#include "core/String.h"
#include "core/Vector2.h"
#include "play/Board.h"
#include "play/Character.h"
#include "play/Effect.h"
#include "play/PlayAudio.h"
#include "play/PlayRecords.h"
#include "play/PlaySprites.h"
#include "play/SolvableSearch.h"
#include "play/TrainPart.h"

#include <cstdint>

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

constexpr int32_t TRAIN_PARTS = 3;
constexpr float RUN_START_DELAY = 1.0f;
constexpr float CHAINED_START_TIMER = 10.0f;
constexpr float TRAIN_SPEED = 240.0f; // pixels per second, doubled in fever
constexpr float ROTATE_STEP = 20.0f;  // degrees per update, whatever the step
constexpr int32_t LAST_LEVEL = 25;
constexpr int32_t FULL_TIME = 99;
constexpr int32_t TICKING_SECONDS = 5;    // from this many seconds left, each second ticks
constexpr int32_t COUNTDOWN_SECONDS = 10; // below this many seconds left, the seconds are shown

// The puzzle: board and blocks, the route and the train, items, scoring, combos, fever and time, and the
// flow of a game through its levels with the character. It knows no scene, display or input: it learns
// animation lengths, plays sounds and hands over a game's results through three interfaces, and the scene
// feeds it updates and presses. The fields are the game's state as the continue file and the drawing read
// it. Its operations live in one source file per concern: PuzzleBlocks, PuzzleRoute, PuzzleScoring and
// PuzzleFlow.
class Puzzle
{
public:
    Puzzle(const PlaySprites& sprites, PlayAudio& audio, PlayRecords& records);

    // --- Board and blocks ---
    void GenerateCell(int32_t column, int32_t row);
    void GenerateBoard();
    static void ApplyOpenings(Cell& cell, int32_t rotation);
    static bool IsRotatable(const Cell& cell);
    static bool CanStartRotation(const Cell& cell);
    // Whether a click on the cell would turn it now: rotatable and settled in its place.
    static bool TurnsOnClick(const Cell& cell);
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
    // The top-left pixel of a cell, in floats: a character read from a continue file may stand anywhere.
    Vector2 CellPixel(int32_t column, int32_t row) const;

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
    // A game of `gameMode` on a board at `origin`, as the scene is entered: clocks and flags cleared, then a
    // fresh game.
    void BeginGame(int32_t gameMode, const Vector2& origin);
    // A fresh game at level 1: board, counters, first run, intro.
    void StartGame();
    void PrepareRun();
    void PlaceCharacter();
    bool UpdateCharacter(float step);
    void PlayLevelMusic(int32_t musicSwitch);
    void NextLevelStep();
    // The game's results to the records and the high scores; the game then goes on to endScene.
    void EndGame();
    // 1 when the records were saved.
    int UpdateProfileRecords();
    // One update of the current state, then its clock and the effects.
    void UpdateState(float step, bool settled);
    // One update of the rules in frame order: item table, statistics, blocks, fever, state.
    void UpdateRules(float step);
    // The route and the effects emptied, their memory given back (the scene is left).
    void Release();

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
    String endScene;     // once the game has ended: the scene it goes on to, the credits or the high scores
    bool recordsLost = false; // the ended game's records could not be saved

private:
    void Play(int32_t sound);
    float Duration(const char* sprite, const char* item, int32_t index) const;
    bool CanCarryRoute(const Cell& cell) const;
    bool IsExit(int32_t column, int32_t row) const;
    int32_t RouteIndexOf(int32_t column, int32_t row) const;

    const PlaySprites& sprites;
    PlayAudio& audio;
    PlayRecords& records;
    SolvableSearch solvable;
};
