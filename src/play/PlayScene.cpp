/*
 * Ties the puzzle's rules to input, buttons, sounds, notices and drawing. Enter copies the shared
 * settings and resolves pictures and notices, then starts or continues a game. Each update runs
 * the rules first and reads the mouse afterwards, so a press acts on the state the rules have just
 * left. Drawing also feeds back: it tells the scene when the intro or the result menu has played
 * out. An open notice holds the rules still and takes the clicks. The scene leaves by setting
 * nextKey, from the puzzle's end scene or from the save question.
 */
#include "play/PlayScene.h"

#include "app/GameSharedData.h"
#include "app/InputState.h"
#include "app/StateFields.h"
#include "assets/SpriteItem.h"
#include "play/PlayValues.h"

namespace
{
constexpr int32_t PLAY_LATCHES_LAST = 3; // the scene owns the release latches of key codes 0..3

// Same order as the buttons array. The confirm and save questions share the yes and no looks, so
// those appear twice.
constexpr int32_t BUTTON_LOOKS[PLAY_BUTTON_COUNT] = {
    LookButtonMenu, LookBackToMainMenu, LookBackToGame, LookYesButton,
    LookNoButton,   LookYesButton,      LookNoButton,   LookOkButton,
};
// The repeated names stay unambiguous among click targets, because ButtonShown shows the buttons
// of one question at a time.
constexpr const char* BUTTON_NAMES[PLAY_BUTTON_COUNT] = {
    "BUTTONMENU", "BACKTOMAINMENU", "BACKTOGAME", "YESBUTTON",
    "NOBUTTON",   "YESBUTTON",      "NOBUTTON",   "OKBUTTON",
};
} // namespace

PlayScene::PlayScene() : audio(clips), puzzle(looks, clips, sharedRecords), drawing(looks, puzzle) {}

// Only references to the three arguments are kept, so they must outlive the scene; Leave still
// calls the audio.
PlayScene::PlayScene(const PlaySprites& spriteLookup, PlayAudio& audioOut, PlayRecords& recordsOut)
    : audio(audioOut), puzzle(spriteLookup, audioOut, recordsOut), drawing(looks, puzzle)
{
}

int PlayScene::Enter()
{
    GameSharedData& shared = Owner<GameSharedData>();
    gameMode = shared.gameMode;
    puzzle.SetMusicSwitch(shared.musicSwitch);
    playerName = shared.playerName;
    // The pointer, the highlight and the talk box start where the player's pointer really is.
    SetPointer(shared.input.pointer);
    ResolveLooks(&shared.puzzleSprites);
    notices.SetCache(&shared.pictureCache);
    notices.LoadFromFile(NoticeDialog::COLLECTION);
    ResolveNotices(notices);
    sharedRecords.SetShared(&shared);
    clips.SetMenuMusic(&shared.music);
    clips.Load();
    // Last, because it reads what was set above: the music switch decides the button sounds, the
    // looks give the button pictures and the board origin, and player and mode name the continue
    // file.
    BeginGame(shared.resumeSavedGame);
    return 1;
}

int PlayScene::Leave()
{
    audio.StopTracks();
    for (int32_t sound = 0; sound < PLAY_SOUND_COUNT; ++sound)
        audio.StopSound(sound);
    puzzle.Release();
    // The dialog was built from the notices collection, so it goes before the collection is
    // cleared.
    notice.reset();
    notices.Clear();
    return 1;
}

// The paused argument is ignored: pausing is a state of the puzzle here, and the menus still need
// updates during it.
int PlayScene::Update(float step, int)
{
    Advance(step, Owner<SharedData>().input);
    return 1;
}

int PlayScene::Render()
{
    Draw(Owner<SharedData>().display, timeInScene);
    return 1;
}

void PlayScene::ListClickTargets(Array<ClickTarget>& targets) const
{
    // A message shown over the game takes every click.
    if (NoticeOpen())
    {
        notice->ListClickTargets(targets);
        return;
    }
    for (int32_t button = 0; button < PLAY_BUTTON_COUNT; ++button)
    {
        ClickTarget target;
        // GetBounds fills target.area while it is being tested; a button without bounds is left
        // out of the list.
        if (!ButtonShown(button) || !buttons[button].GetBounds(target.area))
            continue;
        target.name = ButtonName(button);
        targets.Append(target);
    }
}

void PlayScene::DescribeState(StateFields& fields) const
{
    fields.Add("clock", playClock);
    fields.Add("state", puzzle.State());
    fields.Add("stateBeforePause", puzzle.StateBeforePause());
    fields.Add("mode", puzzle.Mode());
    fields.Add("level", puzzle.Level());
    fields.Add("stage", puzzle.Stage());
    fields.Add("score", puzzle.Score());
    fields.Add("timeLeft", puzzle.TimeLeft());
    fields.Add("goalsLeft", puzzle.GoalsLeft());
    fields.Add("combo", puzzle.Combo());
    fields.Add("chain", puzzle.Chain());
    fields.Add("bestCombo", puzzle.BestCombo());
    fields.Add("fever", puzzle.Fever());
    fields.Add("rotations", puzzle.Rotations());
    fields.Add("menuStep", puzzle.MenuStep());
    fields.Add("saveQuestion", saveQuestion);
    fields.Add("resultReady", resultReady);
    // An entry coordinate that is NaN or not within -1000..1000 is reported as -1000.
    fields.Add("entryColumn", ToCell(puzzle.Entry().x));
    fields.Add("entryRow", ToCell(puzzle.Entry().y));
    fields.Add("character", puzzle.GetCharacter().kind);
    fields.Add("route", puzzle.Route().Count());
    fields.Add("effects", puzzle.Effects().Count());
    fields.Add("notice", NoticeShown());
}

void PlayScene::SetPlayer(const String& name, int32_t mode)
{
    playerName = name;
    gameMode = mode;
}

void PlayScene::ResolveLooks(const SpriteCollection* sprites)
{
    looks.Resolve(sprites);
}

void PlayScene::BeginGame(int32_t resume)
{
    playClock = 0.0f;
    groundClock = 0.0f;
    feverClock = 0.0f;
    lostRecordsTold = false;
    // Chosen once per game, so the music switch must be set before this; with sound off the
    // buttons get no audio at all.
    PlayAudio* buttonSounds = puzzle.SoundOn() ? &audio : nullptr;
    for (int32_t button = 0; button < PLAY_BUTTON_COUNT; ++button)
        buttons[button].Setup(looks.Get(BUTTON_LOOKS[button]), buttonSounds, SoundButtonClick,
                              SoundButtonClick);
    saveQuestion = 0;
    rotationInput = 0;
    resultReady = 0;
    pressed = 0;
    released = 0;
    Vector2 boardOrigin;
    looks.Position(LookBackgroundPos, LAYOUT_BOARD, 0.0f, boardOrigin);
    puzzle.BeginGame(gameMode, boardOrigin);
    // Runs on top of the fresh game begun above. The result is ignored: a missing continue file
    // does not stop the scene from starting.
    if (resume)
        LoadContinue();
    // After the load, when a continued game has replaced the fresh one's fields.
    puzzle.PlayLevelMusic(puzzle.SoundOn());
}

void PlayScene::Advance(float step, InputState& input)
{
    playClock += step;
    // With a notice open only playClock moves on; the rules and the ground and fever clocks wait.
    if (NoticeOpen())
    {
        UpdateNotice(step, input);
        return;
    }
    puzzle.UpdateRules(step);
    AdvanceLooks(step);
    FollowEndOfGame();
    InputStep(step, input);
    PauseKey(input);
}

// Each event is cleared as it is taken, so pressed and released describe this update alone. The
// move is read first, so a press or release in the same update has the last word on mousePos.
void PlayScene::TakeInput(InputState& input)
{
    if (input.mouseMoved.happened)
    {
        mousePos = input.mouseMoved.point;
        input.mouseMoved.happened = 0;
    }
    // A press or a release is where the pointer is, even when no move came before it (a tap).
    pressed = 0;
    if (input.leftDown.happened)
    {
        pressPos = input.leftDown.point;
        mousePos = pressPos;
        pressed = 1;
        input.leftDown.happened = 0;
    }
    released = 0;
    if (input.leftUp.happened)
    {
        pressPos = input.leftUp.point;
        mousePos = pressPos;
        released = 1;
        input.leftUp.happened = 0;
    }
    input.rightUp.happened = 0;
}

void PlayScene::InputStep(float step, InputState& input)
{
    TakeInput(input);
    // Before any button is processed, so that clicks are tested against the places the layout
    // gives now.
    PlaceButtons();
    // Only the states that call RotateOnPress below set it again, so it falls back to 0 as soon as
    // the game leaves them.
    rotationInput = 0;
    switch (puzzle.State())
    {
    case StatePlaying:
    case StatePlayingStored:
        RotateOnPress();
        buttons[ButtonPause].Process(step, mousePos, pressed, released);
        if (buttons[ButtonPause].Clicked(0))
            puzzle.SetState(StatePaused);
        break;
    case StateRunning:
    case StateClearing:
        RotateOnPress();
        break;
    case StatePaused:
    case StateGameOver:
        MenuStep(step);
        break;
    case StateResult:
        if (resultReady)
        {
            buttons[ButtonOk].Process(step, mousePos, pressed, released);
            if (buttons[ButtonOk].Clicked(1))
            {
                // Makes the next level's result menu come in again before its OK button takes
                // clicks.
                resultReady = 0;
                puzzle.SetState(StateNextLevel);
            }
        }
        break;
    default:
        break;
    }
    released = 0;
}

void PlayScene::RotateOnPress()
{
    // Set with or without a press, because the drawing uses it to know that blocks can be turned.
    rotationInput = 1;
    if (pressed)
        puzzle.StartRotationAt(pressPos);
}

void PlayScene::MenuStep(float step)
{
    if (puzzle.State() == StateGameOver)
    {
        // The game ends one update after the click, so the click's frame still shows the screen.
        if (puzzle.MenuStep() == 1)
        {
            // Menu step 1 stays set after the game has ended, so this check keeps the results from
            // being handed over twice.
            if (puzzle.EndScene().IsEmpty())
                puzzle.EndGame();
            FollowEndOfGame();
        }
        else if (released && GameOverTakesClicks())
        {
            puzzle.SetMenuStep(1);
        }
        return;
    }

    // A hidden button is neither processed nor counted as clicked. In the else-if chains below, a
    // click on the first button also means the second is not processed in that update.
    const auto process = [&](int32_t button)
    {
        if (!ButtonShown(button))
            return false;
        buttons[button].Process(step, mousePos, pressed, released);
        return buttons[button].Clicked(1) != 0;
    };
    // Step 0 is the pause menu. Back to main menu leads to step 1 with saveQuestion 0, the confirm
    // question; yes there sets saveQuestion to 1, the save question, while no returns to step 0.
    if (puzzle.MenuStep() == 0)
    {
        if (process(ButtonBackToMainMenu))
        {
            puzzle.SetMenuStep(1);
            saveQuestion = 0;
        }
        else if (process(ButtonBackToGame))
        {
            // Pausing is possible from both Playing and PlayingStored, so the state to return to
            // is asked for, not assumed.
            puzzle.SetState(puzzle.StateBeforePause());
            buttons[ButtonPause].Clicked(1);
        }
    }
    else if (saveQuestion == 0)
    {
        if (process(ButtonConfirmYes))
            saveQuestion = 1;
        else if (process(ButtonConfirmNo))
            puzzle.SetMenuStep(0);
    }
    else
    {
        if (process(ButtonSaveYes))
            SaveAndLeave();
        else if (process(ButtonSaveNo))
        {
            nextKey = "SCENE_MAIN_MENU";
        }
    }
}

void PlayScene::PauseKey(InputState& input)
{
    if (puzzle.State() == StatePlaying || puzzle.State() == StatePlayingStored)
    {
        if (input.releaseLatch[KeyCode::PhoneMinus])
        {
            // Cleared as it is read, so one release pauses once.
            input.releaseLatch[KeyCode::PhoneMinus] = 0;
            puzzle.SetState(StatePaused);
        }
        return;
    }
    // Presses made while the game does not listen are not kept for later.
    for (int32_t code = 0; code <= PLAY_LATCHES_LAST; ++code)
        input.releaseLatch[code] = 0;
}

bool PlayScene::ButtonShown(int32_t button) const
{
    switch (button)
    {
    case ButtonPause:
        return puzzle.State() == StatePlaying || puzzle.State() == StatePlayingStored;
    case ButtonBackToMainMenu:
    case ButtonBackToGame:
    {
        // The two buttons wait until the menu's animation has played: with a 0.5 second animation
        // they are still hidden at 0.5 and shown just after. Without the look the wait is 0
        // seconds.
        const SpriteItem* menu = looks.Get(LookPauseMenu);
        return puzzle.State() == StatePaused && puzzle.MenuStep() == 0 &&
               puzzle.PauseTime() > (menu ? menu->Duration() : 0.0f);
    }
    case ButtonConfirmYes:
    case ButtonConfirmNo:
        return puzzle.State() == StatePaused && puzzle.MenuStep() == 1 && saveQuestion == 0;
    case ButtonSaveYes:
    case ButtonSaveNo:
        return puzzle.State() == StatePaused && puzzle.MenuStep() == 1 && saveQuestion != 0;
    case ButtonOk:
        return puzzle.State() == StateResult && resultReady != 0;
    default:
        return false;
    }
}

bool PlayScene::GameOverTakesClicks() const
{
    // The menu step check ends this once a click has been accepted. The delay is exclusive: at
    // exactly 2.0 seconds a click is still ignored.
    return puzzle.State() == StateGameOver && puzzle.MenuStep() == 0 &&
           puzzle.StateTime() > GAME_OVER_CLICK_DELAY;
}

bool PlayScene::FeverShown() const
{
    return puzzle.Fever() != 0 && puzzle.Combo() >= 2;
}

void PlayScene::AdvanceLooks(float step)
{
    // The doubled step is added to a running sum so the clock changes pace without jumping: at 10
    // seconds a fever step of 0.02 gives 10.04, where doubling the total would leap to about 20.
    groundClock += FeverShown() ? 2.0f * step : step;
    // Losing the fever resets its clock, while a pause merely holds it.
    if (!FeverShown())
        feverClock = 0.0f;
    else if (puzzle.State() != StatePaused)
        feverClock += step;
}

const char* PlayScene::ButtonName(int32_t button)
{
    return button >= 0 && button < PLAY_BUTTON_COUNT ? BUTTON_NAMES[button] : "";
}

// Each button keeps its previous place when the layout gives no position. The pause and OK buttons
// follow the state's clock, the paused questions follow the pause clock.
void PlayScene::PlaceButtons()
{
    Vector2 at;
    if (looks.Position(LookBackgroundPos, LAYOUT_PAUSE_BUTTON, puzzle.StateTime(), at))
        buttons[ButtonPause].SetPosition(ToPoint(at));
    PlaceButtonPair(ButtonBackToMainMenu, LookPauseMenuPos);
    PlaceButtonPair(ButtonConfirmYes, LookConfirmMenuPos);
    PlaceButtonPair(ButtonSaveYes, LookSaveGameMenuPos);
    if (looks.Position(LookResultPos, RESULT_OK, puzzle.StateTime(), at))
        buttons[ButtonOk].SetPosition(ToPoint(at));
}

// A question's two buttons lie at its anchor (anim 3 of its layout) plus anims 0 and 1.
void PlayScene::PlaceButtonPair(int32_t first, int32_t layout)
{
    Vector2 anchor;
    looks.Position(layout, MENU_ANCHOR, puzzle.PauseTime(), anchor);
    for (int32_t i = 0; i < 2; ++i)
    {
        Vector2 offset;
        // Relies on a question's two buttons being neighbours in PlayButtonIndex. An anchor of
        // (300, 200) and an offset of (40, 10) put the button at (340, 210).
        if (looks.Position(layout, i, puzzle.PauseTime(), offset))
            buttons[first + i].SetPosition(ToPoint(anchor + offset));
    }
}

void PlayScene::FollowEndOfGame()
{
    // Nothing to do when the scene is already leaving, the game has not ended, or a notice still
    // has to be read.
    if (!nextKey.IsEmpty() || puzzle.EndScene().IsEmpty() || NoticeOpen())
        return;
    if (puzzle.RecordsLost() && !lostRecordsTold)
    {
        // Set before showing, so the call made after the notice closes falls through to nextKey.
        // If the notice cannot be shown, the scene leaves at once.
        lostRecordsTold = true;
        if (ShowNotice("RECORDS_NOT_SAVED"))
            return;
    }
    nextKey = puzzle.EndScene();
}

// The records are updated only after the continue file is written. After either failure nextKey
// stays empty and saveQuestion stays 1, so the save question is there again once the notice
// closes.
void PlayScene::SaveAndLeave()
{
    if (!SaveContinue())
        ShowNotice("GAME_NOT_SAVED");
    else if (!puzzle.UpdateProfileRecords())
        ShowNotice("RECORDS_NOT_SAVED");
    else
        nextKey = "SCENE_MAIN_MENU";
}

void PlayScene::ResolveNotices(const SpriteCollection& collection)
{
    notice = std::make_unique<NoticeDialog>();
    notice->Build(collection);
}

String PlayScene::NoticeShown() const
{
    return notice ? notice->GetMessage() : String();
}

int PlayScene::ShowNotice(const char* name)
{
    // Without a dialog this gives 0, which FollowEndOfGame takes as leave to go on.
    return notice ? notice->Show(name) : 0;
}

bool PlayScene::NoticeOpen() const
{
    return notice && notice->IsVisible();
}

void PlayScene::UpdateNotice(float step, InputState& input)
{
    int handled = 0;
    notice->Update(step, input, handled, Vector2());
    // After the dialog has had its turn, this takes the mouse events still left, so a click on the
    // notice does not reach the game behind it.
    TakeInput(input);
    PauseKey(input);
    // If the notice was closed in this update and the game has ended, the scene can leave right
    // away.
    FollowEndOfGame();
}

String PlayScene::ContinuePath() const
{
    return ContinueFile::PathFor(playerName, gameMode);
}

int PlayScene::SaveContinue()
{
    // The file then carries the same mode that names it in ContinuePath.
    puzzle.SetMode(gameMode);
    return ContinueFile::Write(puzzle, ContinuePath());
}

int PlayScene::LoadContinue()
{
    if (!ContinueFile::Read(puzzle, ContinuePath()))
        return 0;
    // The game goes on in the mode it was continued in, whatever the file says: its rules and its records.
    puzzle.SetMode(gameMode);
    // Only after the fields have been read, since the train is set up from the continued game.
    puzzle.InitTrain();
    return 1;
}

void PlayScene::Draw(Gf2D& display, float sceneTime)
{
    // Counts per drawn frame, not per update of the rules.
    puzzle.UpdateDisplayedScore();
    const PlayControls controls = Controls();
    drawing.Draw(display, sceneTime, controls);
    if (NoticeOpen())
    {
        notice->Render(display);
        drawing.DrawPointer(display, sceneTime, controls);
    }
    if (puzzle.State() == StateIntro && drawing.IntroShownWhole())
        puzzle.SetIntroDone();
    // The drawing changes nothing itself, so the scene records what it reports. The OK button
    // therefore works only after a frame has shown the whole menu.
    if (puzzle.State() == StateResult && drawing.ResultShownWhole())
        resultReady = 1;
}

PlayControls PlayScene::Controls() const
{
    PlayControls controls;
    // Points at the scene's own array, so the result must not outlive the scene.
    controls.buttons = buttons;
    controls.mousePos = mousePos;
    controls.rotationInput = rotationInput;
    controls.saveQuestion = saveQuestion;
    // One flag serves both menu buttons, because ButtonShown treats them alike.
    controls.menuButtonsShown = ButtonShown(ButtonBackToMainMenu);
    controls.gameOverClickable = GameOverTakesClicks();
    controls.groundTime = groundClock;
    controls.feverShown = FeverShown();
    controls.feverTime = feverClock;
    return controls;
}
