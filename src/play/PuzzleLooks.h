#pragma once

#include "core/Vector2.h"
#include "play/PlaySprites.h"

#include <cstdint>

class SpriteAnim;
class SpriteCollection;
class SpriteItem;

// The pictures and layout points of the play scene, looked up once in the puzzle sprites when the scene is
// entered, so that drawing a frame looks nothing up by name. Anything the data lacks stays null and is not
// drawn.
enum PuzzleLook : int32_t
{
    LookBackgroundPos, // layout: 0 pause button, 1 score, 2 time arrow, 3 board origin, 4 time bar
    LookEffectGround,
    LookBlackground,
    LookItem,
    LookTimeArrow,
    LookTimeGate,
    LookCursor, // 0 mouse pointer, 1 cell highlight
    LookButtonMenu,
    LookPointer64,
    LookCharacter,
    LookTalkBox, // 0 over a right-edge, 1 over a left-edge character
    LookTalkBoxPos,
    LookEffect,
    LookGameOver, // 0, 4 and 5 game over, 1 level intro, 2 level clear, 3 level label, 6 click to continue
    LookNumberCombo,
    LookNumberResult,
    LookNumberScore,
    LookPauseMenu,
    LookPauseMenuPos,
    LookConfirmMenu,
    LookConfirmMenuPos,
    LookBackToMainMenu,
    LookBackToGame,
    LookSaveGameMenu,
    LookSaveGameMenuPos,
    LookYesButton,
    LookNoButton,
    LookOkButton,
    LookResultMenu,
    LookResultPos, // 0..7 the result numbers, 8 the OK button
    LookFever,     // 0 the banner, 1 the board's frame, 2 the score panel, from fever's start
    LookTimeWarn,  // 0 the empty time bar in the last seconds, 1 where their number stands
    PUZZLE_LOOK_COUNT,
};

// The items of each stage's block sprite.
enum BlockLook : int32_t
{
    BlockBackground,
    BlockFrontground,
    BlockTwoWay, // the four kinds in BlockKind order
    BlockThreeWay,
    BlockFourWay,
    BlockCurveWay,
    BlockRemoval,
    BlockAppear,
    BLOCK_LOOK_COUNT,
};

constexpr int32_t PUZZLE_STAGES = 5;
constexpr int32_t TRAIN_ANGLES = 16;
// Anims of the layout item "BACKGROUNDPOS".
constexpr int32_t LAYOUT_PAUSE_BUTTON = 0;
constexpr int32_t LAYOUT_SCORE = 1;
constexpr int32_t LAYOUT_TIME_ARROW = 2;
constexpr int32_t LAYOUT_BOARD = 3;
constexpr int32_t LAYOUT_TIME_BAR = 4;
constexpr int32_t MENU_ANCHOR = 3; // of "PAUSEMENUPOS", "CONFIRMMENUPOS", "SAVEGAMEMENUPOS"
constexpr int32_t RESULT_OK = 8;   // of the result layout "POS"; 0..7 are the numbers
// The sprite of the effects and the character, whose animation lengths the rules use.
constexpr const char* ROCKET_SPRITE = "P_ROCKET";

class PuzzleLooks : public PlaySprites
{
public:
    // Looks everything up in `sprites`; null forgets every look.
    void Resolve(const SpriteCollection* sprites);

    const SpriteItem* Get(int32_t look) const;
    // The block item of a stage (stages outside 0..4 use stage 0's sprite).
    const SpriteItem* Block(int32_t stage, int32_t look) const;
    // The locomotive's (kind 0) or a bogie's (kind 1) picture at angle index 0..15.
    const SpriteItem* Train(int32_t kind, int32_t angle) const;
    const SpriteAnim* Anim(int32_t look, int32_t index) const;
    // The position of a layout anim at `time`; false (and `position` untouched) when it has none.
    bool Position(int32_t look, int32_t index, float time, Vector2& position) const;

    // "P_BLOCK" .. "P_BLOCK5" by stage; any other stage uses "P_BLOCK".
    static const char* BlockSpriteName(int32_t stage);
    // The items naming the train pictures in "P_TRAINRAD" and "P_BOGYRAD" ("0", "22", ... "337"); null
    // outside 0..15.
    static const char* TrainAngleName(int32_t index);

    bool AnimationDuration(const char* sprite, const char* item, int32_t index,
                           float& seconds) const override;

private:
    const SpriteItem* looks[PUZZLE_LOOK_COUNT] = {};
    const SpriteItem* blocks[PUZZLE_STAGES][BLOCK_LOOK_COUNT] = {};
    const SpriteItem* trains[2][TRAIN_ANGLES] = {};
};
