#pragma once

#include "assets/Sprite.h"
#include "assets/SpriteCollection.h"
#include "core/Array.h"
#include "core/String.h"
#include "scenes/MenuScene.h"

#include <cstdint>

class ListBox;
class SpriteDialog;
class SpriteEditBox;

// Who is playing: the list of players' folders with add, rename, delete, accept and back; on the first
// start only the name entry.
class ProfileScene : public MenuScene
{
public:
    int Enter() override;
    int Leave() override;
    // The scene's frame steps; the form's steps of the same names stay beside them.
    using Form::Render;
    using Form::Update;
    int Update(float step, int paused) override;
    int Render() override;
    int OnEvent(int32_t controlId, int code, int px, int py) override;
    void DescribeState(StateFields& fields) const override;

    Array<String> names;
    int32_t selected = -1;
    int32_t lastSelected = -1;
    String chosenName;
    // 0 the first profile, 1 rename, 2 add, 3 delete, 4 a message, 5 idle with profiles, -1 idle after the
    // name entry closed.
    int32_t mode = 0;
    int32_t savedMode = 0;
    // Where the scene goes once the message shown is closed; empty to stay.
    String keyAfterMessage;
    // The picture of the message or question shown.
    String messagePicture;

private:
    void BuildPanel(int any);
    void BuildEditDialog(int any);
    void BuildConfirmDialog();
    void ShowConfirm(int show, int kind, int32_t newMode, int setMode);
    void ShowEdit(int show, int kind, int32_t newMode, const String& text);
    void ShowMessage(const char* picture, int setMode);
    // A message over the panel, which waits for its OK.
    void ShowPanelMessage(const char* picture);
    void UpdateButtonStates();
    void AcceptName();
    void DeleteSelected();
    int IndexOf(const String& name) const;
    // Selects the row and scrolls it into sight.
    void Select(int32_t index);
    // Makes the player current and remembers him for the next start; a message when that cannot be kept.
    void MakeCurrent(const String& name);
    // Switches at once, or once the message shown is closed.
    void LeaveTo(const char* key);
    void AddProfile(const String& text);
    void RenameSelected(const String& text);
    void SetPanelShown(int flag);

    LayoutRef<SpriteCollection> screen;
    LayoutRef<SpriteCollection> list;
    LayoutRef<Sprite> cursor;
    const Sprite* background = nullptr;
    SpriteDialog* panel = nullptr;
    ListBox* listBox = nullptr;
    SpriteButton* panelButtons[5] = {};
    SpriteDialog* editDialog = nullptr;
    SpriteEditBox* editBox = nullptr;
    SpriteButton* editYes = nullptr;
    SpriteButton* editNo = nullptr;
    SpriteDialog* confirmDialog = nullptr;
    SpriteButton* confirmButtons[3] = {};
};
