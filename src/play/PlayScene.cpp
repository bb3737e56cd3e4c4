#include "play/PlayScene.h"

#include "app/GameSharedData.h"
#include "app/InputState.h"
#include "app/StateFields.h"
#include "assets/SpriteItem.h"
#include "core/FileReadStream.h"
#include "core/Log.h"
#include "core/Random.h"
#include "graphics/GC.h"
#include "graphics/Gf2D.h"
#include "play/Side.h"
#include "playerdata/AtomicSave.h"
#include "playerdata/FieldIO.h"
#include "playerdata/ProfileFolder.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
constexpr const char* ROCKET_SPRITE = "P_ROCKET";
constexpr int32_t STAGE_COUNT = PUZZLE_STAGES;

// Openings (Up, Down, Right, Left) by kind and rotation.
constexpr int32_t OPENINGS[BLOCK_KIND_COUNT][4][SIDE_COUNT] = {
    {{0, 0, 1, 1}, {0, 0, 1, 1}, {1, 1, 0, 0}, {1, 1, 0, 0}}, // TWOWAY
    {{1, 0, 1, 1}, {0, 1, 1, 1}, {1, 1, 1, 0}, {1, 1, 0, 1}}, // THREEWAY
    {{1, 1, 1, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}}, // FOURWAY
    {{1, 0, 0, 1}, {0, 1, 1, 0}, {1, 0, 1, 0}, {0, 1, 0, 1}}, // CURVEWAY
};

// A click turns the track a quarter turn clockwise: rotation 0 -> 2 -> 1 -> 3 -> 0.
constexpr int32_t NEXT_ROTATION[4] = {2, 3, 1, 0};

constexpr int32_t NO_SOUND = -1;
constexpr int32_t EFFECT_SOUNDS[EFFECT_KIND_COUNT] = {
    SoundBomb, NO_SOUND, SoundCoin, SoundCoin,  SoundCoin, SoundBomb, SoundWarp, SoundWarp, SoundPowerUp,
    SoundBomb, NO_SOUND, NO_SOUND,  SoundCombo, NO_SOUND,  NO_SOUND,  NO_SOUND,  NO_SOUND,
};

// Of two equally short routes the one found first in this order is taken.
constexpr int32_t ROUTE_ORDER[SIDE_COUNT] = {SideUp, SideRight, SideDown, SideLeft};
constexpr int32_t LIGHT_ORDER[SIDE_COUNT] = {SideUp, SideDown, SideLeft, SideRight};
// Routes are kept only while shorter than this, counting the cells before the board.
constexpr int32_t ROUTE_LENGTH_LIMIT = 48;
constexpr int32_t ROUTE_RUN_OUT = 4; // cells beyond the exit edge

constexpr int32_t ANGLE_STEPS = TRAIN_ANGLES;
constexpr int32_t FACING_ANGLE[SIDE_COUNT] = {0, 8, 4, 12}; // Up, Down, Right, Left

// Cell coordinates are kept in floats; anything that is not a sensible whole number (a damaged continue
// file) becomes a position that fails every board test.
int32_t ToCell(float value)
{
    if (!(value > -1000.0f && value < 1000.0f))
        return -1000;
    return static_cast<int32_t>(value);
}

Vector2 CellPoint(int32_t column, int32_t row)
{
    return Vector2(static_cast<float>(column), static_cast<float>(row));
}

int32_t SideBetween(const Vector2& from, const Vector2& to)
{
    return SideToward(ToCell(to.x) - ToCell(from.x), ToCell(to.y) - ToCell(from.y));
}

// Anims of the layout item "BACKGROUNDPOS".
constexpr int32_t LAYOUT_PAUSE_BUTTON = 0;
constexpr int32_t LAYOUT_SCORE = 1;
constexpr int32_t LAYOUT_TIME_ARROW = 2;
constexpr int32_t LAYOUT_BOARD = 3;
constexpr int32_t LAYOUT_TIME_BAR = 4;
constexpr int32_t MENU_ANCHOR = 3;       // of "PAUSEMENUPOS", "CONFIRMMENUPOS", "SAVEGAMEMENUPOS"
constexpr int32_t RESULT_OK = 8;         // of the result layout "POS"; 0..7 are the numbers
constexpr int32_t PLAY_LATCHES_LAST = 3; // the scene owns the release latches of key codes 0..3

constexpr int32_t BUTTON_LOOKS[PLAY_BUTTON_COUNT] = {
    LookButtonMenu, LookBackToMainMenu, LookBackToGame, LookYesButton,
    LookNoButton,   LookYesButton,      LookNoButton,   LookOkButton,
};
constexpr const char* BUTTON_NAMES[PLAY_BUTTON_COUNT] = {
    "BUTTONMENU", "BACKTOMAINMENU", "BACKTOGAME", "YESBUTTON",
    "NOBUTTON",   "YESBUTTON",      "NOBUTTON",   "OKBUTTON",
};

constexpr int32_t CURSOR_POINTER = 0; // anims of "CURSOR"
constexpr int32_t CURSOR_HIGHLIGHT = 1;
constexpr int32_t SCREEN_GAME_OVER = 0; // anims of "GAMEOVER"
constexpr int32_t SCREEN_INTRO = 1;
constexpr int32_t SCREEN_LEVEL_CLEAR = 2;
constexpr int32_t SCREEN_LEVEL_LABEL = 3;
constexpr int32_t SCREEN_NO_WAY = 4;
constexpr int32_t SCREEN_TIME_UP = 5;
constexpr int32_t TALK_BOX_NUMBER = 0; // anims of "TALKBOXPOS"
constexpr int32_t TALK_BOX_RIGHT = 2;
constexpr int32_t TALK_BOX_LEFT = 3;
constexpr int32_t TIME_BAR_WIDTH = 120;
constexpr int32_t DIGIT_WIDTH_ANIM = 10; // the number fonts' spacing is the width of this anim
constexpr int32_t NUMBER_FONTS[3] = {LookNumberCombo, LookNumberResult, LookNumberScore};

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

// Layout points come from data: anything that is not a sensible pixel becomes one far off screen.
int32_t ToPixel(float value)
{
    if (!(value > -100000.0f && value < 100000.0f))
        return -100000;
    return static_cast<int32_t>(value);
}

Point ToPoint(const Vector2& at)
{
    return Point(ToPixel(at.x), ToPixel(at.y));
}

// The continue file's fields in file order, for reading and writing alike: the game, the 48 cells column by
// column, the character.
template <typename Game, typename Fields> void ContinueRecord(Game& game, Fields& fields)
{
    fields.Int(game.bestCombo);
    fields.Int(game.bestChain);
    for (auto& total : game.itemTotals)
        fields.Int(total);
    fields.Float(game.totalTime);
    fields.Int(game.score);
    fields.Int(game.displayedScore);
    fields.Float(game.levelTime);
    fields.Int(game.rotations);
    fields.Int(game.maxCombo);
    fields.Int(game.maxChain);
    for (auto& count : game.itemCounts)
        fields.Int(count);
    fields.Int(game.level);
    fields.Int(game.feverGauge);
    fields.Int(game.timeLeft);
    fields.Int(game.combo);
    fields.Int(game.chain);
    fields.Int(game.goalsLeft);
    fields.Float(game.entry.x);
    fields.Float(game.entry.y);
    fields.Float(game.nextEntry.x);
    fields.Float(game.nextEntry.y);
    fields.Int(game.fever);
    fields.Int(game.state);
    fields.Int(game.stateBeforePause);
    fields.Int(game.mode);
    fields.Int(game.stage);
    for (auto& cell : game.board.cells)
    {
        fields.Int(cell.kind);
        fields.Int(cell.rotation);
        fields.Int(cell.mark);
        fields.Int(cell.item);
        fields.Float(cell.offsetX);
        fields.Float(cell.offsetY);
        fields.Float(cell.angle);
        fields.Float(cell.animTime);
        fields.Int(cell.openUp);
        fields.Int(cell.openDown);
        fields.Int(cell.openRight);
        fields.Int(cell.openLeft);
        fields.Int(cell.visited);
        fields.Int(cell.removed);
        fields.Int(cell.rotating);
        fields.Int(cell.settled);
    }
    fields.Int(game.character.kind);
    fields.Int(game.character.explicitPosition);
    fields.Int(game.character.column);
    fields.Int(game.character.row);
    fields.Float(game.character.position.x);
    fields.Float(game.character.position.y);
    fields.Float(game.character.time);
}

struct FieldWriter
{
    void Int(int32_t value) { WriteInt32(stream, value); }
    void Float(float value) { WriteFloat(stream, value); }
    WriteStream& stream;
};

// A field cut off by the end of the file keeps the value it had.
struct FieldReader
{
    void Int(int32_t& value)
    {
        uint32_t bits = 0;
        if (Take(bits))
            value = static_cast<int32_t>(bits);
    }
    void Float(float& value)
    {
        uint32_t bits = 0;
        if (Take(bits))
            std::memcpy(&value, &bits, sizeof value);
    }
    bool Take(uint32_t& bits)
    {
        unsigned char bytes[4];
        if (stream.Read(bytes, 4) != 4)
            return false;
        bits = static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
               static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24;
        ++fieldsRead;
        return true;
    }
    ReadStream& stream;
    int32_t fieldsRead = 0;
};

// Limits for the values of a continue file, which anyone may have edited: far beyond what a game reaches,
// and far enough from the ends of the integers that the game's arithmetic on them cannot overflow.
constexpr int32_t LOADED_COUNT_LIMIT = 1000000000;
constexpr int32_t LOADED_COMBO_LIMIT = 10000;
constexpr float LOADED_TIME_LIMIT = 1.0e7f;

void KeepCount(int32_t& value, int32_t limit = LOADED_COUNT_LIMIT)
{
    value = std::clamp(value, 0, limit);
}

// Not a number, or beyond the limits, becomes 0 (a clock) or the nearer limit.
void KeepTime(float& value, float low, float high)
{
    if (!std::isfinite(value))
        value = 0.0f;
    value = std::clamp(value, low, high);
}

// Empties an array without giving its memory back, so the searches of the next frames do not allocate.
template <typename T> void Empty(Array<T>& items)
{
    items.RemoveRange(0, items.Count());
}
} // namespace

// The looks, clips and records are declared before the references to them, so they exist when bound.
PlayScene::PlayScene() : sprites(looks), audio(clips), records(sharedRecords) {}

PlayScene::PlayScene(const PlaySprites& spriteLookup, PlayAudio& audioOut, PlayRecords& recordsOut)
    : sprites(spriteLookup), audio(audioOut), records(recordsOut)
{
}

int PlayScene::Enter()
{
    GameSharedData& shared = Owner<GameSharedData>();
    gameMode = shared.gameMode;
    soundOn = shared.musicSwitch;
    playerName = shared.playerName;
    looks.Resolve(&shared.puzzleSprites);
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
    route.Clear();
    effects.Clear();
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
    fields.Add("state", state);
    fields.Add("stateBeforePause", stateBeforePause);
    fields.Add("mode", mode);
    fields.Add("level", level);
    fields.Add("stage", stage);
    fields.Add("score", score);
    fields.Add("timeLeft", timeLeft);
    fields.Add("goalsLeft", goalsLeft);
    fields.Add("combo", combo);
    fields.Add("chain", chain);
    fields.Add("bestCombo", bestCombo);
    fields.Add("fever", fever);
    fields.Add("rotations", rotations);
    fields.Add("menuStep", menuStep);
    fields.Add("saveQuestion", saveQuestion);
    fields.Add("resultReady", resultReady);
    fields.Add("entryColumn", ToCell(entry.x));
    fields.Add("entryRow", ToCell(entry.y));
    fields.Add("character", character.kind);
    fields.Add("route", route.Count());
    fields.Add("effects", effects.Count());
}

// ---------------------------------------------------------------------------------------------------------
// Board and blocks

int32_t PlayScene::RollBlockKind() const
{
    const int32_t x = Random::Next() % 100;
    if (x < 20)
        return FOURWAY;
    if (x < 50)
        return TWOWAY;
    if (x < 80)
        return CURVEWAY;
    return THREEWAY;
}

int32_t PlayScene::RollItem() const
{
    const int32_t x = Random::Next() % 100;
    bool placed = false;
    if (mode == ModeStory)
        placed = advancedItems ? x > 95 : x < 10;
    else if (mode == ModeTimeAttack)
        placed = advancedItems ? x > 85 : x < 10;
    if (!placed)
        return ItemNone;

    const int32_t y = Random::Next() % 100;
    if (mode == ModeStory && !advancedItems)
    {
        if (y <= 60)
            return ItemCoin100;
        if (y <= 80)
            return ItemCoin200;
        if (y <= 90)
            return ItemTimeBonus;
        return ItemBomb;
    }
    if (mode == ModeStory)
    {
        if (y <= 20)
            return ItemCoin200;
        if (y <= 65)
            return ItemCoin100;
        if (y <= 70)
            return ItemTimeBonus;
        if (y <= 90)
            return ItemBomb;
        return level >= 3 ? ItemObstacle : ItemCoin100;
    }
    if (!advancedItems)
    {
        if (y <= 60)
            return ItemCoin100;
        if (y <= 70)
            return ItemCoin200;
        if (y <= 80)
            return ItemTimeBonus;
        if (y <= 90)
            return ItemBomb;
        return ItemObstacle;
    }
    if (y <= 20)
        return ItemCoin200;
    if (y <= 60)
        return ItemCoin100;
    if (y <= 70)
        return ItemTimeBonus;
    if (y <= 80)
        return ItemBomb;
    return ItemObstacle;
}

void PlayScene::UpdateAdvancedItems()
{
    const bool comboRich = maxCombo > 4;
    const bool farAhead = level > 10 || score > level * 5000;
    if (mode == ModeStory)
        advancedItems = level <= 3 ? comboRich : (farAhead || comboRich);
    else if (mode == ModeTimeAttack)
        advancedItems = farAhead || comboRich || (level > 5 && timeLeft > 90);
    else
        advancedItems = 0;
}

void PlayScene::GenerateCell(int32_t column, int32_t row)
{
    if (!Board::Inside(column, row))
        return;
    Cell& cell = board.At(column, row);
    cell.Clear();
    cell.kind = RollBlockKind();
    const int32_t rotation = Random::Next() % 4;
    cell.item = RollItem();
    ApplyOpenings(cell, rotation);
}

void PlayScene::GenerateBoard()
{
    for (int32_t column = 0; column < BOARD_COLUMNS; ++column)
        for (int32_t row = 0; row < BOARD_ROWS; ++row)
            GenerateCell(column, row);
}

void PlayScene::ApplyOpenings(Cell& cell, int32_t rotation)
{
    if (rotation < 0 || rotation > 3)
        rotation = 0;
    cell.rotation = rotation;
    if (cell.kind < 0 || cell.kind >= BLOCK_KIND_COUNT)
    {
        cell.openUp = cell.openDown = cell.openRight = cell.openLeft = 0;
        return;
    }
    const int32_t* open = OPENINGS[cell.kind][rotation];
    cell.openUp = open[SideUp];
    cell.openDown = open[SideDown];
    cell.openRight = open[SideRight];
    cell.openLeft = open[SideLeft];
}

bool PlayScene::IsRotatable(const Cell& cell)
{
    return !cell.rotating && cell.kind != FOURWAY && !cell.removed && cell.mark != MarkClaimed;
}

bool PlayScene::CanStartRotation(const Cell& cell)
{
    return cell.kind >= 0 && cell.kind < BLOCK_KIND_COUNT && cell.rotation >= 0 && cell.rotation <= 3 &&
           cell.settled == 1 && cell.removed == 0 && cell.rotating == 0 && cell.offsetX == 0.0f &&
           cell.offsetY == 0.0f && cell.angle == 0.0f;
}

bool PlayScene::StartRotation(int32_t column, int32_t row)
{
    if (!Board::Inside(column, row))
        return false;
    Cell& cell = board.At(column, row);
    if (!IsRotatable(cell) || !CanStartRotation(cell))
        return false;
    ++rotations;
    cell.rotating = 1;
    cell.angle = 90.0f;
    Play(SoundRotate);
    return true;
}

bool PlayScene::CellAtPoint(Point point, int32_t& column, int32_t& row) const
{
    const float x = static_cast<float>(point.x);
    const float y = static_cast<float>(point.y);
    if (!(x > boardOrigin.x && y > boardOrigin.y))
        return false;
    column = static_cast<int32_t>((x - boardOrigin.x) * 0.015625f);
    row = static_cast<int32_t>((y - boardOrigin.y) * 0.015625f);
    return Board::Inside(column, row);
}

bool PlayScene::StartRotationAt(Point press)
{
    int32_t column = 0;
    int32_t row = 0;
    return CellAtPoint(press, column, row) && StartRotation(column, row);
}

void PlayScene::AdvanceRotation(int32_t column, int32_t row)
{
    if (!Board::Inside(column, row))
        return;
    Cell& cell = board.At(column, row);
    if (cell.removed || cell.rotating != 1)
        return;
    const int32_t next = cell.rotation >= 0 && cell.rotation <= 3 ? NEXT_ROTATION[cell.rotation] : 0;
    ApplyOpenings(cell, next);
    cell.rotating = 0;
    cell.angle = 0.0f;
}

bool PlayScene::UpdateBlocks(float step)
{
    const char* blockSprite = BlockSpriteName();
    const float removalTime = Duration(blockSprite, "BLOCK", 0);
    const float appearTime = Duration(blockSprite, "BLOCKALPHA", 0);
    bool settled = true;
    // Removals sweep from left to right: a column's clocks run once every column to its left has finished.
    bool advancing = true;
    for (int32_t column = 0; column < BOARD_COLUMNS; ++column)
    {
        bool unfinished = false;
        for (int32_t row = 0; row < BOARD_ROWS; ++row)
        {
            Cell& cell = board.At(column, row);
            if (cell.removed)
            {
                if (advancing)
                    cell.animTime += static_cast<float>(BOARD_COLUMNS - column + 1) * step;
                if (removalTime > cell.animTime)
                {
                    unfinished = true;
                    settled = false;
                }
            }
            else if (!cell.settled)
            {
                cell.animTime += step;
                if (cell.animTime > appearTime)
                {
                    cell.settled = 1;
                    cell.animTime = 0.0f;
                }
                settled = false;
            }
            else if (cell.rotating)
            {
                cell.angle -= ROTATE_STEP;
                if (cell.angle <= 0.0f)
                {
                    AdvanceRotation(column, row);
                    cell.angle = 0.0f;
                }
                settled = false;
            }
        }
        if (unfinished)
            advancing = false;
    }
    return settled;
}

bool PlayScene::RemoveClaimed()
{
    bool any = false;
    for (int32_t column = 0; column < BOARD_COLUMNS; ++column)
    {
        for (int32_t row = 0; row < BOARD_ROWS; ++row)
        {
            Cell& cell = board.At(column, row);
            if (cell.mark != MarkClaimed)
                continue;
            any = true;
            if (stage >= 0 && stage <= 2)
                AddEffectAtCell(column, row, EffectRemovedStage0 + stage);
            cell.mark = MarkUnlit;
            if (!cell.removed)
                cell.removed = 1;
        }
    }
    return any;
}

int32_t PlayScene::RefillRemoved()
{
    int32_t count = 0;
    for (int32_t column = 0; column < BOARD_COLUMNS; ++column)
    {
        for (int32_t row = 0; row < BOARD_ROWS; ++row)
        {
            if (!board.At(column, row).removed)
                continue;
            GenerateCell(column, row);
            ++count;
        }
    }
    return count;
}

void PlayScene::ClaimAll()
{
    for (Cell& cell : board.cells)
        if (!cell.removed)
            cell.removed = 1;
}

bool PlayScene::IsSolvable()
{
    return solvable.Run(board, ToCell(entry.x), ToCell(entry.y), fever != 0);
}

const char* PlayScene::BlockSpriteName() const
{
    return PuzzleLooks::BlockSpriteName(stage);
}

// ---------------------------------------------------------------------------------------------------------
// Route and train

Vector2 PlayScene::RandomEdgeCell()
{
    const int32_t column = Random::Next() % 2 == 0 ? 0 : BOARD_COLUMNS - 1;
    return CellPoint(column, Random::Next() % BOARD_ROWS);
}

void PlayScene::AdvanceEntry()
{
    const int32_t column = ToCell(nextEntry.x);
    const int32_t row = ToCell(nextEntry.y);
    if ((column != 0 && column != BOARD_COLUMNS - 1) || row < 0 || row >= BOARD_ROWS)
        nextEntry = RandomEdgeCell();
    entry = nextEntry;
    nextEntry = RandomEdgeCell();
}

void PlayScene::RepickNextEntry()
{
    const auto unusable = [this](int32_t column, int32_t row)
    {
        const Cell& cell = board.At(column, row);
        return cell.mark == MarkClaimed || cell.item == ItemObstacle;
    };
    const int32_t column = ToCell(nextEntry.x);
    const int32_t row = ToCell(nextEntry.y);
    if (!Board::Inside(column, row) || !unusable(column, row))
        return;

    Vector2 candidates[2 * BOARD_ROWS];
    int32_t count = 0;
    for (int32_t r = 0; r < BOARD_ROWS; ++r)
    {
        candidates[count++] = CellPoint(0, r);
        candidates[count++] = CellPoint(BOARD_COLUMNS - 1, r);
    }
    while (count > 0)
    {
        const int32_t pick = count == 1 ? 0 : Random::Next() % count;
        const Vector2 candidate = candidates[pick];
        if (!unusable(ToCell(candidate.x), ToCell(candidate.y)))
        {
            nextEntry = candidate;
            return;
        }
        for (int32_t i = pick; i + 1 < count; ++i)
            candidates[i] = candidates[i + 1];
        --count;
    }
}

void PlayScene::InitTrain()
{
    const int32_t entryColumn = ToCell(entry.x);
    const int32_t entryRow = ToCell(entry.y);
    for (int32_t i = 0; i < TRAIN_PARTS; ++i)
    {
        TrainPart& part = train[i];
        part.kind = i == 0 ? 0 : 1;
        part.facing = SideRight;
        part.offsetX = 0.0f;
        part.offsetY = 0.0f;
        Empty(part.history);
        part.row = entryRow;
        if (entryColumn == 0)
        {
            part.column = -2 - i;
        }
        else if (entryColumn == BOARD_COLUMNS - 1)
        {
            part.facing = SideLeft;
            part.column = BOARD_COLUMNS + 1 + i;
        }
    }
    // The train may leave only through the edge opposite its entry.
    for (int32_t row = 0; row < BOARD_ROWS; ++row)
    {
        exitBlockedLeft[row] = entryColumn == 0 ? 1 : 0;
        exitBlockedRight[row] = entryColumn == BOARD_COLUMNS - 1 ? 1 : 0;
    }
}

bool PlayScene::CanCarryRoute(const Cell& cell) const
{
    // A block still appearing may carry a route; one that turns or disappears may not.
    return !cell.removed && !cell.rotating && cell.offsetX == 0.0f && cell.offsetY == 0.0f &&
           cell.angle == 0.0f && (cell.item != ItemObstacle || fever);
}

bool PlayScene::IsExit(int32_t column, int32_t row) const
{
    const Cell& cell = board.At(column, row);
    if (!CanCarryRoute(cell))
        return false;
    if (column == BOARD_COLUMNS - 1 && cell.openRight && !exitBlockedRight[row])
        return true;
    return column == 0 && cell.openLeft && !exitBlockedLeft[row];
}

// The route is the first of the shortest ones in the order Up, Right, Down, Left (an exit counting at its
// edge's place in that order). Rather than trying every path, one breadth-first pass from the exits gives
// each cell its distance to the nearest exit, and the route follows the distances down, taking the first
// neighbour in that order that is one step closer: the first shortest route, found in linear time.
bool PlayScene::SearchRoute(int32_t tailColumn, int32_t tailRow)
{
    Empty(route);
    int32_t startColumn = tailColumn;
    int32_t runOut = 0; // +1 when the train comes from the left, -1 from the right, 0 when it is on the board
    int32_t lead = 0;   // route points before the board
    if (!Board::Inside(tailColumn, tailRow))
    {
        if (tailRow < 0 || tailRow >= BOARD_ROWS)
            return false;
        if (tailColumn < 0)
        {
            startColumn = 0;
            runOut = 1;
            lead = -tailColumn;
            if (!board.At(startColumn, tailRow).openLeft)
                return false;
        }
        else
        {
            startColumn = BOARD_COLUMNS - 1;
            runOut = -1;
            lead = tailColumn - startColumn;
            if (!board.At(startColumn, tailRow).openRight)
                return false;
        }
    }

    // Cells from each board cell to an exit, itself included; 0 where no exit can be reached.
    int32_t distance[BOARD_CELLS] = {};
    int32_t queue[BOARD_CELLS];
    int32_t head = 0;
    int32_t tail = 0;
    for (int32_t column = 0; column < BOARD_COLUMNS; ++column)
    {
        for (int32_t row = 0; row < BOARD_ROWS; ++row)
        {
            if (!IsExit(column, row))
                continue;
            distance[Board::Index(column, row)] = 1;
            queue[tail++] = Board::Index(column, row);
        }
    }
    while (head < tail)
    {
        const int32_t here = queue[head++];
        const int32_t column = here / BOARD_ROWS;
        const int32_t row = here % BOARD_ROWS;
        for (int32_t side = 0; side < SIDE_COUNT; ++side)
        {
            if (!board.Connected(column, row, side))
                continue;
            const int32_t next = Board::Index(column + SIDE_DX[side], row + SIDE_DY[side]);
            if (distance[next] != 0 || !CanCarryRoute(board[next]))
                continue;
            distance[next] = distance[here] + 1;
            queue[tail++] = next;
        }
    }

    const int32_t startDistance = distance[Board::Index(startColumn, tailRow)];
    if (startDistance == 0 || lead + startDistance >= ROUTE_LENGTH_LIMIT)
        return false;

    for (int32_t column = tailColumn; column != startColumn; column += runOut)
        route.Append(CellPoint(column, tailRow));
    int32_t column = startColumn;
    int32_t row = tailRow;
    for (;;)
    {
        route.Append(CellPoint(column, row));
        const int32_t here = distance[Board::Index(column, row)];
        if (here == 1)
            break;
        for (const int32_t side : ROUTE_ORDER)
        {
            if (!board.Connected(column, row, side))
                continue;
            const int32_t nextColumn = column + SIDE_DX[side];
            const int32_t nextRow = row + SIDE_DY[side];
            if (distance[Board::Index(nextColumn, nextRow)] == here - 1)
            {
                column = nextColumn;
                row = nextRow;
                break;
            }
        }
    }
    if (runOut != 0)
    {
        const Vector2 last = route[route.Count() - 1];
        for (int32_t k = 1; k <= ROUTE_RUN_OUT; ++k)
            route.Append(Vector2(last.x + static_cast<float>(runOut * k), last.y));
    }
    return true;
}

void PlayScene::LightFromEntry(int32_t column, int32_t row, int32_t mark)
{
    // Lighting with Unlit would find every cell still unlit and never end.
    if (mark == MarkUnlit || !Board::Inside(column, row))
        return;
    Cell& cell = board.At(column, row);
    if (cell.mark != MarkUnlit || (cell.item == ItemObstacle && !fever))
        return;
    cell.mark = mark;
    for (const int32_t side : LIGHT_ORDER)
    {
        if (!board.Connected(column, row, side))
            continue;
        const int32_t nextColumn = column + SIDE_DX[side];
        const int32_t nextRow = row + SIDE_DY[side];
        if (board.At(nextColumn, nextRow).mark == MarkUnlit)
            LightFromEntry(nextColumn, nextRow, mark);
    }
}

void PlayScene::MarkRoute(const Array<Vector2>& points, int32_t mark)
{
    for (int32_t i = 0; i < points.Count(); ++i)
    {
        const int32_t column = ToCell(points[i].x);
        const int32_t row = ToCell(points[i].y);
        if (Board::Inside(column, row))
            board.At(column, row).mark = mark;
    }
}

void PlayScene::PlanRoute(float step)
{
    for (Cell& cell : board.cells)
        cell.mark = MarkUnlit;
    const int32_t entryColumn = ToCell(entry.x);
    const int32_t entryRow = ToCell(entry.y);
    if (entryRow < 0 || entryRow >= BOARD_ROWS)
        return;

    if (SearchRoute(train[TRAIN_PARTS - 1].column, train[TRAIN_PARTS - 1].row))
    {
        if (combo > 0)
            startTimer = CHAINED_START_TIMER;
        startTimer += step;
        if (startTimer > RUN_START_DELAY)
        {
            MarkRoute(route, MarkClaimed);
            SetState(StateRunning);
        }
        else
        {
            MarkRoute(route, MarkLit);
        }
        return;
    }

    // A route broken for a moment loses time gradually instead of starting again from zero.
    startTimer = std::max(startTimer - step, 0.0f);
    combo = 0;
    chain = 0;
    const bool outerOpen = (entryColumn == 0 && board.At(entryColumn, entryRow).openLeft) ||
                           (entryColumn == BOARD_COLUMNS - 1 && board.At(entryColumn, entryRow).openRight);
    if (outerOpen)
        LightFromEntry(entryColumn, entryRow, MarkLit);
}

int32_t PlayScene::RouteIndexOf(int32_t column, int32_t row) const
{
    const Vector2 cell = CellPoint(column, row);
    for (int32_t i = 0; i < route.Count(); ++i)
        if (route[i] == cell)
            return i;
    return -1;
}

void PlayScene::MoveTrain(float step)
{
    const float distance = TRAIN_SPEED * (fever ? 2.0f : 1.0f) * step;
    bool idle = true;
    for (TrainPart& part : train)
    {
        const bool partIdle = part.Approach(distance);
        idle = idle && partIdle;
    }
    if (!idle || route.Count() == 0)
        return;
    CollectItem();
    StepTrain();
    if (soundOn && !audio.IsSoundPlaying(SoundTrain))
        audio.PlaySound(SoundTrain);
}

void PlayScene::StepTrain()
{
    const TrainPart& locomotive = train[0];
    if (locomotive.column >= 0 && locomotive.column < BOARD_COLUMNS)
    {
        const Vector2 pixel = CellPixel(locomotive.column, locomotive.row);
        AddEffect(pixel.x, pixel.y - 32.0f, EffectTrainStep);
    }

    // A part off the route, or one whose next route point lies behind it, makes the whole train back up.
    bool blocked = false;
    for (const TrainPart& part : train)
    {
        const int32_t at = RouteIndexOf(part.column, part.row);
        if (at < 0)
            blocked = true;
        else if (at + 1 < route.Count() && SideBetween(route[at], route[at + 1]) == OppositeSide(part.facing))
            blocked = true;
    }
    if (blocked)
    {
        for (TrainPart& part : train)
            part.BackUp();
        return;
    }

    for (TrainPart& part : train)
    {
        const int32_t at = RouteIndexOf(part.column, part.row);
        if (at < 0)
            continue;
        if (at + 1 >= route.Count())
        {
            // The locomotive has reached the last point: the run is over.
            Empty(route);
            continue;
        }
        const int32_t side = SideBetween(route[at], route[at + 1]);
        if (side >= 0)
            part.StepToward(side);
    }
}

int32_t PlayScene::TrainAngleIndex(int32_t partIndex) const
{
    if (partIndex < 0 || partIndex >= TRAIN_PARTS)
        return 0;
    const TrainPart& part = train[partIndex];
    if (part.facing < 0 || part.facing >= SIDE_COUNT)
        return 0;
    const int32_t base = FACING_ANGLE[part.facing];
    const int32_t at = RouteIndexOf(part.column, part.row);
    if (at < 0 || at + 1 >= route.Count())
        return base;
    const int32_t toward = SideBetween(route[at], route[at + 1]);
    if (toward < 0)
        return base;
    // 4 steps of 22.5 degrees clockwise, or 12 (a quarter turn counter-clockwise); a reversal does not turn.
    const int32_t turn = (FACING_ANGLE[toward] - base + ANGLE_STEPS) % ANGLE_STEPS;
    if (turn != 4 && turn != 12)
        return base;
    const float left = (std::fabs(part.offsetX) + std::fabs(part.offsetY)) / static_cast<float>(CELL_SIZE);
    int32_t phase = 0;
    if (left < 0.05f)
        phase = 4;
    else if (left < 0.1f)
        phase = 3;
    else if (left < 0.2f)
        phase = 2;
    else if (left < 0.3f)
        phase = 1;
    return (base + (turn == 4 ? phase : -phase) + ANGLE_STEPS) % ANGLE_STEPS;
}

const char* PlayScene::TrainAngleItem(int32_t index)
{
    return PuzzleLooks::TrainAngleName(index);
}

// ---------------------------------------------------------------------------------------------------------
// Items, scoring, combos, fever and time

void PlayScene::AddEffect(float x, float y, int32_t kind)
{
    if (kind < 0 || kind >= EFFECT_KIND_COUNT)
        return;
    Effect effect;
    effect.Start(x, y, kind);
    effects.Append(effect);
    if (EFFECT_SOUNDS[kind] != NO_SOUND)
        Play(EFFECT_SOUNDS[kind]);
}

void PlayScene::AddEffectAtCell(int32_t column, int32_t row, int32_t kind)
{
    const Vector2 pixel = CellPixel(column, row);
    AddEffect(pixel.x, pixel.y, kind);
}

void PlayScene::UpdateEffects(float step)
{
    int32_t i = 0;
    while (i < effects.Count())
    {
        Effect& effect = effects[i];
        if (effect.time > Duration(ROCKET_SPRITE, "EFFECT", effect.kind))
        {
            // The effect moving into the freed place waits until the next update.
            effects.RemoveAt(i);
            ++i;
            continue;
        }
        effect.time += step;
        ++i;
    }
}

void PlayScene::CollectItem()
{
    const int32_t column = train[0].column;
    const int32_t row = train[0].row;
    if (!Board::Inside(column, row))
        return;
    Cell& cell = board.At(column, row);
    switch (cell.item)
    {
    case ItemCoin100:
        AddScore(100, false);
        ++itemCounts[CountCoin100];
        ++itemTotals[CountCoin100];
        AddEffectAtCell(column, row, EffectCoin100);
        break;
    case ItemCoin200:
        AddScore(200, false);
        ++itemCounts[CountCoin200];
        ++itemTotals[CountCoin200];
        AddEffectAtCell(column, row, EffectCoin200);
        break;
    case ItemObstacle:
        AddEffectAtCell(column, row, EffectObstacleDestroyed);
        break;
    case ItemTimeBonus:
        timeLeft = std::clamp(timeLeft + 10, 0, FULL_TIME);
        ++itemCounts[CountTimeBonus];
        ++itemTotals[CountTimeBonus];
        AddScore(100, false);
        AddEffectAtCell(column, row, EffectTimeBonus);
        break;
    case ItemBomb:
        ++itemCounts[CountBomb];
        ++itemTotals[CountBomb];
        BombBlast(column, row);
        AddEffectAtCell(column, row, EffectBomb);
        break;
    default:
        break;
    }
    cell.item = ItemNone;
}

void PlayScene::BombBlast(int32_t column, int32_t row)
{
    for (int32_t c = column - 1; c <= column + 1; ++c)
    {
        for (int32_t r = row - 1; r <= row + 1; ++r)
        {
            if (!Board::Inside(c, r))
                continue;
            Cell& cell = board.At(c, r);
            if (cell.mark != MarkClaimed)
            {
                AddEffectAtCell(c, r, EffectBombClaims);
                cell.mark = MarkClaimed;
            }
            if (cell.item == ItemObstacle)
            {
                AddEffectAtCell(c, r, EffectObstacleDestroyed);
                cell.item = ItemNone;
            }
        }
    }
}

void PlayScene::AddScore(int32_t amount, bool fromCells)
{
    if (!fromCells)
    {
        score += amount;
        return;
    }
    chain += amount;
    feverGauge = std::clamp(feverGauge + GaugeGain(amount) * combo, 0, 100);
    if (feverGauge == 100)
        fever = 1;
    int32_t points = ChainPoints(chain);
    if (fever)
        points *= 2;
    const int32_t cap = (combo + 20) * 100;
    score += std::clamp(points, 0, std::max(cap, 0));
    if (goalsLeft > 0)
        --goalsLeft;
}

int32_t PlayScene::ChainPoints(int32_t cells)
{
    // Kept in 64 bits and stopped early: a chain read from a damaged file may be huge.
    int64_t sum = 0;
    int64_t n = cells;
    int64_t weight = 2;
    int64_t stride = 4;
    while (n > 0 && sum < INT32_MAX / 4)
    {
        sum += weight * n;
        n -= stride;
        ++weight;
        stride += 2;
    }
    return static_cast<int32_t>(std::min<int64_t>(sum, INT32_MAX / 4)) + Random::Next() % 10;
}

int32_t PlayScene::GaugeGain(int32_t cells)
{
    int32_t sum = 0;
    int32_t gain = 4;
    while (cells > BOARD_COLUMNS)
    {
        sum += gain;
        cells -= BOARD_COLUMNS;
        gain += 2;
    }
    return sum + Random::Next() % 5;
}

void PlayScene::UpdateFever()
{
    if (combo >= 2 && !fever)
    {
        fever = 1;
        PlayLevelMusic(soundOn);
    }
    else if (combo < 2 && fever)
    {
        fever = 0;
        PlayLevelMusic(soundOn);
    }
}

void PlayScene::TickTime(float step)
{
    secondTimer += step;
    levelTime += step;
    totalTime += step;
    if (secondTimer > 1.0f)
    {
        UpdateFever();
        timeLeft -= 1;
        secondTimer = 0.0f; // the excess over the second is dropped
    }
}

void PlayScene::UpdateStatistics()
{
    stage = ((level - 1) / 5) % STAGE_COUNT;
    maxCombo = std::max(maxCombo, combo);
    maxChain = std::max(maxChain, chain);
    bestCombo = std::max(bestCombo, maxCombo);
    bestChain = std::max(bestChain, maxChain);
}

void PlayScene::UpdateDisplayedScore()
{
    if (score < displayedScore)
        displayedScore = 0;
    if (displayedScore < score)
    {
        displayedScore += (score - displayedScore) / 1000 + Random::Next() % 10;
        displayedScore = std::clamp(displayedScore, 0, score);
    }
}

// ---------------------------------------------------------------------------------------------------------
// Game flow

void PlayScene::SetState(int32_t newState)
{
    if (newState < StateNewGame || newState > StatePlayingStored || newState == state)
        return;
    stateTime = 0.0f;
    switch (newState)
    {
    case StatePaused:
        stateBeforePause = state;
        break;
    case StateRunning:
        ++combo;
        RepickNextEntry();
        break;
    case StateLevelClear:
        audio.StopTracks();
        Play(SoundClearLevel);
        break;
    case StateGameOver:
        audio.StopTracks();
        Play(SoundGameOver);
        break;
    default:
        break;
    }
    state = newState;
    pauseTime = 0.0f;
}

int32_t PlayScene::GoalsFor(int32_t forLevel)
{
    return std::min((forLevel / 3) * 3 + 5, 20);
}

void PlayScene::SetupLevel(int32_t newLevel)
{
    stage = 0;
    rotations = 0;
    maxCombo = 0;
    maxChain = 0;
    levelTime = 0.0f;
    for (int32_t& count : itemCounts)
        count = 0;
    combo = 0;
    chain = 0;
    level = std::clamp(newLevel, 1, 99);
    // Time attack carries the time left over into the next level.
    if (mode != ModeTimeAttack || newLevel == 1)
        timeLeft = FULL_TIME;
    goalsLeft = GoalsFor(level);
    stage = ((level - 1) / 5) % STAGE_COUNT;
}

void PlayScene::StartGame()
{
    GenerateBoard();
    SetState(StateIntro);
    PrepareRun();
    score = 0;
    displayedScore = 0;
    feverGauge = 0;
    fever = 0;
    advancedItems = 0;
    bestCombo = 0;
    bestChain = 0;
    totalTime = 0.0f;
    for (int32_t& total : itemTotals)
        total = 0;
    SetupLevel(1);
}

void PlayScene::PrepareRun()
{
    menuStep = 0;
    startTimer = 0.0f;
    AdvanceEntry();
    PlaceCharacter();
    InitTrain();
}

void PlayScene::PlaceCharacter()
{
    const int32_t column = ToCell(entry.x);
    character.Place(column != 0 ? CharacterArrivingRight : CharacterArrivingLeft, column, ToCell(entry.y));
}

bool PlayScene::UpdateCharacter(float step)
{
    float length = 0.0f;
    if (character.kind == CharacterAbsent ||
        !sprites.AnimationDuration(ROCKET_SPRITE, "CHARACTER", character.kind, length))
        return true;

    const bool running = state == StateRunning;
    const auto leave = [this](int32_t leavingKind)
    {
        character.kind = leavingKind;
        character.time = 0.0f;
        AddEffectAtCell(character.column, character.row, EffectCharacterLeaves);
    };
    bool gone = false;
    switch (character.kind)
    {
    case CharacterArrivingRight:
    case CharacterArrivingLeft:
        if (character.time > length)
        {
            character.kind =
                character.kind == CharacterArrivingRight ? CharacterWaitingRight : CharacterWaitingLeft;
            character.time = 0.0f;
        }
        else if (character.time == 0.0f)
        {
            AddEffectAtCell(character.column, character.row, EffectCharacterArrives);
        }
        break;
    case CharacterWaitingRight:
    case CharacterWaitingLeft:
        // The character waits, its animation looping, until the train starts.
        if (running)
            leave(character.kind == CharacterWaitingRight ? CharacterLeavingRight : CharacterLeavingLeft);
        break;
    case CharacterLeavingRight:
    case CharacterLeavingLeft:
        gone = character.time > length;
        break;
    default:
        break;
    }
    character.time += fever ? 2.0f * step : step;
    return gone;
}

void PlayScene::PlayLevelMusic(int32_t musicSwitch)
{
    audio.StopMenuMusic();
    if (!musicSwitch)
    {
        audio.StopTracks();
        return;
    }
    int32_t track = TrackTheme1;
    if (fever)
        track = TrackInfinity;
    else if (stage >= 0 && stage < STAGE_COUNT)
        track = TrackTheme1 + stage;
    if (audio.IsTrackPlaying(track))
        return;
    audio.StopTracks();
    audio.PlayTrack(track);
}

void PlayScene::NextLevelStep()
{
    if ((mode == ModeStory || mode == ModeTimeAttack) && level >= LAST_LEVEL)
    {
        gameCompleted = 1;
        EndGame();
        gameCompleted = 0;
    }
    level += 1;
    GenerateBoard();
    PrepareRun();
    SetupLevel(level);
    Empty(effects);
}

void PlayScene::UpdateProfileRecords()
{
    GameResults results;
    results.bestCombo = bestCombo;
    results.bestChain = bestChain;
    for (int32_t i = 0; i < ITEM_COUNT_KINDS; ++i)
        results.itemTotals[i] = itemTotals[i];
    results.score = score;
    results.totalTime = totalTime;
    records.UpdateProfileRecords(mode, results, gameCompleted);
}

void PlayScene::EndGame()
{
    UpdateProfileRecords();
    records.PostScore(score);
    nextKey = gameCompleted ? "SCENE_CREDIT" : "SCENE_HIGH_SCORE";
}

void PlayScene::UpdateState(float step, bool settled)
{
    const int32_t before = state;
    switch (state == StatePlayingStored ? StatePlaying : state)
    {
    case StateNewGame:
        StartGame();
        break;
    case StateIntro:
        if (introDone)
        {
            PlayLevelMusic(soundOn);
            SetState(StatePlaying);
            introDone = 0;
        }
        break;
    case StatePlaying:
        if (combo > 0)
        {
            // A chain does not wait for the character or the clock: the next route starts at once, or the
            // chain is over.
            if (settled)
            {
                PlanRoute(step);
                if (route.Count() == 0)
                    for (Cell& cell : board.cells)
                        cell.mark = MarkUnlit;
            }
            break;
        }
        UpdateCharacter(step);
        if (!character.IsWaiting())
            break;
        if (level >= 1 && level <= 98 && goalsLeft <= 0)
        {
            ClaimAll();
            SetState(StateLevelClear);
        }
        else if (IsSolvable() && timeLeft > 0)
        {
            TickTime(step);
            if (settled)
                PlanRoute(step);
        }
        else
        {
            SetState(StateGameOver);
        }
        break;
    case StatePaused:
        pauseTime += step;
        break;
    case StateRunning:
        if (combo > 1)
        {
            character.kind = CharacterAbsent;
            character.time = 0.0f;
        }
        if (!UpdateCharacter(step))
            break;
        MoveTrain(step);
        if (route.Count() != 0)
            break;
        audio.StopSound(SoundTrain);
        if (RemoveClaimed())
        {
            Play(SoundUpScore);
        }
        else
        {
            if (combo > 1)
                AddEffect(0.0f, 0.0f, EffectCombo);
            SetState(StateClearing);
        }
        break;
    case StateClearing:
        if (settled)
        {
            AddScore(RefillRemoved(), true);
            PrepareRun();
            SetState(StatePlaying);
        }
        break;
    case StateLevelClear:
        PlaceCharacter();
        if (settled)
            SetState(StateResult);
        break;
    case StateNextLevel:
        NextLevelStep();
        SetState(StateIntro);
        break;
    default: // Result and GameOver wait for the player
        break;
    }
    if (state == before)
        stateTime += step;
    if (state != StatePaused)
        UpdateEffects(step);
}

void PlayScene::UpdateRules(float step)
{
    UpdateAdvancedItems();
    UpdateStatistics();
    const bool settled = UpdateBlocks(step);
    UpdateFever();
    UpdateState(step, settled);
}

// ---------------------------------------------------------------------------------------------------------
// Scene shell

void PlayScene::BeginGame(int32_t resume)
{
    playClock = 0.0f;
    mode = std::clamp(gameMode, static_cast<int32_t>(ModeStory), static_cast<int32_t>(ModeTimeAttack));
    advancedItems = 0;
    PlayAudio* buttonSounds = soundOn ? &audio : nullptr;
    for (int32_t button = 0; button < PLAY_BUTTON_COUNT; ++button)
        buttons[button].Setup(looks.Get(BUTTON_LOOKS[button]), buttonSounds, SoundButtonClick,
                              SoundButtonClick);
    pauseTime = 0.0f;
    stateTime = 0.0f;
    secondTimer = 0.0f;
    saveQuestion = 0;
    rotationInput = 0;
    resultReady = 0;
    gameCompleted = 0;
    introDone = 0;
    pressed = 0;
    released = 0;
    boardOrigin = Vector2();
    looks.Position(LookBackgroundPos, LAYOUT_BOARD, 0.0f, boardOrigin);
    StartGame();
    if (resume)
        LoadContinue();
    PlayLevelMusic(soundOn);
}

void PlayScene::Advance(float step, InputState& input)
{
    playClock += step;
    UpdateRules(step);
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
    pressed = 0;
    if (input.leftDown.happened)
    {
        pressPos = input.leftDown.point;
        pressed = 1;
        input.leftDown.happened = 0;
    }
    released = 0;
    if (input.leftUp.happened)
    {
        pressPos = input.leftUp.point;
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
    switch (state)
    {
    case StatePlaying:
    case StatePlayingStored:
        RotateOnPress();
        buttons[ButtonPause].Process(step, mousePos, pressed, released);
        if (buttons[ButtonPause].Clicked(0))
            SetState(StatePaused);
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
                SetState(StateNextLevel);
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
        StartRotationAt(pressPos);
}

void PlayScene::MenuStep(float step)
{
    if (state == StateGameOver)
    {
        // The game ends one update after the click, so the click's frame still shows the screen.
        if (menuStep == 1)
        {
            if (nextKey.IsEmpty())
                EndGame();
        }
        else if (released && stateTime > GAME_OVER_CLICK_DELAY)
        {
            menuStep = 1;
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
    if (menuStep == 0)
    {
        if (process(ButtonBackToMainMenu))
        {
            menuStep = 1;
            saveQuestion = 0;
        }
        else if (process(ButtonBackToGame))
        {
            SetState(stateBeforePause);
            buttons[ButtonPause].Clicked(1);
        }
    }
    else if (saveQuestion == 0)
    {
        if (process(ButtonConfirmYes))
            saveQuestion = 1;
        else if (process(ButtonConfirmNo))
            menuStep = 0;
    }
    else
    {
        if (process(ButtonSaveYes))
        {
            SaveContinue();
            UpdateProfileRecords();
            nextKey = "SCENE_MAIN_MENU";
        }
        else if (process(ButtonSaveNo))
        {
            nextKey = "SCENE_MAIN_MENU";
        }
    }
}

void PlayScene::PauseKey(InputState& input)
{
    if (state == StatePlaying || state == StatePlayingStored)
    {
        if (input.releaseLatch[KeyCode::PhoneMinus])
        {
            input.releaseLatch[KeyCode::PhoneMinus] = 0;
            SetState(StatePaused);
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
        return state == StatePlaying || state == StatePlayingStored;
    case ButtonBackToMainMenu:
    case ButtonBackToGame:
    {
        const SpriteItem* menu = looks.Get(LookPauseMenu);
        return state == StatePaused && menuStep == 0 && pauseTime > (menu ? menu->Duration() : 0.0f);
    }
    case ButtonConfirmYes:
    case ButtonConfirmNo:
        return state == StatePaused && menuStep == 1 && saveQuestion == 0;
    case ButtonSaveYes:
    case ButtonSaveNo:
        return state == StatePaused && menuStep == 1 && saveQuestion != 0;
    case ButtonOk:
        return state == StateResult && resultReady != 0;
    default:
        return false;
    }
}

const char* PlayScene::ButtonName(int32_t button)
{
    return button >= 0 && button < PLAY_BUTTON_COUNT ? BUTTON_NAMES[button] : "";
}

void PlayScene::PlaceButtons()
{
    Vector2 at;
    if (looks.Position(LookBackgroundPos, LAYOUT_PAUSE_BUTTON, stateTime, at))
        buttons[ButtonPause].SetPosition(ToPoint(at));
    PlaceButtonPair(ButtonBackToMainMenu, LookPauseMenuPos);
    PlaceButtonPair(ButtonConfirmYes, LookConfirmMenuPos);
    PlaceButtonPair(ButtonSaveYes, LookSaveGameMenuPos);
    if (looks.Position(LookResultPos, RESULT_OK, stateTime, at))
        buttons[ButtonOk].SetPosition(ToPoint(at));
}

// A question's two buttons lie at its anchor (anim 3 of its layout) plus anims 0 and 1.
void PlayScene::PlaceButtonPair(int32_t first, int32_t layout)
{
    Vector2 anchor;
    looks.Position(layout, MENU_ANCHOR, pauseTime, anchor);
    for (int32_t i = 0; i < 2; ++i)
    {
        Vector2 offset;
        if (looks.Position(layout, i, pauseTime, offset))
            buttons[first + i].SetPosition(ToPoint(anchor + offset));
    }
}

// ---------------------------------------------------------------------------------------------------------
// Drawing

void PlayScene::Draw(Gf2D& display, float sceneTime)
{
    const Vector2 screen;
    DrawItem(display, looks.Block(stage, BlockBackground), screen, sceneTime);
    DrawBoard(display, sceneTime);
    DrawTrain(display);

    DrawItem(display, looks.Block(stage, BlockFrontground), screen, sceneTime);
    DrawTime(display);
    const float groundTime = fever ? 2.0f * sceneTime : sceneTime;
    DrawAnim(display, looks.Anim(LookEffectGround, 0), screen, groundTime);
    DrawAnim(display, looks.Anim(LookEffectGround, 1), screen, groundTime);
    buttons[ButtonPause].Draw(display);
    UpdateDisplayedScore();
    looks.Position(LookBackgroundPos, LAYOUT_SCORE, sceneTime, scorePos);
    DrawNumber(display, scorePos.x, scorePos.y, FontScore, displayedScore, 0, 1, sceneTime);

    for (int32_t i = 0; i < effects.Count(); ++i)
    {
        const Effect& effect = effects[i];
        DrawAnim(display, looks.Anim(LookEffect, effect.kind), effect.position, effect.time);
        Vector2 numberAt;
        if (effect.kind == EffectCombo &&
            looks.Position(LookEffect, EffectComboAnchor, effect.time, numberAt))
            DrawNumber(display, numberAt.x, numberAt.y, FontCombo, combo, 0, 1, effect.time);
    }

    DrawCharacter(display, sceneTime);
    int32_t column = 0;
    int32_t row = 0;
    if (HighlightedCell(column, row))
        DrawAnim(display, looks.Anim(LookCursor, CURSOR_HIGHLIGHT), CellPixel(column, row), sceneTime);

    switch (state)
    {
    case StateIntro:
    {
        const SpriteAnim* intro = looks.Anim(LookGameOver, SCREEN_INTRO);
        DrawAnim(display, intro, screen, stateTime);
        // Without its picture the intro is over at once rather than never.
        if (stateTime > (intro ? intro->Duration() : 0.0f))
            introDone = 1;
        break;
    }
    case StatePaused:
        DrawItem(display, looks.Get(LookBlackground), screen, pauseTime);
        DrawLevelLabel(display);
        DrawPauseMenus(display);
        break;
    case StateRunning:
    case StateClearing:
        DrawAnim(display, looks.Anim(LookPointer64, 0),
                 Vector2(boardOrigin.x + static_cast<float>(CELL_SIZE) * nextEntry.x,
                         boardOrigin.y + static_cast<float>(CELL_SIZE) * nextEntry.y - 32.0f),
                 sceneTime);
        break;
    case StateLevelClear:
        DrawAnim(display, looks.Anim(LookGameOver, SCREEN_LEVEL_CLEAR), screen, stateTime);
        break;
    case StateResult:
        DrawResult(display, sceneTime);
        break;
    case StateGameOver:
        DrawLevelLabel(display);
        DrawItem(display, looks.Get(LookBlackground), screen, stateTime);
        DrawAnim(display, looks.Anim(LookGameOver, SCREEN_GAME_OVER), screen, sceneTime);
        DrawAnim(display, looks.Anim(LookGameOver, timeLeft <= 0 ? SCREEN_TIME_UP : SCREEN_NO_WAY), screen,
                 sceneTime);
        break;
    default:
        break;
    }

    DrawAnim(display, looks.Anim(LookCursor, CURSOR_POINTER), ToVector(mousePos), sceneTime);
}

void PlayScene::DrawBoard(Gf2D& display, float sceneTime) const
{
    const SpriteItem* removal = looks.Block(stage, BlockRemoval);
    const SpriteItem* appear = looks.Block(stage, BlockAppear);
    Surface& backBuffer = display.GetBackBuffer();
    for (int32_t column = 0; column < BOARD_COLUMNS; ++column)
    {
        for (int32_t row = 0; row < BOARD_ROWS; ++row)
        {
            const Cell& cell = board.At(column, row);
            const Vector2 pixel = CellPixel(column, row) + Vector2(cell.offsetX, cell.offsetY);
            if (cell.removed)
            {
                DrawAnim(display, removal ? removal->GetAnim(0) : nullptr, pixel, cell.animTime);
                continue;
            }
            if (cell.kind < 0 || cell.kind >= BLOCK_KIND_COUNT || cell.rotation < 0 || cell.rotation > 3 ||
                cell.mark < MarkUnlit || cell.mark > MarkClaimed)
                continue;
            const SpriteItem* block = looks.Block(stage, BlockTwoWay + cell.kind);
            const SpriteAnim* look = block ? block->GetAnim(cell.rotation * 3 + cell.mark) : nullptr;
            GC* gc = backBuffer.GetGC();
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
                gc->rotateEnabled = 0;
                backBuffer.GetDDSurface().rotateEnabled = 0;
            }
            if (cell.item != ItemNone)
                DrawAnim(display, looks.Anim(LookItem, cell.item), pixel, sceneTime);
            if (!cell.settled)
                DrawAnim(display, appear ? appear->GetAnim(0) : nullptr, pixel, cell.animTime);
        }
    }
}

void PlayScene::DrawTrain(Gf2D& display) const
{
    for (int32_t i = 0; i < TRAIN_PARTS; ++i)
    {
        const TrainPart& part = train[i];
        const SpriteItem* picture = looks.Train(part.kind, TrainAngleIndex(i));
        DrawAnim(display, picture ? picture->GetAnim(0) : nullptr,
                 CellPixel(part.column, part.row) + Vector2(part.offsetX, part.offsetY), 0.0f);
    }
}

void PlayScene::DrawTime(Gf2D& display) const
{
    Vector2 arrow;
    if (looks.Position(LookBackgroundPos, LAYOUT_TIME_ARROW, secondTimer, arrow))
        DrawAnim(display, looks.Anim(LookTimeArrow, 0), arrow, secondTimer);

    const SpriteAnim* gate = looks.Anim(LookTimeGate, 0);
    Vector2 bar;
    if (!gate || !looks.Position(LookBackgroundPos, LAYOUT_TIME_BAR, 0.0f, bar))
        return;
    Rect frame;
    const int32_t width = gate->GetBounds(frame, 0.0f) ? frame.Width() : 1;
    const int32_t segments = TimeBarSegments(width);
    // The bar fills from its right end.
    for (int32_t k = 0; k < segments; ++k)
        DrawAnim(display, gate,
                 Vector2(bar.x + static_cast<float>(TIME_BAR_WIDTH - width - k * width), bar.y), 0.0f);
}

int32_t PlayScene::TimeBarSegments(int32_t gateWidth) const
{
    const int32_t width = std::max(gateWidth, 1);
    const int32_t seconds = std::clamp(timeLeft, 0, FULL_TIME);
    return ((TIME_BAR_WIDTH / width) * seconds) / FULL_TIME;
}

bool PlayScene::TalkBoxShown() const
{
    if (!character.IsWaiting())
        return false;
    // The mouse's cell as a click would find it, but without the test that it lies on the board.
    const int64_t mouseColumn =
        static_cast<int64_t>((static_cast<float>(mousePos.x) - boardOrigin.x) * 0.015625f);
    const int64_t mouseRow =
        static_cast<int64_t>((static_cast<float>(mousePos.y) - boardOrigin.y) * 0.015625f);
    const int64_t columns = mouseColumn - character.column;
    const int64_t rows = mouseRow - character.row;
    return !(columns > -2 && columns < 2 && rows > -2 && rows < 2);
}

bool PlayScene::HighlightedCell(int32_t& column, int32_t& row) const
{
    return rotationInput == 1 && CellAtPoint(mousePos, column, row) && IsRotatable(board.At(column, row));
}

void PlayScene::DrawCharacter(Gf2D& display, float sceneTime) const
{
    const Vector2 cell = CellPixel(character.column, character.row);
    DrawAnim(display, looks.Anim(LookCharacter, character.kind), cell, character.time);
    if (!TalkBoxShown())
        return;
    Vector2 box;
    const int32_t boxLayout = character.kind == CharacterWaitingRight ? TALK_BOX_RIGHT : TALK_BOX_LEFT;
    if (!looks.Position(LookTalkBoxPos, boxLayout, character.time, box))
        return;
    box += cell;
    DrawItem(display, looks.Get(LookTalkBox), box, character.time);
    Vector2 number;
    if (looks.Position(LookTalkBoxPos, TALK_BOX_NUMBER, character.time, number))
        DrawNumber(display, box.x + number.x, box.y + number.y, FontResult, goalsLeft, 0, 1, sceneTime);
}

void PlayScene::DrawLevelLabel(Gf2D& display) const
{
    const SpriteAnim* label = looks.Anim(LookGameOver, SCREEN_LEVEL_LABEL);
    DrawAnim(display, label, Vector2(), stateTime);
    Vector2 at;
    Rect frame;
    if (!label || !label->PositionAt(stateTime, at) || !label->GetBounds(frame, stateTime))
        return;
    DrawNumber(display, at.x + static_cast<float>(frame.Width()),
               at.y - static_cast<float>(frame.Height() / 4), FontCombo, level, 1, 1, 0.0f);
}

void PlayScene::DrawPauseMenus(Gf2D& display) const
{
    if (menuStep == 0)
    {
        Vector2 anchor;
        looks.Position(LookPauseMenuPos, MENU_ANCHOR, pauseTime, anchor);
        DrawItem(display, looks.Get(LookPauseMenu), anchor, pauseTime);
        if (ButtonShown(ButtonBackToMainMenu))
        {
            buttons[ButtonBackToMainMenu].Draw(display);
            buttons[ButtonBackToGame].Draw(display);
        }
        return;
    }
    const bool saving = saveQuestion != 0;
    Vector2 anchor;
    looks.Position(saving ? LookSaveGameMenuPos : LookConfirmMenuPos, MENU_ANCHOR, pauseTime, anchor);
    DrawItem(display, looks.Get(saving ? LookSaveGameMenu : LookConfirmMenu), anchor, stateTime);
    buttons[saving ? ButtonSaveYes : ButtonConfirmYes].Draw(display);
    buttons[saving ? ButtonSaveNo : ButtonConfirmNo].Draw(display);
}

void PlayScene::DrawResult(Gf2D& display, float sceneTime)
{
    const SpriteItem* menu = looks.Get(LookResultMenu);
    DrawItem(display, menu, Vector2(), stateTime);
    if (!(stateTime > (menu ? menu->Duration() : 0.0f)))
        return;
    const int32_t values[RESULT_OK] = {
        rotations,
        maxCombo,
        maxChain,
        ToPixel(levelTime),
        itemCounts[CountCoin100],
        itemCounts[CountCoin200],
        itemCounts[CountTimeBonus],
        itemCounts[CountBomb],
    };
    for (int32_t i = 0; i < RESULT_OK; ++i)
    {
        Vector2 at;
        if (looks.Position(LookResultPos, i, stateTime, at))
            DrawNumber(display, at.x, at.y, FontResult, values[i], 0, 1, sceneTime);
    }
    buttons[ButtonOk].Draw(display);
    resultReady = 1;
}

void PlayScene::DrawNumber(Gf2D& display, float x, float y, int32_t font, int32_t value, int leftAligned,
                           int showZero, float time) const
{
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
    const float width = widest && widest->GetBounds(frame, 0.0f) ? static_cast<float>(frame.Width()) : 0.0f;
    int32_t count = 0;
    for (int32_t rest = value; rest > 0; rest /= 10)
        ++count;
    int32_t k = 0;
    for (int32_t rest = value; rest > 0; rest /= 10, ++k)
    {
        const float place = leftAligned ? static_cast<float>(count - 1 - k) : static_cast<float>(-k);
        DrawAnim(display, digits->GetAnim(rest % 10), Vector2(x + place * width, y), time);
    }
}

// ---------------------------------------------------------------------------------------------------------
// Continue files

String PlayScene::ContinuePath() const
{
    if (gameMode == ModeStory)
        return ProfileFile(playerName, "storycontinue.dat");
    if (gameMode == ModeTimeAttack)
        return ProfileFile(playerName, "timeattackcontinue.dat");
    return String();
}

int PlayScene::SaveContinue()
{
    mode = gameMode;
    return WriteContinue(ContinuePath());
}

int PlayScene::LoadContinue()
{
    mode = gameMode;
    if (!ReadContinue(ContinuePath()))
        return 0;
    InitTrain();
    return 1;
}

int PlayScene::WriteContinue(const String& path) const
{
    if (path.IsEmpty())
        return 0;
    AtomicSave file(path);
    if (!file.IsOpen())
        return 0;
    FieldWriter writer{file};
    ContinueRecord(*this, writer);
    return file.Commit();
}

int PlayScene::ReadContinue(const String& path)
{
    if (path.IsEmpty())
        return 0;
    FileReadStream file(path.CStr(), FileReadStream::DEFAULT_BUFFER_SIZE);
    if (!file.IsOpen())
        return 0;
    FieldReader reader{file};
    ContinueRecord(*this, reader);
    if (reader.fieldsRead * 4 < CONTINUE_FILE_SIZE)
        WriteLog("Continue file cut short, the rest of the game is new: " + path);

    // Whatever the file says, the numbers stay where the game's arithmetic holds; the cells and the
    // character are used as they are, every use of them testing its range.
    KeepCount(bestCombo);
    KeepCount(bestChain);
    for (int32_t i = 0; i < ITEM_COUNT_KINDS; ++i)
    {
        KeepCount(itemTotals[i]);
        KeepCount(itemCounts[i]);
    }
    KeepTime(totalTime, 0.0f, LOADED_TIME_LIMIT);
    KeepCount(score);
    KeepCount(displayedScore);
    KeepTime(levelTime, 0.0f, LOADED_TIME_LIMIT);
    KeepCount(rotations);
    KeepCount(maxCombo);
    KeepCount(maxChain);
    level = std::clamp(level, 1, 99);
    KeepCount(feverGauge, 100);
    KeepCount(timeLeft, FULL_TIME);
    KeepCount(combo, LOADED_COMBO_LIMIT);
    KeepCount(chain);
    KeepCount(goalsLeft);
    if (state < StateNewGame || state > StatePlayingStored)
        state = StateNewGame;
    // Back to the game returns to the state before the pause; the pause itself, or no state at all, would
    // leave the pause menu's button doing nothing.
    if (stateBeforePause < StateNewGame || stateBeforePause > StatePlayingStored ||
        stateBeforePause == StatePaused)
        stateBeforePause = StatePlaying;
    for (Cell& cell : board.cells)
    {
        KeepTime(cell.offsetX, -static_cast<float>(CELL_SIZE), static_cast<float>(CELL_SIZE));
        KeepTime(cell.offsetY, -static_cast<float>(CELL_SIZE), static_cast<float>(CELL_SIZE));
        KeepTime(cell.angle, 0.0f, 90.0f);
        KeepTime(cell.animTime, 0.0f, LOADED_TIME_LIMIT);
    }
    KeepTime(character.time, 0.0f, LOADED_TIME_LIMIT);
    return 1;
}

// ---------------------------------------------------------------------------------------------------------

void PlayScene::Play(int32_t sound)
{
    if (soundOn)
        audio.PlaySound(sound);
}

// In floats: a character read from a continue file may stand anywhere.
Vector2 PlayScene::CellPixel(int32_t column, int32_t row) const
{
    return Vector2(boardOrigin.x + static_cast<float>(CELL_SIZE) * static_cast<float>(column),
                   boardOrigin.y + static_cast<float>(CELL_SIZE) * static_cast<float>(row));
}

float PlayScene::Duration(const char* sprite, const char* item, int32_t index) const
{
    float seconds = 0.0f;
    return sprites.AnimationDuration(sprite, item, index, seconds) ? seconds : 0.0f;
}
