/*
 * Lets the player choose, add, rename and delete profiles, each of them a folder, and stores which
 * one is current. Enter lists the folders and builds the panel with the list, the name entry and a
 * message box; with no profile yet, the name entry opens instead of the panel. OnEvent goes by
 * mode, which says what an answer belongs to, and savedMode, which a message's OK restores. Row i
 * of names and of the list box must be the same player, so both change together. There is no fade:
 * nextKey is set directly.
 */
#include "scenes/ProfileScene.h"

#include "app/GameSharedData.h"
#include "app/StateFields.h"
#include "platform/GameFiles.h"
#include "playerdata/ProfileFolder.h"
#include "playerdata/RemoveFolder.h"
#include "ui/ListBox.h"
#include "ui/SpriteButton.h"
#include "ui/SpriteDialog.h"
#include "ui/SpriteEditBox.h"

#include <memory>

namespace
{
constexpr int32_t PANEL_ID = 0x10001;
constexpr int32_t CONFIRM_ID = 0x10002;
constexpr int32_t EDIT_DIALOG_ID = 0x10003;
constexpr int32_t EDIT_BOX_ID = 0x30002;
constexpr int32_t LIST_ID = 0x40012;
// The values index PANEL_NAMES and panelButtons and, added to 0x40001, give the click ids: DELETE
// is 2, so its button has the id 0x40003.
enum PanelButton
{
    ADD,
    EDIT,
    DELETE,
    ACCEPT,
    CANCEL
};
const char* const PANEL_NAMES[5] = {"ADD", "EDIT", "DELETE", "ACCEPT", "CANCEL"};
} // namespace

// The panel must be built before Select, which uses the list box, and before UpdateButtonStates,
// which uses the panel's buttons.
int ProfileScene::Enter()
{
    elapsed = 0.0f;
    StartPointer();
    fadeState = ACTIVE;
    selected = -1;
    lastSelected = -1;
    chosenName = "";
    cursorPicture = 0;

    Load(screen, "data\\SelectProfile.gan");
    Load(list, "data\\SelectProfileList.gan");
    Load(cursor, "data\\CURSOR.spr");
    background = screen->FindSprite("BG1");

    names.Clear();
    ListProfileFolders(names);
    const int any = names.Count() > 0;
    // The values of mode: 0 names the first player, 1 renames, 2 adds, 3 waits for the answer
    // about deleting, 4 shows a message, 5 is the list as entered, and -1 follows a closed name
    // entry.
    mode = any ? 5 : 0;
    savedMode = mode;
    BuildPanel(any);
    BuildEditDialog(any);
    BuildConfirmDialog();

    // The current player starts selected and in sight.
    const String& player = Shared().playerName;
    const int32_t current = player.IsEmpty() ? -1 : IndexOf(player);
    if (current >= 0)
    {
        chosenName = player;
        Select(current);
    }
    UpdateButtonStates();
    return 1;
}

// In the POS item anim 0 places the list box, 1 to 5 the buttons and 7 the panel itself. With no
// profile all of it is built but starts hidden.
void ProfileScene::BuildPanel(int any)
{
    auto dialog = std::make_unique<SpriteDialog>();
    dialog->SetId(PANEL_ID);
    dialog->SetFrame(list->FindSprite("DLG"));
    dialog->SetPositionFrom(LayoutAnim(*list, "POSITION", "POS", 7));
    dialog->FitToFrame();
    dialog->SetVisible(any);
    for (int32_t i = 0; i < 5; ++i)
    {
        const String prefix = String("BTN_") + PANEL_NAMES[i];
        panelButtons[i] =
            MakeButton(*dialog, *list, 0x40001 + i, (prefix + "_N").CStr(), (prefix + "_H").CStr(),
                       (prefix + "_P").CStr(), LayoutAnim(*list, "POSITION", "POS", 1 + i));
        ShowControl(panelButtons[i], any);
    }
    auto box = std::make_unique<ListBox>();
    box->SetId(LIST_ID);
    ShowControl(box.get(), any);
    box->SetSkin(list.Get());
    box->SetPositionFrom(LayoutAnim(*list, "POSITION", "POS", 0));
    box->Layout();
    for (int32_t i = 0; i < names.Count(); ++i)
        box->AddItem(names[i], nullptr);
    listBox = box.get();
    dialog->AddChild(std::move(box));
    panel = dialog.get();
    AddChild(std::move(dialog));
}

// Opens at once when there is no profile, and then without its No button, so the entry of the
// first name can't be closed that way.
void ProfileScene::BuildEditDialog(int any)
{
    auto dialog = std::make_unique<SpriteDialog>();
    dialog->SetId(EDIT_DIALOG_ID);
    dialog->SetVisible(!any);
    dialog->SetFrame(screen->FindSprite("DIALOG_SMALL"));
    dialog->SetPositionFrom(LayoutAnim(*screen, "EDIT_POS", "POS", 5));
    dialog->FitToFrame();
    editYes = MakeButton(*dialog, *screen, 0x60001, "BUTTON_YES_NORMAL", "BUTTON_YES_OVER",
                         "BUTTON_YES_CLICK", LayoutAnim(*screen, "EDIT_POS", "POS", 0));
    ShowControl(editYes, !any);
    editNo = MakeButton(*dialog, *screen, 0x60002, "BUTTON_NO_NORMAL", "BUTTON_NO_OVER", "BUTTON_NO_CLICK",
                        LayoutAnim(*screen, "EDIT_POS", "POS", 1));
    ShowControl(editNo, 0);
    auto box = std::make_unique<SpriteEditBox>();
    box->SetId(EDIT_BOX_ID);
    box->SetName("");
    box->SetMaxLength(MAX_PLAYER_NAME_BYTES);
    ShowControl(box.get(), !any);
    box->SetNormalFrame(screen->FindSprite("EDIT"));
    box->SetDisabledFrame(screen->FindSprite("EDIT_DIS"));
    box->SetLayout(LayoutAnim(*screen, "EDIT_POS", "POS", 3), LayoutAnim(*screen, "EDIT_POS", "POS", 2));
    box->FitToImage();
    editBox = box.get();
    dialog->AddChild(std::move(box));
    editDialog = dialog.get();
    AddChild(std::move(dialog));
}

// One dialog serves both the messages and the delete question, and gets its picture when it is
// shown. The three buttons are yes, no and OK in this order; the normal picture also serves for
// hovering.
void ProfileScene::BuildConfirmDialog()
{
    auto dialog = std::make_unique<SpriteDialog>();
    dialog->SetId(CONFIRM_ID);
    dialog->SetPosition(Vector2());
    ShowControl(dialog.get(), 0);
    const char* pictures[3][2] = {{"BUTTON_YES_NORMAL", "BUTTON_YES_CLICK"},
                                  {"BUTTON_NO_NORMAL", "BUTTON_NO_CLICK"},
                                  {"BUTTON_OK_NORMAL", "BUTTON_OK_CLICK"}};
    for (int32_t i = 0; i < 3; ++i)
    {
        confirmButtons[i] = MakeButton(*dialog, *screen, 0x50001 + i, pictures[i][0], pictures[i][0],
                                       pictures[i][1], LayoutAnim(*screen, "CONFIRM_POS", "POS", i));
        ShowControl(confirmButtons[i], 0);
    }
    confirmDialog = dialog.get();
    AddChild(std::move(dialog));
}

int ProfileScene::Leave()
{
    DeleteChildren();
    panel = nullptr;
    listBox = nullptr;
    // OnEvent tests the first of these pointers, so clearing them keeps it from updating deleted
    // buttons.
    for (SpriteButton*& button : panelButtons)
        button = nullptr;
    editDialog = nullptr;
    editBox = nullptr;
    editYes = editNo = nullptr;
    confirmDialog = nullptr;
    for (SpriteButton*& button : confirmButtons)
        button = nullptr;
    background = nullptr;
    screen.Release();
    list.Release();
    cursor.Release();
    names.Clear();
    keyAfterMessage = "";
    return 1;
}

int ProfileScene::Update(float step, int)
{
    UpdateControls(step);
    TrackPointer();
    if (Shared().input.held[KeyCode::Escape])
        nextKey = "EXIT";
    elapsed += step;
    return 1;
}

int ProfileScene::Render()
{
    const SpriteItem* back = background ? background->GetItem(0) : nullptr;
    if (back)
        back->Draw(Shared().display, Vector2(), 2.0f * elapsed);
    RenderControls();
    DrawCursor(cursor.Get(), cursorPicture);
    return 1;
}

int ProfileScene::IndexOf(const String& name) const
{
    for (int32_t i = 0; i < names.Count(); ++i)
        if (names[i] == name)
            return i;
    return -1;
}

void ProfileScene::Select(int32_t index)
{
    selected = index;
    listBox->SetSelection(index);
    listBox->ShowItem(index);
}

// A kind of 0 shows yes and no, any other kind only OK. Showing does not hide the buttons of the
// other kind, while hiding clears all three, so hide the dialog before showing it with another
// kind. newMode counts only when setMode is not 0.
void ProfileScene::ShowConfirm(int show, int kind, int32_t newMode, int setMode)
{
    ShowControl(confirmDialog, show);
    if (!show)
        for (SpriteButton* button : confirmButtons)
            ShowControl(button, 0);
    else if (kind == 0)
    {
        ShowControl(confirmButtons[0], 1);
        ShowControl(confirmButtons[1], 1);
    }
    else
    {
        ShowControl(confirmButtons[2], 1);
    }
    if (setMode)
        mode = newMode;
}

// The mode is set on hiding too, where the callers pass -1. The No button appears only for kind 1,
// and text replaces what the box held.
void ProfileScene::ShowEdit(int show, int kind, int32_t newMode, const String& text)
{
    ShowControl(editDialog, show);
    ShowControl(editBox, show);
    editBox->SetName(text);
    if (!show)
    {
        ShowControl(editYes, 0);
        ShowControl(editNo, 0);
    }
    else
    {
        ShowControl(editYes, 1);
        ShowControl(editNo, kind == 1);
    }
    mode = newMode;
}

// With setMode 0 the mode stays as it is under the message; with 1 it becomes 4 until OK brings
// savedMode back. A duplicate name while adding takes it from 2 to 4 and back to 2, so the next
// Yes adds again.
void ProfileScene::ShowMessage(const char* picture, int setMode)
{
    savedMode = mode;
    ShowConfirm(1, 1, 4, setMode);
    confirmDialog->SetFrame(screen->FindSprite(picture));
    messagePicture = picture;
}

void ProfileScene::ShowPanelMessage(const char* picture)
{
    ShowMessage(picture, 1);
    panel->SetEnabled(0);
}

void ProfileScene::SetPanelShown(int flag)
{
    ShowControl(panel, flag);
    for (SpriteButton* button : panelButtons)
        ShowControl(button, flag);
}

// CANCEL needs a current player who is still listed, since it returns to the menu without choosing
// another. Once the last profile is deleted, ADD is the only button left enabled.
void ProfileScene::UpdateButtonStates()
{
    const int canPick = names.Count() > 0 && selected >= 0;
    panelButtons[EDIT]->SetEnabled(canPick);
    panelButtons[DELETE]->SetEnabled(canPick);
    panelButtons[ACCEPT]->SetEnabled(canPick);
    const String& player = Shared().playerName;
    panelButtons[CANCEL]->SetEnabled(!player.IsEmpty() && IndexOf(player) >= 0);
    listBox->SetSelection(names.Count() > 0 ? selected : -1);
}

// The shared name changes even when saving fails; a message then opens. LeaveTo must be called
// after this, as it looks for that message to hold the departure back.
void ProfileScene::MakeCurrent(const String& name)
{
    GameSharedData& shared = Shared();
    shared.playerName = name;
    if (!SaveCurrentPlayer(shared.playerName))
        ShowPanelMessage("DIALOG_SMALL_NOT_SAVED");
}

void ProfileScene::LeaveTo(const char* key)
{
    // A message still shown is read first; its OK leaves.
    if (confirmDialog->IsVisible())
        keyAfterMessage = key;
    else
        nextKey = key;
}

void ProfileScene::AcceptName()
{
    // A copy, because ShowEdit empties the box while the name is still being used.
    const String text = editBox->GetName();
    // A name becomes one folder below "profile": an empty one, one that would reach elsewhere or take the
    // place of the current player's file, is asked again.
    if (!IsPlayerName(text))
    {
        ShowMessage("DIALOG_SMALL_PL_ENTER_NAME", 0);
        editDialog->SetEnabled(0);
        return;
    }
    if (mode == 0 || mode == 2)
        AddProfile(text);
    else if (mode == 1)
        RenameSelected(text);
}

void ProfileScene::AddProfile(const String& text)
{
    const int first = mode == 0;
    const char* refusal = nullptr;
    // The folder is made only once the name is found free, and the lists change only once the
    // folder exists, so a refusal leaves them as they were.
    if (IsNameTaken(names, text, -1))
        refusal = "DIALOG_SMALL_DUPLICATE_PLAY";
    else if (!CreateProfileFolder(text))
        refusal = "DIALOG_SMALL_NOT_MADE";
    if (refusal)
    {
        // Nothing changes: the name stays in the box to be mended or given up.
        ShowMessage(refusal, !first);
        editDialog->SetEnabled(0);
        return;
    }
    chosenName = text;
    names.Append(text);
    ShowControl(editDialog, 0);
    listBox->AddItem(text, nullptr);
    Select(names.Count() - 1);
    panel->SetEnabled(1);
    // A further player is selected but becomes current only through ACCEPT; the first one becomes
    // current at once and the scene ends.
    if (!first)
    {
        editBox->SetEnabled(0);
        return;
    }
    ShowEdit(0, 1, -1, "");
    MakeCurrent(text);
    LeaveTo("SCENE_MAIN_MENU");
}

void ProfileScene::RenameSelected(const String& text)
{
    // Another case of its own name is the same folder, and allowed.
    const char* refusal = nullptr;
    if (IsNameTaken(names, text, selected))
        refusal = "DIALOG_SMALL_DUPLICATE_PLAY";
    else if (!RenameProfileFolder(names[selected], text))
        refusal = "DIALOG_SMALL_NOT_RENAMED";
    if (refusal)
    {
        ShowMessage(refusal, 0);
        editDialog->SetEnabled(0);
        return;
    }
    chosenName = text;
    names[selected] = text;
    ShowControl(editDialog, 0);
    // Taking the row out and putting it back at the same index changes its text and keeps the rows
    // in step with names.
    listBox->RemoveItem(selected);
    listBox->InsertItem(text, selected, nullptr);
    Select(selected);
    ShowEdit(0, 1, -1, "");
    panel->SetEnabled(1);
}

void ProfileScene::DeleteSelected()
{
    // A copy: RemoveAt drops the entry, and the name is still compared below.
    const String gone = names[selected];
    const String folder = String("profile\\") + gone;
    // A folder that is gone already leaves the list; one that stays keeps its player listed.
    if (!RemoveFolder(folder) && GameFiles::Exists(folder.CStr()))
    {
        ShowPanelMessage("DIALOG_SMALL_NOT_REMOVED");
        return;
    }
    names.RemoveAt(selected);
    listBox->RemoveItem(selected);
    // Row 0 takes over: with A, B and C listed and B deleted, A is selected and becomes the
    // current player, whoever was current before.
    selected = 0;
    if (names.Count() > 0)
    {
        chosenName = names[0];
        Select(0);
        MakeCurrent(names[0]);
    }
    else if (gone == Shared().playerName)
    {
        // With nobody left to take over, the stored name of the deleted player goes too.
        GameFiles::DeleteFile("profile\\nplay.dat");
    }
}

int ProfileScene::OnEvent(int32_t controlId, int code, int px, int py)
{
    if ((controlId >= 0x40001 && controlId <= 0x40005) || controlId == LIST_ID ||
        (controlId >= 0x50001 && controlId <= 0x50003) || controlId == 0x60001 || controlId == 0x60002 ||
        controlId == EDIT_BOX_ID)
        cursorPicture = 1;
    else if (controlId == 0)
        cursorPicture = 0;

    // This guards names[selected] in the cases below, as selected may be -1, or 0 with an empty
    // list after the last profile was deleted.
    const int valid = selected >= 0 && selected < names.Count();
    if (controlId == LIST_ID && code == EVENT_SELECT)
    {
        selected = lastSelected = listBox->GetSelection();
        if (selected >= 0)
            chosenName = listBox->GetItemText(selected);
    }
    else if (code == EVENT_CLICK)
    {
        switch (controlId)
        {
        case 0x40001:
            ShowEdit(1, 1, 2, "");
            panel->SetEnabled(0);
            break;
        case 0x40002:
            if (!valid)
                ShowMessage("DIALOG_SMALL_PLEASE_SEL", 1);
            else
                ShowEdit(1, 1, 1, names[selected]);
            panel->SetEnabled(0);
            break;
        case 0x40003:
            if (valid)
            {
                // The question runs as mode 3, and its Yes deletes in that mode alone.
                savedMode = mode;
                ShowConfirm(1, 0, 3, 1);
                confirmDialog->SetFrame(screen->FindSprite("DIALOG_SMALL_ARE_U_DEL"));
                messagePicture = "DIALOG_SMALL_ARE_U_DEL";
            }
            panel->SetEnabled(0);
            break;
        case 0x40004:
            SetPanelShown(0);
            selected = -1;
            MakeCurrent(chosenName);
            LeaveTo("SCENE_MAIN_MENU");
            break;
        case 0x40005:
            SetPanelShown(0);
            // CANCEL does not write the current player; only chosenName and selected change here.
            if (lastSelected >= 0 && lastSelected < names.Count())
            {
                chosenName = names[lastSelected];
                selected = lastSelected;
            }
            nextKey = "SCENE_MAIN_MENU";
            break;
        case 0x50001:
            ShowConfirm(0, 0, 0, 0);
            // The panel is enabled before DeleteSelected, because a failed removal opens a message
            // that disables it again; in the other order the list could be used under the message.
            panel->SetEnabled(1);
            if (mode == 3 && valid)
                DeleteSelected();
            break;
        case 0x50002:
            ShowConfirm(0, 0, 0, 0);
            panel->SetEnabled(1);
            break;
        case 0x50003:
            ShowConfirm(0, 0, 0, 0);
            // OK gives back what the message covered: the name entry if it is open, with its text
            // still there, or else the panel.
            if (editDialog->IsVisible())
            {
                editBox->SetEnabled(1);
                editDialog->SetEnabled(1);
            }
            else
            {
                panel->SetEnabled(1);
            }
            mode = savedMode;
            // A departure that LeaveTo held back takes place now.
            if (!keyAfterMessage.IsEmpty())
            {
                nextKey = keyAfterMessage;
                keyAfterMessage = "";
            }
            break;
        case 0x60001:
            AcceptName();
            break;
        case 0x60002:
            ShowEdit(0, 1, -1, "");
            panel->SetEnabled(1);
            break;
        default:
            break;
        }
    }
    // Run after each event, whatever it changed, so the buttons and the list follow the selection.
    // The pointer is null after Leave.
    if (panelButtons[0])
        UpdateButtonStates();
    return Form::OnEvent(controlId, code, px, py);
}

// The base class's fadeState and cursorPicture are not reported here. The fallbacks for null
// controls apply once Leave has cleared them.
void ProfileScene::DescribeState(StateFields& fields) const
{
    fields.Add("mode", mode);
    fields.Add("profiles", names.Count());
    fields.Add("selected", selected);
    fields.Add("listFirst", listBox ? listBox->GetFirstVisibleItem() : -1);
    fields.Add("listRows", listBox ? listBox->GetVisibleItemCount() : 0);
    fields.Add("chosenName", chosenName);
    fields.Add("player", Shared().playerName);
    fields.Add("message", confirmDialog && confirmDialog->IsVisible() ? 1 : 0);
    fields.Add("messagePicture", confirmDialog && confirmDialog->IsVisible() ? messagePicture : String());
    fields.Add("nameEntry", editDialog && editDialog->IsVisible() ? 1 : 0);
}
