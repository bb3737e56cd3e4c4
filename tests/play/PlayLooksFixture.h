#pragma once

#include "PlayFakes.h"
#include "app/InputState.h"
#include "assets/PictureCache.h"
#include "assets/SpriteCollection.h"
#include "core/Color.h"
#include "graphics/Gf2D.h"
#include "support/TempGameFolder.h"

#include <cstdint>

// Solid colours of the test pictures, exact in RGB565.
namespace LookColor
{
constexpr Color BLOCK_TOP(248, 0, 0);
constexpr Color BLOCK_BOTTOM(0, 0, 248);
constexpr Color APPEAR(248, 248, 248);
constexpr Color REMOVAL(128, 64, 0);
constexpr Color HIGHLIGHT(0, 252, 0);
constexpr Color TALK_BOX(248, 0, 248 - 8);
constexpr Color TIME_GATE(0, 128, 248);
constexpr Color PAUSE_MENU(88, 88, 88);
constexpr Color QUESTION(88, 88, 168);
constexpr Color RESULT_MENU(40, 80, 40);
constexpr Color BUTTON(200, 160, 0);
constexpr Color LEVEL_LABEL(0, 128, 128);
constexpr Color CHARACTER(160, 160, 160);
constexpr Color FEVER_BANNER(248, 128, 0);
constexpr Color FEVER_GLOW(248, 200, 0);
constexpr Color TIME_WARN(200, 0, 0);
constexpr Color CLICK_ON(200, 200, 248);
constexpr Color NOTICE(0, 0, 200);
// Digit d of every number font.
Color Digit(int32_t d);
} // namespace LookColor

// The layout of the test collection.
namespace LookAt
{
constexpr int ORIGIN_X = 64; // board origin
constexpr int ORIGIN_Y = 48;
constexpr int PAUSE_X = 580; // pause button, 40 x 20
constexpr int PAUSE_Y = 4;
constexpr int SCORE_X = 620;
constexpr int SCORE_Y = 455;
constexpr int BAR_X = 500; // time bar; segments 12 x 8
constexpr int BAR_Y = 440;
constexpr int GATE_WIDTH = 12;
constexpr int TALK_X = -40; // talk box of a right-edge character, from its cell; 30 x 20
constexpr int TALK_Y = -30;
constexpr int FEVER_X = 200; // the fever banner, 100 x 20; its glows, 10 x 10, at (0, FEVER_GLOW_Y) and 20 on
constexpr int FEVER_Y = 300;
constexpr int FEVER_GLOW_Y = 100;
constexpr int WARN_X = 500; // the last seconds' glow, 20 x 10, and their number
constexpr int WARN_Y = 420;
constexpr int COUNTDOWN_X = 540;
constexpr int COUNTDOWN_Y = 400;
constexpr int CLICK_ON_X = 300; // "click to continue", 40 x 10
constexpr int CLICK_ON_Y = 400;
constexpr int NOTICE_X = 220; // every message, 200 x 100, over the questions' buttons; its OK 40 x 20 in it
constexpr int NOTICE_Y = 150;
constexpr int NOTICE_OK_X = 300;
constexpr int NOTICE_OK_Y = 220;
constexpr int MENU_X = 220; // anchor of the pause menu and of both questions
constexpr int MENU_Y = 150;
constexpr int LABEL_X = 100; // level label, 48 x 16
constexpr int LABEL_Y = 200;
constexpr int LABEL_W = 48;
constexpr int LABEL_H = 16;
constexpr int DIGIT_W = 8;    // every digit picture, 8 x 10
constexpr int RESULT_X = 400; // result number i ends at (RESULT_X, RESULT_Y + 20 i)
constexpr int RESULT_Y = 160;
constexpr int OK_X = 290; // the OK button, 60 x 30
constexpr int OK_Y = 320;
// Button positions: the pause menu's two (100 x 30) and the questions' yes and no (60 x 30).
constexpr int BACK_TO_MENU_X = MENU_X + 10, BACK_TO_MENU_Y = MENU_Y + 10;
constexpr int BACK_TO_GAME_X = MENU_X + 10, BACK_TO_GAME_Y = MENU_Y + 60;
constexpr int YES_X = MENU_X + 10, YES_Y = MENU_Y + 50;
constexpr int NO_X = MENU_X + 110, NO_Y = MENU_Y + 50;
} // namespace LookAt

// Animation lengths of the test collection.
namespace LookTime
{
constexpr float PAUSE_MENU = 0.5f;
constexpr float RESULT_MENU = 1.0f;
constexpr float INTRO = 0.5f;
constexpr float CHARACTER = 1.0f;
constexpr float REMOVAL = 0.5f;
constexpr float APPEAR = 0.3f;
constexpr float EFFECT = 0.5f;
constexpr float FEVER_BANNER = 1.0f;
} // namespace LookTime

// A play scene over a small puzzle collection built in a temporary game folder: solid pictures in known
// colours at known places, so that tests can look at the frame it draws. The rules take their animation
// lengths from the same collection; sounds and records go to the fakes. Nothing is drawn behind the board,
// so the back buffer is black wherever no picture lies.
struct PlayLooksFixture
{
    PlayLooksFixture();

    // A settled, unmarked block with its openings set.
    void Put(int32_t column, int32_t row, int32_t kind, int32_t rotation, int32_t item = ItemNone);
    void Fill(int32_t kind, int32_t rotation);
    // Playing level 1 with the character waiting at the entry (column, row), the board all straight
    // blocks across so that no route exists.
    void PlayingAt(int32_t column, int32_t row);

    // One update of the scene with what the input state holds.
    void Update(float step = 1.0f / 60.0f);
    // Updates for `seconds` of game time.
    void Run(float seconds, float step = 1.0f / 60.0f);
    void Move(int x, int y);
    void Press(int x, int y);
    void Release(int x, int y);
    // Press and release, each followed by an update.
    void Click(int x, int y);
    // Press and release in one update, with no move before them: a tap.
    void Tap(int x, int y);
    // A key released since the last update: its release latch.
    void KeyReleased(int code);

    // Clears the back buffer to black and draws a frame.
    void Render(float sceneTime = 0.0f);
    uint16_t At(int x, int y);
    static uint16_t Of(const Color& color) { return color.ToRGB565(); }
    // How many pixels of the colour lie in the box (x, y, w, h).
    int32_t Count(const Color& color, int x, int y, int w, int h);

    TempGameFolder folder;
    PictureCache cache;
    SpriteCollection collection;
    SpriteCollection notices; // "GAME_NOT_SAVED" and "RECORDS_NOT_SAVED"
    Gf2D display;
    PuzzleLooks lengths;
    FakeAudio audio;
    FakeRecords records;
    InputState input;
    PlayScene scene;
};
