#include "play/PlayScene.h"

#include "app/GameSharedData.h"
#include "app/InputState.h"
#include "app/StateFields.h"
#include "assets/SpriteItem.h"
#include "play/PlayValues.h"

namespace
{
constexpr int32_t PLAY_LATCHES_LAST = 3; // the scene owns the release latches of key codes 0..3

constexpr int32_t BUTTON_LOOKS[PLAY_BUTTON_COUNT] = {
    LookButtonMenu, LookBackToMainMenu, LookBackToGame, LookYesButton,
    LookNoButton,   LookYesButton,      LookNoButton,   LookOkButton,
};
constexpr const char* BUTTON_NAMES[PLAY_BUTTON_COUNT] = {
    "BUTTONMENU", "BACKTOMAINMENU", "BACKTOGAME", "YESBUTTON",
    "NOBUTTON",   "YESBUTTON",      "NOBUTTON",   "OKBUTTON",
};
} // namespace

PlayScene::PlayScene() : audio(clips), puzzle(looks, clips, sharedRecords), drawing(looks, puzzle) {}

PlayScene::PlayScene(const PlaySprites& spriteLookup, PlayAudio& audioOut, PlayRecords& recordsOut)
    : audio(audioOut), puzzle(spriteLookup, audioOut, recordsOut), drawing(looks, puzzle)
{
}

int PlayScene::Enter()
{
    GameSharedData& shared = Owner<GameSharedData>();
    gameMode = shared.gameMode;
    puzzle.soundOn = shared.musicSwitch;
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
    BeginGame(shared.resumeSavedGame);
    return 1;
}

int PlayScene::Leave()
{
    audio.StopTracks();
    for (int32_t sound = 0; sound < PLAY_SOUND_COUNT; ++sound)
        audio.StopSound(sound);
    puzzle.Release();
    notice.reset();
    notices.Clear();
    return 1;
}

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
        if (!ButtonShown(button) || !buttons[button].GetBounds(target.area))
            continue;
        target.name = ButtonName(button);
        targets.Append(target);
    }
}

void PlayScene::DescribeState(StateFields& fields) const
{
    fields.Add("clock", playClock);
    fields.Add("state", puzzle.state);
    fields.Add("stateBeforePause", puzzle.stateBeforePause);
    fields.Add("mode", puzzle.mode);
    fields.Add("level", puzzle.level);
    fields.Add("stage", puzzle.stage);
    fields.Add("score", puzzle.score);
    fields.Add("timeLeft", puzzle.timeLeft);
    fields.Add("goalsLeft", puzzle.goalsLeft);
    fields.Add("combo", puzzle.combo);
    fields.Add("chain", puzzle.chain);
    fields.Add("bestCombo", puzzle.bestCombo);
    fields.Add("fever", puzzle.fever);
    fields.Add("rotations", puzzle.rotations);
    fields.Add("menuStep", puzzle.menuStep);
    fields.Add("saveQuestion", saveQuestion);
    fields.Add("resultReady", resultReady);
    fields.Add("entryColumn", ToCell(puzzle.entry.x));
    fields.Add("entryRow", ToCell(puzzle.entry.y));
    fields.Add("character", puzzle.character.kind);
    fields.Add("route", puzzle.route.Count());
    fields.Add("effects", puzzle.effects.Count());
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
    PlayAudio* buttonSounds = puzzle.soundOn ? &audio : nullptr;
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
    if (resume)
        LoadContinue();
    puzzle.PlayLevelMusic(puzzle.soundOn);
}

void PlayScene::Advance(float step, InputState& input)
{
    playClock += step;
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
    PlaceButtons();
    rotationInput = 0;
    switch (puzzle.state)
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
    rotationInput = 1;
    if (pressed)
        puzzle.StartRotationAt(pressPos);
}

void PlayScene::MenuStep(float step)
{
    if (puzzle.state == StateGameOver)
    {
        // The game ends one update after the click, so the click's frame still shows the screen.
        if (puzzle.menuStep == 1)
        {
            if (puzzle.endScene.IsEmpty())
                puzzle.EndGame();
            FollowEndOfGame();
        }
        else if (released && GameOverTakesClicks())
        {
            puzzle.menuStep = 1;
        }
        return;
    }

    const auto process = [&](int32_t button)
    {
        if (!ButtonShown(button))
            return false;
        buttons[button].Process(step, mousePos, pressed, released);
        return buttons[button].Clicked(1) != 0;
    };
    if (puzzle.menuStep == 0)
    {
        if (process(ButtonBackToMainMenu))
        {
            puzzle.menuStep = 1;
            saveQuestion = 0;
        }
        else if (process(ButtonBackToGame))
        {
            puzzle.SetState(puzzle.stateBeforePause);
            buttons[ButtonPause].Clicked(1);
        }
    }
    else if (saveQuestion == 0)
    {
        if (process(ButtonConfirmYes))
            saveQuestion = 1;
        else if (process(ButtonConfirmNo))
            puzzle.menuStep = 0;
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
    if (puzzle.state == StatePlaying || puzzle.state == StatePlayingStored)
    {
        if (input.releaseLatch[KeyCode::PhoneMinus])
        {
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
        return puzzle.state == StatePlaying || puzzle.state == StatePlayingStored;
    case ButtonBackToMainMenu:
    case ButtonBackToGame:
    {
        const SpriteItem* menu = looks.Get(LookPauseMenu);
        return puzzle.state == StatePaused && puzzle.menuStep == 0 &&
               puzzle.pauseTime > (menu ? menu->Duration() : 0.0f);
    }
    case ButtonConfirmYes:
    case ButtonConfirmNo:
        return puzzle.state == StatePaused && puzzle.menuStep == 1 && saveQuestion == 0;
    case ButtonSaveYes:
    case ButtonSaveNo:
        return puzzle.state == StatePaused && puzzle.menuStep == 1 && saveQuestion != 0;
    case ButtonOk:
        return puzzle.state == StateResult && resultReady != 0;
    default:
        return false;
    }
}

bool PlayScene::GameOverTakesClicks() const
{
    return puzzle.state == StateGameOver && puzzle.menuStep == 0 && puzzle.stateTime > GAME_OVER_CLICK_DELAY;
}

bool PlayScene::FeverShown() const
{
    return puzzle.fever != 0 && puzzle.combo >= 2;
}

void PlayScene::AdvanceLooks(float step)
{
    groundClock += FeverShown() ? 2.0f * step : step;
    if (!FeverShown())
        feverClock = 0.0f;
    else if (puzzle.state != StatePaused)
        feverClock += step;
}

const char* PlayScene::ButtonName(int32_t button)
{
    return button >= 0 && button < PLAY_BUTTON_COUNT ? BUTTON_NAMES[button] : "";
}

void PlayScene::PlaceButtons()
{
    Vector2 at;
    if (looks.Position(LookBackgroundPos, LAYOUT_PAUSE_BUTTON, puzzle.stateTime, at))
        buttons[ButtonPause].SetPosition(ToPoint(at));
    PlaceButtonPair(ButtonBackToMainMenu, LookPauseMenuPos);
    PlaceButtonPair(ButtonConfirmYes, LookConfirmMenuPos);
    PlaceButtonPair(ButtonSaveYes, LookSaveGameMenuPos);
    if (looks.Position(LookResultPos, RESULT_OK, puzzle.stateTime, at))
        buttons[ButtonOk].SetPosition(ToPoint(at));
}

// A question's two buttons lie at its anchor (anim 3 of its layout) plus anims 0 and 1.
void PlayScene::PlaceButtonPair(int32_t first, int32_t layout)
{
    Vector2 anchor;
    looks.Position(layout, MENU_ANCHOR, puzzle.pauseTime, anchor);
    for (int32_t i = 0; i < 2; ++i)
    {
        Vector2 offset;
        if (looks.Position(layout, i, puzzle.pauseTime, offset))
            buttons[first + i].SetPosition(ToPoint(anchor + offset));
    }
}

void PlayScene::FollowEndOfGame()
{
    if (!nextKey.IsEmpty() || puzzle.endScene.IsEmpty() || NoticeOpen())
        return;
    if (puzzle.recordsLost && !lostRecordsTold)
    {
        lostRecordsTold = true;
        if (ShowNotice("RECORDS_NOT_SAVED"))
            return;
    }
    nextKey = puzzle.endScene;
}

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
    TakeInput(input);
    PauseKey(input);
    FollowEndOfGame();
}

String PlayScene::ContinuePath() const
{
    return ContinueFile::PathFor(playerName, gameMode);
}

int PlayScene::SaveContinue()
{
    puzzle.mode = gameMode;
    return ContinueFile::Write(puzzle, ContinuePath());
}

int PlayScene::LoadContinue()
{
    if (!ContinueFile::Read(puzzle, ContinuePath()))
        return 0;
    // The game goes on in the mode it was continued in, whatever the file says: its rules and its records.
    puzzle.mode = gameMode;
    puzzle.InitTrain();
    return 1;
}

void PlayScene::Draw(Gf2D& display, float sceneTime)
{
    puzzle.UpdateDisplayedScore();
    const PlayControls controls = Controls();
    drawing.Draw(display, sceneTime, controls);
    if (NoticeOpen())
    {
        notice->Render(display);
        drawing.DrawPointer(display, sceneTime, controls);
    }
    if (puzzle.state == StateIntro && drawing.IntroShownWhole())
        puzzle.introDone = 1;
    if (puzzle.state == StateResult && drawing.ResultShownWhole())
        resultReady = 1;
}

PlayControls PlayScene::Controls() const
{
    PlayControls controls;
    controls.buttons = buttons;
    controls.mousePos = mousePos;
    controls.rotationInput = rotationInput;
    controls.saveQuestion = saveQuestion;
    controls.menuButtonsShown = ButtonShown(ButtonBackToMainMenu);
    controls.gameOverClickable = GameOverTakesClicks();
    controls.groundTime = groundClock;
    controls.feverShown = FeverShown();
    controls.feverTime = feverClock;
    return controls;
}
