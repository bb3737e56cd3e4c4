// The built "Data\puzzle.gan" against every look of the play scene: each look PuzzleLooks resolves by its
// own names must be there, with the anims the scene draws (a picture) or reads (a layout point). The table
// is keyed by the scene's looks, so a look added to the scene without an entry here fails.
#include "contract/DataContract.h"

#include "assets/LoadingListener.h"
#include "assets/PictureCache.h"
#include "assets/SpriteAnim.h"
#include "assets/SpriteItem.h"
#include "play/Board.h"
#include "play/PuzzleLooks.h"

#include <set>
#include <string>

namespace
{
#define LOOK(look) look, #look

struct LookNeed
{
    int32_t look;
    const char* name; // for the failure reports
    int first;        // anim indices first..last
    int last;
    Need need;
};

const LookNeed LOOK_NEEDS[] = {
    {LOOK(LookBackgroundPos), 0, 4, Need::Position},
    {LOOK(LookEffectGround), 0, 1, Need::Picture},
    {LOOK(LookBlackground), 0, 0, Need::Item},
    {LOOK(LookItem), 0, 0, Need::Exists}, // no item on the cell
    {LOOK(LookItem), 1, 5, Need::Picture},
    {LOOK(LookTimeArrow), 0, 0, Need::Picture},
    {LOOK(LookTimeGate), 0, 0, Need::Picture},
    {LOOK(LookCursor), 0, 1, Need::Picture},
    {LOOK(LookButtonMenu), 0, 2, Need::Picture},
    {LOOK(LookPointer64), 0, 0, Need::Picture},
    {LOOK(LookCharacter), 0, 0, Need::Exists}, // the character is away
    {LOOK(LookCharacter), 1, 6, Need::Picture},
    {LOOK(LookTalkBox), 0, 1, Need::Picture},
    {LOOK(LookTalkBoxPos), 0, 0, Need::Position},
    {LOOK(LookTalkBoxPos), 2, 3, Need::Position},
    {LOOK(LookEffect), 0, 12, Need::Picture},
    {LOOK(LookEffect), 13, 13, Need::Position}, // where the combo banner's number goes
    {LOOK(LookEffect), 14, 16, Need::Picture},
    {LOOK(LookGameOver), 0, 6, Need::Picture},
    {LOOK(LookNumberCombo), 0, 10, Need::Picture},
    {LOOK(LookNumberResult), 0, 10, Need::Picture},
    {LOOK(LookNumberScore), 0, 10, Need::Picture},
    {LOOK(LookPauseMenu), 0, 0, Need::Item},
    {LOOK(LookPauseMenuPos), 0, 1, Need::Position},
    {LOOK(LookPauseMenuPos), 3, 3, Need::Position},
    {LOOK(LookConfirmMenu), 0, 0, Need::Item},
    {LOOK(LookConfirmMenuPos), 0, 1, Need::Position},
    {LOOK(LookConfirmMenuPos), 3, 3, Need::Position},
    {LOOK(LookBackToMainMenu), 0, 2, Need::Picture},
    {LOOK(LookBackToGame), 0, 2, Need::Picture},
    {LOOK(LookSaveGameMenu), 0, 0, Need::Item},
    {LOOK(LookSaveGameMenuPos), 0, 1, Need::Position},
    {LOOK(LookSaveGameMenuPos), 3, 3, Need::Position},
    {LOOK(LookYesButton), 0, 2, Need::Picture},
    {LOOK(LookNoButton), 0, 2, Need::Picture},
    {LOOK(LookOkButton), 0, 2, Need::Picture},
    {LOOK(LookResultMenu), 0, 0, Need::Item},
    {LOOK(LookResultPos), 0, 8, Need::Position},
    {LOOK(LookFever), 0, 2, Need::Picture},
    {LOOK(LookTimeWarn), 0, 0, Need::Picture},
    {LOOK(LookTimeWarn), 1, 1, Need::Position},
};

const LookNeed BLOCK_NEEDS[] = {
    {LOOK(BlockBackground), 0, 0, Need::Item},  {LOOK(BlockFrontground), 0, 0, Need::Item},
    {LOOK(BlockTwoWay), 0, 11, Need::Picture},  {LOOK(BlockThreeWay), 0, 11, Need::Picture},
    {LOOK(BlockFourWay), 0, 11, Need::Picture}, {LOOK(BlockCurveWay), 0, 11, Need::Picture},
    {LOOK(BlockRemoval), 0, 0, Need::Picture},  {LOOK(BlockAppear), 0, 0, Need::Picture},
};

// One-shot animations that must end (the rules wait for all but the fever banner); -1 asks that the whole
// item ends.
const LookNeed ENDINGS[] = {
    {LOOK(LookEffect), 0, 16, Need::Exists},      {LOOK(LookCharacter), 1, 6, Need::Exists},
    {LOOK(LookGameOver), 1, 1, Need::Exists},     {LOOK(LookPauseMenu), -1, -1, Need::Exists},
    {LOOK(LookResultMenu), -1, -1, Need::Exists}, {LOOK(LookFever), 0, 0, Need::Exists},
};

class Progress : public LoadingListener
{
public:
    void LoadingProgress(float fraction) override { last = fraction; }
    float last = 0;
};

class PuzzleDataContractTest : public DataContractTest
{
protected:
    void SetUp() override
    {
        DataContractTest::SetUp();
        puzzle.SetCache(&cache);
    }

    PictureCache cache;
    SpriteCollection puzzle;
    PuzzleLooks looks;
};

TEST_F(PuzzleDataContractTest, EveryLookOfThePlaySceneIsThere)
{
    ASSERT_EQ(puzzle.LoadFromFile("Data\\puzzle.gan"), 1);
    EXPECT_TRUE(boxes.empty()) << "a picture is missing: " << FirstBox();
    looks.Resolve(&puzzle);

    std::set<int32_t> listed;
    for (const LookNeed& need : LOOK_NEEDS)
    {
        ExpectItem(looks.Get(need.look), {nullptr, need.first, need.last, need.need}, need.name);
        listed.insert(need.look);
    }
    for (int32_t look = 0; look < PUZZLE_LOOK_COUNT; ++look)
        EXPECT_TRUE(listed.count(look)) << "look " << look << " has no entry in the table";

    for (int32_t stage = 0; stage < PUZZLE_STAGES; ++stage)
        for (const LookNeed& need : BLOCK_NEEDS)
        {
            const std::string where =
                std::string(PuzzleLooks::BlockSpriteName(stage)) + " block look " + std::to_string(need.look);
            ExpectItem(looks.Block(stage, need.look), {nullptr, need.first, need.last, need.need}, where);
            if (need.look == BlockRemoval || need.look == BlockAppear)
                ExpectEnds(looks.Block(stage, need.look), 0, 0, where);
        }
    for (int32_t kind = 0; kind < 2; ++kind)
        for (int32_t angle = 0; angle < TRAIN_ANGLES; ++angle)
            ExpectItem(looks.Train(kind, angle), {nullptr, 0, 0, Need::Picture},
                       std::string(kind ? "bogie " : "locomotive ") + PuzzleLooks::TrainAngleName(angle));

    for (const LookNeed& ending : ENDINGS)
        ExpectEnds(looks.Get(ending.look), ending.first, ending.last, ending.name);
}

TEST_F(PuzzleDataContractTest, LoadingBarFillsWithoutPassingTheEnd)
{
    Progress progress;
    // The loading scene has the title picture in the cache before the collection loads.
    cache.Acquire("DATA\\MainMenu\\TITLE.bmp");
    cache.SetListener(&progress);
    ASSERT_EQ(puzzle.LoadFromFile("Data\\puzzle.gan"), 1);
    // One step per picture file, full at 125 files.
    EXPECT_LE(progress.last, 1.0f);
    EXPECT_GE(progress.last, 0.8f);
}

TEST_F(PuzzleDataContractTest, LayoutKeepsTheBoardAndTheTimeBarOnScreen)
{
    ASSERT_EQ(puzzle.LoadFromFile("Data\\puzzle.gan"), 1);
    looks.Resolve(&puzzle);
    Vector2 origin;
    ASSERT_TRUE(looks.Position(LookBackgroundPos, 3, 0.0f, origin));
    EXPECT_GE(origin.x, 0);
    EXPECT_GE(origin.y, 0);
    EXPECT_LE(origin.x + BOARD_COLUMNS * CELL_SIZE, 640);
    EXPECT_LE(origin.y + BOARD_ROWS * CELL_SIZE, 480);
    // The time bar is 120 pixels long from its point.
    Vector2 bar;
    ASSERT_TRUE(looks.Position(LookBackgroundPos, 4, 0.0f, bar));
    EXPECT_LE(bar.x + 120, 640);
}
} // namespace
