/*
 * Paints one frame of the play scene from the puzzle and the scene's controls, changing neither.
 * Draw works from back to front: the board and train lie between the stage's background and
 * frontground, then come the time and score, effects, character, the screen of the current state
 * and last the mouse pointer. Pictures and layout points are looked up for each use, and a missing
 * picture is skipped rather than stopping the frame. The scene clock, the state clock and the
 * clocks of single cells or effects each drive their own anims, so the clock passed to a call
 * decides when its picture starts over.
 */
#include "play/PlayDrawing.h"

#include "assets/SpriteItem.h"
#include "graphics/GC.h"
#include "graphics/Gf2D.h"
#include "play/PlayValues.h"
#include "play/Puzzle.h"
#include "play/PuzzleLooks.h"

#include <algorithm>

namespace
{
constexpr int32_t CURSOR_POINTER = 0; // anims of "CURSOR"
constexpr int32_t CURSOR_HIGHLIGHT = 1;
constexpr int32_t SCREEN_GAME_OVER = 0; // anims of "GAMEOVER"
constexpr int32_t SCREEN_INTRO = 1;
constexpr int32_t SCREEN_LEVEL_CLEAR = 2;
constexpr int32_t SCREEN_LEVEL_LABEL = 3;
constexpr int32_t SCREEN_NO_WAY = 4;
constexpr int32_t SCREEN_TIME_UP = 5;
constexpr int32_t SCREEN_CLICK_ON = 6;
constexpr int32_t FEVER_BANNER = 0; // anims of "FEVER"
constexpr int32_t FEVER_FRAME = 1;
constexpr int32_t FEVER_PANEL = 2;
constexpr int32_t TIME_WARN_GLOW = 0; // anims of "TIMEWARN"
constexpr int32_t TIME_WARN_NUMBER = 1;
constexpr int32_t TALK_BOX_OVER_RIGHT = 0; // anims of "TALKBOX"
constexpr int32_t TALK_BOX_OVER_LEFT = 1;
constexpr int32_t TALK_BOX_NUMBER = 0; // anims of "TALKBOXPOS"
constexpr int32_t TALK_BOX_RIGHT = 2;
constexpr int32_t TALK_BOX_LEFT = 3;
constexpr int32_t TIME_BAR_WIDTH = 120;
constexpr int32_t DIGIT_WIDTH_ANIM = 10; // the number fonts' spacing is the width of this anim
// Indexed by the font argument of DrawNumber, so the order here has to follow the font constants.
constexpr int32_t NUMBER_FONTS[3] = {LookNumberCombo, LookNumberResult, LookNumberScore};

// Accepts null, so the result of a lookup can be passed on without a test at each call.
void DrawAnim(Gf2D& display, const SpriteAnim* anim, const Vector2& at, float time)
{
    if (anim)
        anim->Draw(display, at, time);
}

void DrawItem(Gf2D& display, const SpriteItem* item, const Vector2& at, float time)
{
    if (item)
        item->Draw(display, at, time);
}

Vector2 ToVector(const Point& point)
{
    return Vector2(static_cast<float>(point.x), static_cast<float>(point.y));
}
} // namespace

PlayDrawing::PlayDrawing(const PuzzleLooks& lookup, const Puzzle& game) : looks(lookup), puzzle(game) {}

bool PlayDrawing::IntroShownWhole() const
{
    // Without its picture the intro is over at once rather than never.
    const SpriteAnim* intro = looks.Anim(LookGameOver, SCREEN_INTRO);
    return puzzle.StateTime() > (intro ? intro->Duration() : 0.0f);
}

// DrawResult holds the figures and the OK button back until this is true; without a menu picture
// that is as soon as the state clock passes 0.
bool PlayDrawing::ResultShownWhole() const
{
    const SpriteItem* menu = looks.Get(LookResultMenu);
    return puzzle.StateTime() > (menu ? menu->Duration() : 0.0f);
}

void PlayDrawing::Draw(Gf2D& display, float sceneTime, const PlayControls& controls) const
{
    const Vector2 screen;
    DrawItem(display, looks.Block(puzzle.Stage(), BlockBackground), screen, sceneTime);
    DrawBoard(display, sceneTime);
    DrawTrain(display);

    // Drawn after the board and the train, so it covers the parts of them that lie beneath it.
    DrawItem(display, looks.Block(puzzle.Stage(), BlockFrontground), screen, sceneTime);
    DrawTime(display);
    DrawFeverGlow(display, controls);
    DrawAnim(display, looks.Anim(LookEffectGround, 0), screen, controls.groundTime);
    DrawAnim(display, looks.Anim(LookEffectGround, 1), screen, controls.groundTime);
    controls.buttons[ButtonPause].Draw(display);
    Vector2 scorePos;
    looks.Position(LookBackgroundPos, LAYOUT_SCORE, sceneTime, scorePos);
    // The score is right-aligned: its last digit stays in place and the number grows to the left.
    // The displayed score is a value of its own, apart from the real one.
    DrawNumber(display, scorePos.x, scorePos.y, FontScore, puzzle.DisplayedScore(), 0, 1, sceneTime);

    // Effects are drawn in list order, so a later one covers an earlier one.
    for (int32_t i = 0; i < puzzle.Effects().Count(); ++i)
    {
        const Effect& effect = puzzle.Effects()[i];
        DrawAnim(display, looks.Anim(LookEffect, effect.kind), effect.position, effect.time);
        // The combo number takes its place from a separate anchor anim, read at the effect's own
        // time so that it moves in step with the banner. The anchor gives the place by itself; the
        // effect's position is not added.
        Vector2 numberAt;
        if (effect.kind == EffectCombo &&
            looks.Position(LookEffect, EffectComboAnchor, effect.time, numberAt))
            DrawNumber(display, numberAt.x, numberAt.y, FontCombo, effect.number, 0, 1, effect.time);
    }
    // The banner goes over the effects, while the fever frame and panel were already drawn beneath
    // them.
    if (controls.feverShown)
        DrawAnim(display, looks.Anim(LookFever, FEVER_BANNER), screen, controls.feverTime);

    DrawCharacter(display, sceneTime, controls);
    // The cell is filled in by HighlightedCell and means something only when that returns true.
    int32_t column = 0;
    int32_t row = 0;
    if (HighlightedCell(controls, column, row))
        DrawAnim(display, looks.Anim(LookCursor, CURSOR_HIGHLIGHT), puzzle.CellPixel(column, row), sceneTime);

    DrawStateScreen(display, sceneTime, controls);
    DrawPointer(display, sceneTime, controls);
}

void PlayDrawing::DrawPointer(Gf2D& display, float sceneTime, const PlayControls& controls) const
{
    DrawAnim(display, looks.Anim(LookCursor, CURSOR_POINTER), ToVector(controls.mousePos), sceneTime);
}

// What the state shows over the board: the intro, the pause menus, the next entry's pointer, the level's
// end, the result and the game over screens.
void PlayDrawing::DrawStateScreen(Gf2D& display, float sceneTime, const PlayControls& controls) const
{
    const Vector2 screen;
    switch (puzzle.State())
    {
    case StateIntro:
        DrawAnim(display, looks.Anim(LookGameOver, SCREEN_INTRO), screen, puzzle.StateTime());
        break;
    case StatePaused:
        DrawItem(display, looks.Get(LookBlackground), screen, puzzle.PauseTime());
        DrawLevelLabel(display);
        DrawPauseMenus(display, controls);
        break;
    case StateRunning:
    case StateClearing:
        // NextEntry counts in cells from the board's origin, and the pointer sits 32 pixels
        // higher. An entry of (2, 0) gives two cell widths to the right of the origin and 32
        // pixels above it.
        DrawAnim(
            display, looks.Anim(LookPointer64, 0),
            Vector2(puzzle.BoardOrigin().x + static_cast<float>(CELL_SIZE) * puzzle.NextEntry().x,
                    puzzle.BoardOrigin().y + static_cast<float>(CELL_SIZE) * puzzle.NextEntry().y - 32.0f),
            sceneTime);
        break;
    case StateLevelClear:
        DrawAnim(display, looks.Anim(LookGameOver, SCREEN_LEVEL_CLEAR), screen, puzzle.StateTime());
        break;
    case StateResult:
        DrawResult(display, sceneTime, controls);
        break;
    case StateGameOver:
        DrawLevelLabel(display);
        DrawItem(display, looks.Get(LookBlackground), screen, puzzle.StateTime());
        DrawAnim(display, looks.Anim(LookGameOver, SCREEN_GAME_OVER), screen, sceneTime);
        // The game ends for one of two reasons, told apart by the clock alone: with no time left
        // it is time up, otherwise there was no way on.
        DrawAnim(display, looks.Anim(LookGameOver, puzzle.TimeLeft() <= 0 ? SCREEN_TIME_UP : SCREEN_NO_WAY),
                 screen, sceneTime);
        if (controls.gameOverClickable)
            DrawAnim(display, looks.Anim(LookGameOver, SCREEN_CLICK_ON), screen, puzzle.StateTime());
        break;
    default:
        break;
    }
}

// Each cell is drawn in layers: the block, its item, then the appearing anim while the cell has
// not settled. A removed cell shows the removal anim alone.
void PlayDrawing::DrawBoard(Gf2D& display, float sceneTime) const
{
    const SpriteItem* removal = looks.Block(puzzle.Stage(), BlockRemoval);
    const SpriteItem* appear = looks.Block(puzzle.Stage(), BlockAppear);
    Surface& backBuffer = display.GetBackBuffer();
    for (int32_t column = 0; column < BOARD_COLUMNS; ++column)
    {
        for (int32_t row = 0; row < BOARD_ROWS; ++row)
        {
            const Cell& cell = puzzle.GetBoard().At(column, row);
            const Vector2 pixel = puzzle.CellPixel(column, row) + Vector2(cell.offsetX, cell.offsetY);
            if (cell.removed)
            {
                DrawAnim(display, removal ? removal->GetAnim(0) : nullptr, pixel, cell.animTime);
                continue;
            }
            // Loading a continue file doesn't limit a cell's kind, rotation or mark, so they are
            // tested before they are used to choose a picture. A cell that fails is left out, its
            // item included.
            if (cell.kind < 0 || cell.kind >= BLOCK_KIND_COUNT || cell.rotation < 0 || cell.rotation > 3 ||
                cell.mark < MarkUnlit || cell.mark > MarkClaimed)
                continue;
            const SpriteItem* block = looks.Block(puzzle.Stage(), BlockTwoWay + cell.kind);
            // The anims are grouped by rotation, three marks to each: rotation 2 with mark 1 is
            // anim 2 * 3 + 1 = 7.
            const SpriteAnim* look = block ? block->GetAnim(cell.rotation * 3 + cell.mark) : nullptr;
            GC* gc = backBuffer.GetGC();
            // Without a GC the block is still drawn, only not turned.
            const bool turning = cell.rotating && gc != nullptr;
            if (turning)
            {
                // The picture of the old rotation, turned clockwise by the part of the quarter turn done.
                gc->rotateEnabled = 1;
                backBuffer.GetDDSurface().rotateEnabled = 1;
                backBuffer.GetDDSurface().rotationDegrees = ToPixel(cell.angle);
            }
            DrawAnim(display, look, pixel, sceneTime);
            if (turning)
            {
                // The back buffer is shared by everything drawn, so the turn is switched off at
                // once; otherwise the cell's item and all later pictures would be turned too.
                gc->rotateEnabled = 0;
                backBuffer.GetDDSurface().rotateEnabled = 0;
            }
            if (cell.item != ItemNone)
                DrawAnim(display, looks.Anim(LookItem, cell.item), pixel, sceneTime);
            // The cell's animTime serves this anim and the removal one, while the block and its
            // item follow the scene clock.
            if (!cell.settled)
                DrawAnim(display, appear ? appear->GetAnim(0) : nullptr, pixel, cell.animTime);
        }
    }
}

// The direction of a part is chosen by picture, through its angle index, not by turning one. Time
// 0 keeps each picture at the start of its anim.
void PlayDrawing::DrawTrain(Gf2D& display) const
{
    for (int32_t i = 0; i < TRAIN_PARTS; ++i)
    {
        const TrainPart& part = puzzle.Train(i);
        const SpriteItem* picture = looks.Train(part.kind, puzzle.TrainAngleIndex(i));
        DrawAnim(display, picture ? picture->GetAnim(0) : nullptr,
                 puzzle.CellPixel(part.column, part.row) + Vector2(part.offsetX, part.offsetY), 0.0f);
    }
}

// The arrow takes both its place and its look from the second timer, so the two stay in step.
void PlayDrawing::DrawTime(Gf2D& display) const
{
    Vector2 arrow;
    if (looks.Position(LookBackgroundPos, LAYOUT_TIME_ARROW, puzzle.SecondTimer(), arrow))
        DrawAnim(display, looks.Anim(LookTimeArrow, 0), arrow, puzzle.SecondTimer());

    // Comes before the test for the gate, so the countdown appears even when the bar can't be
    // drawn.
    DrawCountdown(display);
    const SpriteAnim* gate = looks.Anim(LookTimeGate, 0);
    Vector2 bar;
    if (!gate || !looks.Position(LookBackgroundPos, LAYOUT_TIME_BAR, 0.0f, bar))
        return;
    Rect frame;
    // A gate without bounds counts as one pixel wide, which keeps the division in TimeBarSegments
    // valid.
    const int32_t width = gate->GetBounds(frame, 0.0f) ? frame.Width() : 1;
    // With a gate 10 pixels wide and full time there are 12 segments: the first lies at bar.x +
    // 110, the next at bar.x + 100 and the last at bar.x + 0. As time runs out the leftmost go
    // first.
    const int32_t segments = TimeBarSegments(width);
    // The bar fills from its right end.
    for (int32_t k = 0; k < segments; ++k)
        DrawAnim(display, gate,
                 Vector2(bar.x + static_cast<float>(TIME_BAR_WIDTH - width - k * width), bar.y), 0.0f);
}

// Shows the warning glow and the seconds left once they fall below COUNTDOWN_SECONDS. A time below
// zero is shown as 0.
void PlayDrawing::DrawCountdown(Gf2D& display) const
{
    if (puzzle.TimeLeft() >= COUNTDOWN_SECONDS)
        return;
    DrawAnim(display, looks.Anim(LookTimeWarn, TIME_WARN_GLOW), Vector2(), puzzle.SecondTimer());
    Vector2 at;
    if (looks.Position(LookTimeWarn, TIME_WARN_NUMBER, 0.0f, at))
        DrawNumber(display, at.x, at.y, FontCombo, std::max(puzzle.TimeLeft(), 0), 0, 1, 0.0f);
}

void PlayDrawing::DrawFeverGlow(Gf2D& display, const PlayControls& controls) const
{
    if (!controls.feverShown)
        return;
    DrawAnim(display, looks.Anim(LookFever, FEVER_FRAME), Vector2(), controls.feverTime);
    DrawAnim(display, looks.Anim(LookFever, FEVER_PANEL), Vector2(), controls.feverTime);
}

// Returns how many gate pictures the remaining time fills, rounded down. A gate 10 pixels wide
// gives 120 / 10 = 12 at full time, 6 at half time and none with less than a twelfth left. The
// multiplication must come before the division by FULL_TIME, or whole-number division would give 0
// until the time is full. The clamp keeps the bar from growing past its width.
int32_t PlayDrawing::TimeBarSegments(int32_t gateWidth) const
{
    const int32_t width = std::max(gateWidth, 1);
    const int32_t seconds = std::clamp(puzzle.TimeLeft(), 0, FULL_TIME);
    return ((TIME_BAR_WIDTH / width) * seconds) / FULL_TIME;
}

// The box is shown while the character waits, unless the mouse is in its cell or one of the eight
// around it, so pointing there uncovers the blocks.
bool PlayDrawing::TalkBoxShown(const PlayControls& controls) const
{
    if (!puzzle.GetCharacter().IsWaiting())
        return false;
    // The mouse's cell as a click would find it, but without the test that it lies on the puzzle.GetBoard().
    const int64_t mouseColumn =
        static_cast<int64_t>((static_cast<float>(controls.mousePos.x) - puzzle.BoardOrigin().x) * 0.015625f);
    // The factor is 1/64, and the conversion cuts toward zero: 200 pixels below the origin gives
    // 3.125 and row 3, while 40 pixels above it gives -0.625 and row 0, not -1.
    const int64_t mouseRow =
        static_cast<int64_t>((static_cast<float>(controls.mousePos.y) - puzzle.BoardOrigin().y) * 0.015625f);
    // The character's cell may come from a continue file with any value, so the difference is
    // taken in 64 bits, where it can't overflow.
    const int64_t columns = mouseColumn - puzzle.GetCharacter().column;
    const int64_t rows = mouseRow - puzzle.GetCharacter().row;
    return !(columns > -2 && columns < 2 && rows > -2 && rows < 2);
}

// CellAtPoint has to succeed first: it supplies the column and row that the board is then read
// with, and the && stops before that read when the mouse is off the board.
bool PlayDrawing::HighlightedCell(const PlayControls& controls, int32_t& column, int32_t& row) const
{
    return controls.rotationInput == 1 && puzzle.CellAtPoint(controls.mousePos, column, row) &&
           Puzzle::TurnsOnClick(puzzle.GetBoard().At(column, row));
}

void PlayDrawing::DrawCharacter(Gf2D& display, float sceneTime, const PlayControls& controls) const
{
    const Vector2 cell = puzzle.CellPixel(puzzle.GetCharacter().column, puzzle.GetCharacter().row);
    // The character is drawn whether or not the talk box follows.
    DrawAnim(display, looks.Anim(LookCharacter, puzzle.GetCharacter().kind), cell,
             puzzle.GetCharacter().time);
    if (!TalkBoxShown(controls))
        return;
    Vector2 box;
    // TalkBoxShown has made sure that the character is waiting, so a kind other than
    // CharacterWaitingRight is taken as waiting on the left. The same test picks the box's picture
    // below, and the two must agree.
    const int32_t boxLayout =
        puzzle.GetCharacter().kind == CharacterWaitingRight ? TALK_BOX_RIGHT : TALK_BOX_LEFT;
    if (!looks.Position(LookTalkBoxPos, boxLayout, puzzle.GetCharacter().time, box))
        return;
    // The layout point is relative to the character's cell, and the number's point below is
    // relative to the box in turn.
    box += cell;
    const int32_t boxLook =
        puzzle.GetCharacter().kind == CharacterWaitingRight ? TALK_BOX_OVER_RIGHT : TALK_BOX_OVER_LEFT;
    DrawAnim(display, looks.Anim(LookTalkBox, boxLook), box, puzzle.GetCharacter().time);
    // Left-aligned after the times sign, so that a count of two or three digits never covers it.
    Vector2 number;
    if (looks.Position(LookTalkBoxPos, TALK_BOX_NUMBER, puzzle.GetCharacter().time, number))
        DrawNumber(display, box.x + number.x, box.y + number.y, FontResult, puzzle.GoalsLeft(), 1, 1,
                   sceneTime);
}

// Draws the level label with the number directly to its right. Place and bounds are read at the
// same state time as the picture, so the number follows a label that moves.
void PlayDrawing::DrawLevelLabel(Gf2D& display) const
{
    const SpriteAnim* label = looks.Anim(LookGameOver, SCREEN_LEVEL_LABEL);
    DrawAnim(display, label, Vector2(), puzzle.StateTime());
    Vector2 at;
    Rect frame;
    if (!label || !label->PositionAt(puzzle.StateTime(), at) || !label->GetBounds(frame, puzzle.StateTime()))
        return;
    // A label at (200, 100) measuring 80 by 40 puts the number at (280, 90). Left alignment lets a
    // second digit grow away from the label instead of over it.
    DrawNumber(display, at.x + static_cast<float>(frame.Width()),
               at.y - static_cast<float>(frame.Height() / 4), FontCombo, puzzle.Level(), 1, 1, 0.0f);
}

void PlayDrawing::DrawPauseMenus(Gf2D& display, const PlayControls& controls) const
{
    // Step 0 is the pause menu itself, whose buttons wait until the controls say they are shown.
    if (puzzle.MenuStep() == 0)
    {
        Vector2 anchor;
        looks.Position(LookPauseMenuPos, MENU_ANCHOR, puzzle.PauseTime(), anchor);
        DrawItem(display, looks.Get(LookPauseMenu), anchor, puzzle.PauseTime());
        if (controls.menuButtonsShown)
        {
            controls.buttons[ButtonBackToMainMenu].Draw(display);
            controls.buttons[ButtonBackToGame].Draw(display);
        }
        return;
    }
    // Every other step asks a yes or no question. The flag selects the anchor, the menu picture
    // and both buttons together, so they belong to the same question.
    const bool saving = controls.saveQuestion != 0;
    Vector2 anchor;
    looks.Position(saving ? LookSaveGameMenuPos : LookConfirmMenuPos, MENU_ANCHOR, puzzle.PauseTime(),
                   anchor);
    DrawItem(display, looks.Get(saving ? LookSaveGameMenu : LookConfirmMenu), anchor, puzzle.StateTime());
    controls.buttons[saving ? ButtonSaveYes : ButtonConfirmYes].Draw(display);
    controls.buttons[saving ? ButtonSaveNo : ButtonConfirmNo].Draw(display);
}

void PlayDrawing::DrawResult(Gf2D& display, float sceneTime, const PlayControls& controls) const
{
    DrawItem(display, looks.Get(LookResultMenu), Vector2(), puzzle.StateTime());
    if (!ResultShownWhole())
        return;
    // The index of a value is also its layout number in LookResultPos, so the order here must
    // match the layout. ToPixel is used to turn the level time into the whole number DrawNumber
    // takes.
    const int32_t values[RESULT_OK] = {
        puzzle.Rotations(),
        puzzle.MaxCombo(),
        puzzle.MaxChain(),
        ToPixel(puzzle.LevelTime()),
        puzzle.ItemCounts(CountCoin100),
        puzzle.ItemCounts(CountCoin200),
        puzzle.ItemCounts(CountTimeBonus),
        puzzle.ItemCounts(CountBomb),
    };
    for (int32_t i = 0; i < RESULT_OK; ++i)
    {
        Vector2 at;
        // A value without a layout point is left out, and the others keep their places.
        if (looks.Position(LookResultPos, i, puzzle.StateTime(), at))
            DrawNumber(display, at.x, at.y, FontResult, values[i], 0, 1, sceneTime);
    }
    controls.buttons[ButtonOk].Draw(display);
}

// Draws a number digit by digit from the last one. The x given is the place of the last digit, or
// of the first when leftAligned is set. A value below 1, negative ones included, appears as a
// single 0 or not at all, depending on showZero.
void PlayDrawing::DrawNumber(Gf2D& display, float x, float y, int32_t font, int32_t value, int leftAligned,
                             int showZero, float time) const
{
    // An unknown font number falls back to the nearest of the three fonts.
    const SpriteItem* digits = looks.Get(NUMBER_FONTS[std::clamp(font, 0, 2)]);
    if (!digits)
        return;
    if (value < 1)
    {
        if (showZero)
            DrawAnim(display, digits->GetAnim(0), Vector2(x, y), time);
        return;
    }
    Rect frame;
    const SpriteAnim* widest = digits->GetAnim(DIGIT_WIDTH_ANIM);
    // One width serves for every digit, so the columns don't shift as a number changes.
    const float width = widest && widest->GetBounds(frame, 0.0f) ? static_cast<float>(frame.Width()) : 0.0f;
    // Left alignment needs the number of digits beforehand, because the digits come out last one
    // first.
    int32_t count = 0;
    for (int32_t rest = value; rest > 0; rest /= 10)
        ++count;
    int32_t k = 0;
    for (int32_t rest = value; rest > 0; rest /= 10, ++k)
    {
        // For 472 with a width of 20 and x at 300, the digits come as 2, 7, 4. Right-aligned, they
        // stand at 300, 280 and 260; left-aligned, at 340, 320 and 300.
        const float place = leftAligned ? static_cast<float>(count - 1 - k) : static_cast<float>(-k);
        DrawAnim(display, digits->GetAnim(rest % 10), Vector2(x + place * width, y), time);
    }
}
