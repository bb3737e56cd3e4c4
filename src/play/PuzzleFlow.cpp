/*
 * Runs the game's state machine, from the intro through route planning, the train's run and the
 * clearing of blocks to the next level or game over. UpdateRules is the step for one update: it
 * animates the blocks first and hands the settled result to UpdateState, which picks the next
 * state. SetState does the work tied to entering a state, such as counting the combo or stopping
 * the music. BeginGame and StartGame reset the whole game, SetupLevel resets one level, and
 * PrepareRun sets up each run of the train.
 */
#include "play/Puzzle.h"

#include "play/PlayValues.h"
#include "play/PuzzleLooks.h"

#include <algorithm>

// Ignores unknown states and a repeat of the current one, so entry work such as ++combo happens
// once per change.
void Puzzle::SetState(int32_t newState)
{
    if (newState < StateNewGame || newState > StatePlayingStored || newState == state)
        return;
    stateTime = 0.0f;
    switch (newState)
    {
    case StatePaused:
        // Works because state is overwritten only after the switch.
        stateBeforePause = state;
        break;
    case StateRunning:
        ++combo;
        RepickNextEntry();
        break;
    case StateLevelClear:
        audio.StopTracks();
        Play(SoundClearLevel);
        break;
    case StateGameOver:
        audio.StopTracks();
        Play(SoundGameOver);
        break;
    default:
        break;
    }
    state = newState;
    pauseTime = 0.0f;
}

// The integer division raises the goal by 3 every third level: levels 1 and 2 need 5, level 3
// needs 8, and from level 15 on it stays at 20.
int32_t Puzzle::GoalsFor(int32_t forLevel)
{
    return std::min((forLevel / 3) * 3 + 5, 20);
}

// Clears the counters of one level; score, bestCombo, bestChain and itemTotals belong to the whole
// game and are left alone.
void Puzzle::SetupLevel(int32_t newLevel)
{
    stage = 0;
    rotations = 0;
    maxCombo = 0;
    maxChain = 0;
    levelTime = 0.0f;
    for (int32_t& count : itemCounts)
        count = 0;
    combo = 0;
    chain = 0;
    level = std::clamp(newLevel, 1, 99);
    // Time attack carries the time left over into the next level.
    if (mode != ModeTimeAttack || newLevel == 1)
        timeLeft = FULL_TIME;
    goalsLeft = GoalsFor(level);
    // Each stage lasts five levels and the stages repeat: levels 1 to 5 use stage 0, levels 6 to
    // 10 stage 1, and level 26 is back at stage 0.
    stage = ((level - 1) / 5) % PUZZLE_STAGES;
}

void Puzzle::BeginGame(int32_t gameMode, const Vector2& origin)
{
    mode = std::clamp(gameMode, static_cast<int32_t>(ModeStory), static_cast<int32_t>(ModeTimeAttack));
    advancedItems = 0;
    pauseTime = 0.0f;
    // Reset here as well, because SetState returns early when the game is already in StateIntro.
    stateTime = 0.0f;
    secondTimer = 0.0f;
    gameCompleted = 0;
    introDone = 0;
    boardOrigin = origin;
    endScene.Clear();
    recordsLost = false;
    StartGame();
}

void Puzzle::StartGame()
{
    GenerateBoard();
    SetState(StateIntro);
    PrepareRun();
    score = 0;
    displayedScore = 0;
    feverGauge = 0;
    fever = 0;
    advancedItems = 0;
    bestCombo = 0;
    bestChain = 0;
    totalTime = 0.0f;
    for (int32_t& total : itemTotals)
        total = 0;
    SetupLevel(1);
}

void Puzzle::PrepareRun()
{
    menuStep = 0;
    startTimer = 0.0f;
    // Has to come before PlaceCharacter, which takes its cell from entry.
    AdvanceEntry();
    PlaceCharacter();
    InitTrain();
}

void Puzzle::PlaceCharacter()
{
    const int32_t column = ToCell(entry.x);
    // An entry in column 0 uses the left-hand character, any other column the right-hand one.
    character.Place(column != 0 ? CharacterArrivingRight : CharacterArrivingLeft, column, ToCell(entry.y));
}

// Returns true once the character no longer holds up the train: it is absent, has no animation, or
// has finished leaving. StateRunning waits for this, while StatePlaying ignores the result and
// asks IsWaiting instead.
bool Puzzle::UpdateCharacter(float step)
{
    float length = 0.0f;
    if (character.kind == CharacterAbsent)
        return true;
    if (!sprites.AnimationDuration(ROCKET_SPRITE, "CHARACTER", character.kind, length))
    {
        // Without its animation the character waits at once and is gone as soon as the train runs, so
        // the clock and the trains go on.
        if (state == StateRunning)
            character.kind = CharacterAbsent;
        else if (character.kind == CharacterArrivingRight || character.kind == CharacterArrivingLeft)
            character.kind =
                character.kind == CharacterArrivingRight ? CharacterWaitingRight : CharacterWaitingLeft;
        character.time = 0.0f;
        return true;
    }

    const bool running = state == StateRunning;
    const auto leave = [this](int32_t leavingKind)
    {
        character.kind = leavingKind;
        character.time = 0.0f;
        AddEffectAtCell(character.column, character.row, EffectCharacterLeaves);
    };
    bool gone = false;
    switch (character.kind)
    {
    case CharacterArrivingRight:
    case CharacterArrivingLeft:
        if (character.time > length)
        {
            character.kind =
                character.kind == CharacterArrivingRight ? CharacterWaitingRight : CharacterWaitingLeft;
            character.time = 0.0f;
        }
        else if (character.time == 0.0f)
        {
            // The clock is zero only on the first update of the arrival, so the effect is added
            // once.
            AddEffectAtCell(character.column, character.row, EffectCharacterArrives);
        }
        break;
    case CharacterWaitingRight:
    case CharacterWaitingLeft:
        // The character waits, its animation looping, until the train starts.
        if (running)
            leave(character.kind == CharacterWaitingRight ? CharacterLeavingRight : CharacterLeavingLeft);
        break;
    case CharacterLeavingRight:
    case CharacterLeavingLeft:
        gone = character.time > length;
        break;
    default:
        break;
    }
    // In fever the character's animations run at double speed.
    character.time += fever ? 2.0f * step : step;
    return gone;
}

void Puzzle::PlayLevelMusic(int32_t musicSwitch)
{
    audio.StopMenuMusic();
    if (!musicSwitch)
    {
        audio.StopTracks();
        return;
    }
    int32_t track = TrackTheme1;
    if (fever)
        track = TrackInfinity;
    else if (stage >= 0 && stage < PUZZLE_STAGES)
        track = TrackTheme1 + stage;
    // Leaves a track that is already playing alone, so it does not start over.
    if (audio.IsTrackPlaying(track))
        return;
    audio.StopTracks();
    audio.PlayTrack(track);
}

void Puzzle::NextLevelStep()
{
    if ((mode == ModeStory || mode == ModeTimeAttack) && level >= LAST_LEVEL)
    {
        // EndGame reads the flag for the records and for the choice of scene, so it is needed only
        // during that call.
        gameCompleted = 1;
        EndGame();
        gameCompleted = 0;
    }
    // Raised before GenerateBoard, because the item rolls depend on the level.
    level += 1;
    GenerateBoard();
    PrepareRun();
    SetupLevel(level);
    Empty(effects);
}

int Puzzle::UpdateProfileRecords()
{
    GameResults results;
    results.bestCombo = bestCombo;
    results.bestChain = bestChain;
    for (int32_t i = 0; i < ITEM_COUNT_KINDS; ++i)
        results.itemTotals[i] = itemTotals[i];
    results.score = score;
    results.totalTime = totalTime;
    return records.UpdateProfileRecords(mode, results, gameCompleted);
}

void Puzzle::EndGame()
{
    recordsLost = !UpdateProfileRecords();
    records.PostScore(score);
    endScene = gameCompleted ? "SCENE_CREDIT" : "SCENE_HIGH_SCORE";
}

void Puzzle::UpdateState(float step, bool settled)
{
    // Kept so that stateTime grows only when the state did not change; a new state therefore
    // starts at zero.
    const int32_t before = state;
    switch (state == StatePlayingStored ? StatePlaying : state)
    {
    case StateNewGame:
        StartGame();
        break;
    case StateIntro:
        if (introDone)
        {
            PlayLevelMusic(soundOn);
            SetState(StatePlaying);
            introDone = 0;
        }
        break;
    case StatePlaying:
        if (combo > 0)
        {
            // A chain does not wait for the character or the clock: the next route starts at once, or the
            // chain is over.
            if (settled)
            {
                PlanRoute(step);
                if (route.Count() == 0)
                    for (Cell& cell : board.cells)
                        cell.mark = MarkUnlit;
            }
            break;
        }
        UpdateCharacter(step);
        // The level clock and the planning of a first route hold until the character has arrived.
        if (!character.IsWaiting())
            break;
        // Level 99 is left out, so meeting the goals does not clear it here.
        if (level >= 1 && level <= 98 && goalsLeft <= 0)
        {
            ClaimAll();
            SetState(StateLevelClear);
        }
        else if (IsSolvable() && timeLeft > 0)
        {
            // Time runs even while blocks move, but a route is planned only on a settled board.
            TickTime(step);
            if (settled)
                PlanRoute(step);
        }
        else
        {
            SetState(StateGameOver);
        }
        break;
    case StatePaused:
        pauseTime += step;
        break;
    case StateRunning:
        if (combo > 1)
        {
            // From the second run of a combo on, an absent character makes UpdateCharacter return
            // true at once, so the train starts without delay.
            character.kind = CharacterAbsent;
            character.time = 0.0f;
        }
        if (!UpdateCharacter(step))
            break;
        MoveTrain(step);
        if (route.Count() != 0)
            break;
        audio.StopSound(SoundTrain);
        // Takes two updates: the first removes the claimed cells and plays the sound, the next
        // finds none left and goes on to StateClearing.
        if (RemoveClaimed())
        {
            Play(SoundUpScore);
        }
        else
        {
            if (combo > 1)
                AddEffect(0.0f, 0.0f, EffectCombo);
            SetState(StateClearing);
        }
        break;
    case StateClearing:
        if (settled)
        {
            // RefillRemoved returns the number of cells it replaced, and that number is what gets
            // scored.
            AddScore(RefillRemoved(), true);
            PrepareRun();
            SetState(StatePlaying);
        }
        break;
    case StateLevelClear:
        // Repeated each update, which keeps the character at the start of its arrival until the
        // sweep is over.
        PlaceCharacter();
        if (settled)
            SetState(StateResult);
        break;
    case StateNextLevel:
        NextLevelStep();
        SetState(StateIntro);
        break;
    default: // Result and GameOver wait for the player
        break;
    }
    if (state == before)
        stateTime += step;
    if (state != StatePaused)
        UpdateEffects(step);
}

void Puzzle::UpdateRules(float step)
{
    UpdateAdvancedItems();
    UpdateStatistics();
    // Must run before UpdateState, which would otherwise decide on the board of the previous
    // update.
    const bool settled = UpdateBlocks(step);
    UpdateFever();
    UpdateState(step, settled);
}

void Puzzle::Release()
{
    route.Clear();
    effects.Clear();
}
