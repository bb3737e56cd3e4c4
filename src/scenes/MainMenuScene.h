#pragma once

#include "assets/Sprite.h"
#include "assets/SpriteCollection.h"
#include "core/Array.h"
#include "scenes/MenuScene.h"

#include <cstdint>

class Dialog;
class SpriteDialog;

// The hub of the front end: two pages of buttons (the modes of play, players, quit and more; high scores,
// options, records, credits and back), the quit question, and for a mode with a saved game the question
// whether to continue it.
class MainMenuScene : public MenuScene
{
public:
    static constexpr int32_t PANEL_ID = 0x10000;
    static constexpr int32_t EXIT_DIALOG_ID = 0x30000;
    static constexpr int32_t CONTINUE_DIALOG_ID = 0x50004;
    static constexpr int32_t BUTTON_COUNT = 10;

    int Enter() override;
    int Leave() override;
    // The scene's frame steps; the form's steps of the same names stay beside them.
    using Form::Render;
    using Form::Update;
    int Update(float step, int paused) override;
    int Render() override;
    int OnEvent(int32_t controlId, int code, int px, int py) override;
    void DescribeState(StateFields& fields) const override;

private:
    void BuildExitDialog();
    SpriteDialog* BuildContinueDialog(const char* frameName);
    // Group A (high scores, options, credits, records, back) shows on page 0, group B on the other.
    void ApplyMenuPage();
    void SetButtonsEnabled(int flag);
    // Whether the player has a saved game of the mode.
    int ContinueFileExists(int32_t mode) const;

    LayoutRef<SpriteCollection> menu;
    LayoutRef<SpriteCollection> continueSprites;
    LayoutRef<Sprite> cursor;
    const Sprite* fadeIn = nullptr;
    const Sprite* fadeOut = nullptr;
    const Sprite* background = nullptr;
    Dialog* panel = nullptr;
    Array<SpriteButton*> buttons;
    SpriteDialog* exitDialog = nullptr;
    SpriteDialog* continueDialogs[2] = {};
};
