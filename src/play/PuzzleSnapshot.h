#pragma once

#include "core/Array.h"
#include "core/String.h"
#include "core/Vector2.h"
#include "play/Board.h"
#include "play/Character.h"
#include "play/Effect.h"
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

// The puzzle's state as plain fields: the model keeps its own privately, and exports and restores it whole.
// The continue file lays its saved fields out over one, and tests and benchmarks set a position by editing
// one (Puzzle::SetUp).
struct PuzzleSnapshot
{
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
};
