#pragma once

#include "core/Point.h"
#include "play/PlayButton.h"

#include <cstdint>

class Gf2D;
class Puzzle;
class PuzzleLooks;

// The fonts of DrawNumber.
enum NumberFont : int32_t
{
    FontCombo = 0,
    FontResult = 1,
    FontScore = 2,
};

// What the scene adds to a frame of the puzzle: its buttons, the pointer, whether presses turn blocks,
// which question the pause menu asks, and the clocks of its looks.
struct PlayControls
{
    const PlayButton* buttons = nullptr; // PLAY_BUTTON_COUNT of them, in PlayButtonIndex order
    Point mousePos;
    int32_t rotationInput = 0;
    int32_t saveQuestion = 0;
    bool menuButtonsShown = false;  // back to the main menu and back to the game
    bool gameOverClickable = false; // a click now ends the lost game
    float groundTime = 0.0f;        // the effect layer's clock, running twice as fast in fever
    bool feverShown = false;        // the fever the player feels: a combo of 2 or more runs it
    float feverTime = 0.0f;         // seconds of that fever so far
};

// A frame of play drawn from the puzzle's state through the looks, back to front; it changes nothing.
class PlayDrawing
{
public:
    PlayDrawing(const PuzzleLooks& looks, const Puzzle& puzzle);

    // Every layer of a frame, with the scene's time in scene.
    void Draw(Gf2D& display, float sceneTime, const PlayControls& controls) const;
    // The mouse pointer, the frame's last layer; again over anything the scene lays over the frame.
    void DrawPointer(Gf2D& display, float sceneTime, const PlayControls& controls) const;
    // Digits of font NumberFont at (x, y): left-aligned numbers start at x, right-aligned ones end with the
    // last digit's left edge at x. A value below 1 is one 0, or nothing without showZero.
    void DrawNumber(Gf2D& display, float x, float y, int32_t font, int32_t value, int leftAligned,
                    int showZero, float time) const;
    // How many segments the time bar shows for a segment picture `gateWidth` pixels wide.
    int32_t TimeBarSegments(int32_t gateWidth) const;
    // Whether the talk box shows: the character waits and the mouse is not within one cell of it.
    bool TalkBoxShown(const PlayControls& controls) const;
    // The cell the highlight marks, if any.
    bool HighlightedCell(const PlayControls& controls, int32_t& column, int32_t& row) const;
    // Whether the level intro has played to its end, and whether the result menu has come in (its numbers
    // and its OK button show from then on).
    bool IntroShownWhole() const;
    bool ResultShownWhole() const;

private:
    void DrawBoard(Gf2D& display, float sceneTime) const;
    void DrawTrain(Gf2D& display) const;
    void DrawTime(Gf2D& display) const;
    // The seconds left, big in the empty time bar, once fewer than ten remain.
    void DrawCountdown(Gf2D& display) const;
    // The board frame and the score panel lit while fever lasts.
    void DrawFeverGlow(Gf2D& display, const PlayControls& controls) const;
    void DrawCharacter(Gf2D& display, float sceneTime, const PlayControls& controls) const;
    void DrawStateScreen(Gf2D& display, float sceneTime, const PlayControls& controls) const;
    void DrawLevelLabel(Gf2D& display) const;
    void DrawPauseMenus(Gf2D& display, const PlayControls& controls) const;
    void DrawResult(Gf2D& display, float sceneTime, const PlayControls& controls) const;

    const PuzzleLooks& looks;
    const Puzzle& puzzle;
};
