/*
 * Builds the main menu on entry, shows one of two button pages and turns clicks into a scene
 * change, a page turn or a question. Enter loads the layouts, then hangs a panel of buttons and
 * three hidden dialogs under the scene; Leave takes them down. Update either runs the fade or
 * steps the controls, whose events come to OnEvent. The page, the mode of play and the wish to
 * resume go into the shared data, while the next scene's key waits for the fade-out.
 */
#include "scenes/MainMenuScene.h"

#include "app/GameSharedData.h"
#include "app/StateFields.h"
#include "core/FileReadStream.h"
#include "playerdata/ProfileFolder.h"
#include "ui/Dialog.h"
#include "ui/SpriteButton.h"
#include "ui/SpriteDialog.h"

#include <memory>

namespace
{
struct MenuButton
{
    int32_t id;
    const char* prefix;
    int pageB; // shown on the first page, with the modes of play
};

// The row order matters twice: row i takes its place from anim i of the POS item, and
// ApplyMenuPage matches buttons[i] with row i. BUTTON_EXIT is row 3, for instance, and sits at
// anim 3. A new row needs BUTTON_COUNT raised and an anim in the layout.
const MenuButton MENU_BUTTONS[MainMenuScene::BUTTON_COUNT] = {
    {0x10001, "BUTTON_HIGH_SCORE", 0}, {0x10002, "BUTTON_OPTION", 0},  {0x10003, "BUTTON_CHANGE", 1},
    {0x10004, "BUTTON_EXIT", 1},       {0x10005, "BUTTON_CREDIT", 0},  {0x20001, "BUTTON_PLAY_MODE1", 1},
    {0x20002, "BUTTON_PLAY_MODE2", 1}, {0x10006, "BUTTON_GALLERY", 0}, {0x10007, "BUTTON_NEXT", 1},
    {0x10008, "BUTTON_BACK", 0},
};

// The ids whose events show the pointing cursor: the menu's own buttons and those of its questions.
int IsMenuControl(int32_t id)
{
    for (const MenuButton& button : MENU_BUTTONS)
        if (button.id == id)
            return 1;
    // The dialogs' ids are written out here, so a button added to a question must join this list
    // to get the pointing cursor.
    return id == 0x30001 || id == 0x30002 || id == 0x50001 || id == 0x50002 || id == 0x50003;
}
} // namespace

// Order counts: the sprites are looked up in menu and continueSprites, so both load before the
// controls are built, and ApplyMenuPage runs once the button array is full.
int MainMenuScene::Enter()
{
    elapsed = 0.0f;
    StartPointer();
    fadeState = FADE_IN;
    pendingKey = "";
    buttons.Clear();
    cursorPicture = 0;

    Load(menu, "data\\mainmenu.gan");
    fadeIn = menu->FindSprite("FADE_IN");
    fadeOut = menu->FindSprite("FADE_OUT");
    background = menu->FindSprite("BG1");
    Load(cursor, "data\\CURSOR.spr");
    Load(continueSprites, "data\\Continue.gan");

    auto buttonPanel = std::make_unique<Dialog>();
    buttonPanel->SetId(PANEL_ID);
    buttonPanel->SetFrame(menu->FindSprite("DIALOG_EMPTY"));
    buttonPanel->SetPosition(Vector2());
    buttonPanel->SetSize(Vector2(640.0f, 480.0f));
    buttonPanel->SetDraggable(0);
    panel = buttonPanel.get();
    AddChild(std::move(buttonPanel));

    for (int32_t i = 0; i < BUTTON_COUNT; ++i)
    {
        const MenuButton& spec = MENU_BUTTONS[i];
        const String prefix(spec.prefix);
        // The joined names are temporaries that live until this whole call ends, so a pointer to
        // their characters must not be kept any longer.
        SpriteButton* button =
            MakeButton(*panel, *menu, spec.id, (prefix + "_NORMAL").CStr(), (prefix + "_OVER").CStr(),
                       (prefix + "_CLICK").CStr(), LayoutAnim(*menu, "MENU", "POS", i));
        button->SetName("");
        button->SetPressedOffset(Vector2(-3.0f, 3.0f));
        // Only a first setting: ApplyMenuPage below decides again from the page held in the shared
        // data.
        ShowControl(button, spec.pageB);
        buttons.Append(button);
    }

    BuildExitDialog();
    // The index is the mode of play, so OnEvent can pick the dialog with shared.gameMode.
    continueDialogs[0] = BuildContinueDialog("DIALOG");
    continueDialogs[1] = BuildContinueDialog("DIALOG2");
    ApplyMenuPage();

    GameSharedData& shared = Shared();
    shared.lastScore = 0;
    // Music still playing from another screen goes on without a restart.
    if (shared.musicSwitch && !shared.music.IsPlaying())
        shared.music.Play(1);
    return 1;
}

void MainMenuScene::BuildExitDialog()
{
    auto dialog = std::make_unique<SpriteDialog>();
    dialog->SetId(EXIT_DIALOG_ID);
    dialog->SetPositionFrom(LayoutAnim(*menu, "DIALOG_SMALL_POS", "DLG_POS", 0));
    dialog->SetFrame(menu->FindSprite("DIALOG_SMALL"));
    dialog->FitToFrame();
    ShowControl(dialog.get(), 0);
    MakeButton(*dialog, *menu, 0x30001, "BUTTON_YES_NORMAL", "BUTTON_YES_OVER", "BUTTON_YES_CLICK",
               LayoutAnim(*menu, "DIALOG_SMALL_POS", "POS", 0));
    MakeButton(*dialog, *menu, 0x30002, "BUTTON_NO_NORMAL", "BUTTON_NO_OVER", "BUTTON_NO_CLICK",
               LayoutAnim(*menu, "DIALOG_SMALL_POS", "POS", 1));
    exitDialog = dialog.get();
    AddChild(std::move(dialog));
}

// Both dialogs use the same three button ids, so OnEvent handles them alike; the mode was stored
// before the question opened. The scene owns the dialog, and the returned pointer is good until
// DeleteChildren.
SpriteDialog* MainMenuScene::BuildContinueDialog(const char* frameName)
{
    auto dialog = std::make_unique<SpriteDialog>();
    dialog->SetId(CONTINUE_DIALOG_ID);
    dialog->SetFrame(continueSprites->FindSprite(frameName));
    const Sprite* position = continueSprites->FindSprite("POSITION");
    const SpriteItem* place = position ? position->Find("DIALOG") : nullptr;
    if (place)
        dialog->SetPositionFrom(place->GetAnim(place->Count() - 1));
    dialog->FitToFrame();
    // Enabled but hidden, so OnEvent opens and closes it with SetVisible alone.
    dialog->SetEnabled(1);
    dialog->SetVisible(0);
    struct Choice
    {
        int32_t id;
        const char* item;
        const char* normal;
        const char* hover;
        const char* pressed;
    };
    const Choice choices[] = {
        {0x50001, "CONTINUE", "NORMAL_CONTINUE", "HILIGHT_CONTINUE", "PRESS_CONTINUE"},
        {0x50002, "NEWGAME", "NORMAL_NEWGAME", "HILIGHT_NEWGAME", "PRESS_NEWGAME"},
        {0x50003, "EXIT", "NORMAL_EXIT", "HILIGHT_EXIT", "PRESS_EXIT"},
    };
    for (const Choice& choice : choices)
        MakeButton(*dialog, *continueSprites, choice.id, choice.normal, choice.hover, choice.pressed,
                   LayoutAnim(*continueSprites, "POSITION", choice.item, 0))
            ->SetName("");
    SpriteDialog* kept = dialog.get();
    AddChild(std::move(dialog));
    return kept;
}

// The controls go first, as they were given sprites of the collections released below. The bare
// pointers are cleared so that DescribeState finds null instead of a deleted dialog.
int MainMenuScene::Leave()
{
    DeleteChildren();
    buttons.Clear();
    panel = nullptr;
    exitDialog = nullptr;
    continueDialogs[0] = continueDialogs[1] = nullptr;
    fadeIn = fadeOut = background = nullptr;
    menu.Release();
    continueSprites.Release();
    cursor.Release();
    return 1;
}

// A menuPage other than 0 picks the rows with pageB 1. With menuPage 0, BUTTON_BACK (pageB 0)
// shows and BUTTON_EXIT (pageB 1) is hidden.
void MainMenuScene::ApplyMenuPage()
{
    const int firstPage = Shared().menuPage != 0;
    for (int32_t i = 0; i < buttons.Count(); ++i)
        ShowControl(buttons[i], MENU_BUTTONS[i].pageB == firstPage);
}

void MainMenuScene::SetButtonsEnabled(int flag)
{
    for (int32_t i = 0; i < buttons.Count(); ++i)
        buttons[i]->SetEnabled(flag);
}

// Opening the file is the whole test; its content is not looked at here. Mode 0 looks for the
// story file, any other value for the time attack one.
int MainMenuScene::ContinueFileExists(int32_t mode) const
{
    const String path =
        ProfileFile(Shared().playerName, mode == 0 ? "storycontinue.dat" : "timeattackcontinue.dat");
    if (path.IsEmpty())
        return 0;
    FileReadStream file(path.CStr(), FileReadStream::DEFAULT_BUFFER_SIZE);
    return file.IsOpen() ? 1 : 0;
}

// During a fade nothing else runs. Afterwards the controls are stepped before TrackPointer,
// because that clears the press and release flags in the input handed to them.
int MainMenuScene::Update(float step, int)
{
    if (UpdateFade(step, fadeIn, fadeOut))
        return 1;
    ApplyMenuPage();
    UpdateControls(step);
    TrackPointer();
    elapsed += step;
    return 1;
}

int MainMenuScene::Render()
{
    Gf2D& display = Shared().display;
    if (fadeState != ACTIVE)
    {
        const Sprite* sprite = fadeState == FADE_IN ? fadeIn : fadeOut;
        const SpriteItem* fade = sprite ? sprite->GetItem(0) : nullptr;
        if (fade)
            fade->Draw(display, Vector2(), elapsed);
        return 1;
    }
    const SpriteItem* back = background ? background->GetItem(0) : nullptr;
    if (back)
        back->Draw(display, Vector2(), 2.0f * elapsed);
    RenderControls();
    DrawCursor(cursor.Get(), cursorPicture);
    return 1;
}

int MainMenuScene::OnEvent(int32_t controlId, int code, int px, int py)
{
    if (IsMenuControl(controlId))
        cursorPicture = 1;
    else if (controlId == 0)
        cursorPicture = 0;

    GameSharedData& shared = Shared();
    if (code == EVENT_CLICK)
    {
        switch (controlId)
        {
        case 0x10001:
            LeaveFor("SCENE_HIGH_SCORE");
            shared.newScorePending = 0;
            break;
        case 0x10002:
            LeaveFor("SCENE_OPTION");
            break;
        case 0x10003:
            LeaveFor("SCENE_SELECT_PROFILE");
            break;
        case 0x10004:
            ShowControl(exitDialog, 1);
            panel->SetEnabled(0);
            PlayClick();
            break;
        case 0x10005:
            LeaveFor("SCENE_CREDIT");
            break;
        case 0x10006:
            LeaveFor("SCENE_GALLERY");
            break;
        case 0x10007:
        case 0x10008:
            // NEXT leads to page 0 and BACK to page 1, since the modes of play sit on the page
            // that is not 0.
            shared.menuPage = controlId == 0x10007 ? 0 : 1;
            ApplyMenuPage();
            PlayClick();
            break;
        case 0x20001:
        case 0x20002:
            // The mode is stored first: it picks both the file looked for and the dialog shown.
            shared.gameMode = controlId == 0x20001 ? 0 : 1;
            if (ContinueFileExists(shared.gameMode))
            {
                continueDialogs[shared.gameMode]->SetVisible(1);
                panel->SetEnabled(0);
                SetButtonsEnabled(0);
                PlayClick();
            }
            else
            {
                // LeaveFor plays the click itself, so PlayClick is called only in the branches
                // that stay in the menu.
                LeaveFor("SCENE_HOWTOPLAY");
            }
            break;
        case 0x30001:
            ShowControl(exitDialog, 0);
            SaveCurrentPlayer(shared.playerName);
            LeaveFor("Exit");
            shared.music.Stop();
            break;
        case 0x30002:
            ShowControl(exitDialog, 0);
            panel->SetEnabled(1);
            PlayClick();
            break;
        // 0x50001 goes straight to the play with the resume flag set; 0x50002 clears the flag and
        // passes through the lessons first.
        case 0x50001:
            shared.resumeSavedGame = 1;
            LeaveFor("STD_GAMEPLAY");
            break;
        case 0x50002:
            shared.resumeSavedGame = 0;
            LeaveFor("SCENE_HOWTOPLAY");
            break;
        case 0x50003:
            continueDialogs[0]->SetVisible(0);
            continueDialogs[1]->SetVisible(0);
            panel->SetEnabled(1);
            SetButtonsEnabled(1);
            PlayClick();
            break;
        default:
            break;
        }
    }
    return Form::OnEvent(controlId, code, px, py);
}

void MainMenuScene::DescribeState(StateFields& fields) const
{
    MenuScene::DescribeState(fields);
    const GameSharedData& shared = Shared();
    fields.Add("menuPage", shared.menuPage);
    fields.Add("gameMode", shared.gameMode);
    fields.Add("resumeSavedGame", shared.resumeSavedGame);
    fields.Add("exitDialog", exitDialog ? exitDialog->IsVisible() : 0);
    // 0 means no question is open, 1 the one for mode 0 and 2 the one for mode 1. The null tests
    // cover the time before Enter and after Leave.
    fields.Add("continueDialog", continueDialogs[0] && continueDialogs[0]->IsVisible()   ? 1
                                 : continueDialogs[1] && continueDialogs[1]->IsVisible() ? 2
                                                                                         : 0);
}
