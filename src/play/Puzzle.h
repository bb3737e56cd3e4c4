#pragma once

#include "core/Array.h"
#include "core/Point.h"
#include "core/String.h"
#include "core/Vector2.h"
#include "play/PlayAudio.h"
#include "play/PlayRecords.h"
#include "play/PlaySprites.h"
#include "play/PuzzleSnapshot.h"
#include "play/SolvableSearch.h"

#include <cstdint>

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
// feeds it updates and presses. Its state is a snapshot's fields, private to it: the drawing and the tools
// read it through const access, and only the operations change it. Its operations live in one source file per
// concern: PuzzleBlocks, PuzzleRoute, PuzzleScoring and PuzzleFlow.
class Puzzle : private PuzzleSnapshot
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
    // What the scene hands over: the music switch, which also silences the sounds; the game mode as entered;
    // the pause menu's step; that the level's intro has been shown whole.
    void SetMusicSwitch(int32_t on) { soundOn = on; }
    void SetMode(int32_t gameMode) { mode = gameMode; }
    void SetMenuStep(int32_t step) { menuStep = step; }
    void SetIntroDone() { introDone = 1; }

    // --- The state, read ---
    const Board& GetBoard() const { return board; }
    const Vector2& BoardOrigin() const { return boardOrigin; }
    int32_t AdvancedItems() const { return advancedItems; }
    const Vector2& Entry() const { return entry; }
    const Vector2& NextEntry() const { return nextEntry; }
    int32_t ExitBlockedLeft(int32_t row) const { return exitBlockedLeft[row]; }
    int32_t ExitBlockedRight(int32_t row) const { return exitBlockedRight[row]; }
    const Array<Vector2>& Route() const { return route; }
    float StartTimer() const { return startTimer; }
    const TrainPart& Train(int32_t part) const { return train[part]; }
    int32_t Score() const { return score; }
    int32_t DisplayedScore() const { return displayedScore; }
    int32_t Combo() const { return combo; }
    int32_t Chain() const { return chain; }
    int32_t FeverGauge() const { return feverGauge; }
    int32_t Fever() const { return fever; }
    int32_t TimeLeft() const { return timeLeft; }
    float SecondTimer() const { return secondTimer; }
    float LevelTime() const { return levelTime; }
    float TotalTime() const { return totalTime; }
    int32_t GoalsLeft() const { return goalsLeft; }
    int32_t Rotations() const { return rotations; }
    int32_t MaxCombo() const { return maxCombo; }
    int32_t MaxChain() const { return maxChain; }
    int32_t BestCombo() const { return bestCombo; }
    int32_t BestChain() const { return bestChain; }
    int32_t ItemCounts(int32_t kind) const { return itemCounts[kind]; }
    int32_t ItemTotals(int32_t kind) const { return itemTotals[kind]; }
    const Array<Effect>& Effects() const { return effects; }
    int32_t State() const { return state; }
    int32_t StateBeforePause() const { return stateBeforePause; }
    float StateTime() const { return stateTime; }
    float PauseTime() const { return pauseTime; }
    int32_t Mode() const { return mode; }
    int32_t Level() const { return level; }
    int32_t Stage() const { return stage; }
    int32_t IntroDone() const { return introDone; }
    int32_t MenuStep() const { return menuStep; }
    int32_t GameCompleted() const { return gameCompleted; }
    const Character& GetCharacter() const { return character; }
    int32_t SoundOn() const { return soundOn; }
    const String& EndScene() const { return endScene; }
    bool RecordsLost() const { return recordsLost; }

    // --- The state, whole ---
    PuzzleSnapshot Snapshot() const { return *this; }
    void Restore(const PuzzleSnapshot& snapshot) { static_cast<PuzzleSnapshot&>(*this) = snapshot; }
    // A position set by hand, for tests, benchmarks and tandoval-run's test jumps: `change` edits a snapshot
    // of the state, which then replaces it. The game itself changes its state only through the operations.
    template <typename Change> void SetUp(Change change)
    {
        PuzzleSnapshot snapshot = Snapshot();
        change(snapshot);
        Restore(snapshot);
    }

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
