/*
 * Checks how Game passes time, input and scene changes on to its scenes. The fixture runs a
 * JournalGame and compares what was written down, while ProbeGame holds a scene that copies the
 * input during its own update. Both need shared data first, then scenes, then one update before
 * the scene is current.
 */
#include "app/Game.h"
#include "app/SharedData.h"

#include "JournalGame.h"
#include "platform/Message.h"
#include "support/TempGameFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace
{
// A scene that notes what input it saw in its update.
class InputProbe : public Scene
{
public:
    InputProbe() { key = "PROBE"; }
    int Enter() override { return 1; }
    int Leave() override { return 1; }
    int Update(float, int) override
    {
        // Copied here because the one-frame events are cleared again by the time Game::Update
        // returns.
        const InputState& input = Owner<SharedData>().input;
        sawLeftDown = input.leftDown.happened;
        leftDownAt = input.leftDown.point;
        sawMove = input.mouseMoved.happened;
        typedCount = input.typed.Count();
        return 1;
    }
    int Render() override { return 1; }

    int sawLeftDown = 0;
    Point leftDownAt;
    int sawMove = 0;
    int typedCount = 0;
};

// A game with a single InputProbe; probe is a plain pointer for reading the results, and this
// class never deletes it.
class ProbeGame : public Game
{
public:
    int RegisterScenes(int) override
    {
        probe = new InputProbe();
        sharedData->AddScene(probe);
        sharedData->SwitchTo("PROBE");
        return 1;
    }
    InputProbe* probe = nullptr;
};

struct GameTest : ::testing::Test
{
    void SetUp() override
    {
        ASSERT_EQ(game.CreateSharedData(), 1);
        game.RegisterScenes(0);
        // SwitchTo is acted on in the next update, so this one enters SCENE_LOAD; clearing the
        // journal then hides the start-up entries from the tests.
        game.Update(0.0f, 0, 0);
        journal.clear();
    }
    TempGameFolder folder;
    std::vector<std::string> journal;
    // Declared after the journal, because its destructor still writes there.
    JournalGame game{journal};
};
} // namespace

TEST_F(GameTest, LongStepsReachTheScenesCappedAtFiftyMilliseconds)
{
    struct Case
    {
        float step;
        float seen;
    };
    // The cap gives exactly 0.05f, so equality holds without a tolerance: 0.2 and 4000 both arrive
    // as 0.05, while 0.03 and 0 pass unchanged.
    const Case cases[] = {{0.2f, 0.05f},   {0.03f, 0.03f}, {0.05f, 0.05f},  {0.0f, 0.0f},
                          {0.051f, 0.05f}, {0.07f, 0.05f}, {0.099f, 0.05f}, {4000.0f, 0.05f}};
    for (const Case& c : cases)
    {
        game.Update(c.step, 0, 0);
        EXPECT_EQ(game.SceneAt(0)->lastStep, c.seen) << "step " << c.step;
    }
}

TEST_F(GameTest, ExitSceneLeavesTheCurrentSceneOnceAndOnlyOnce)
{
    game.ExitScene();
    EXPECT_EQ(journal, (std::vector<std::string>{"leave SCENE_LOAD"}));
    EXPECT_EQ(game.GetSharedData()->Current(), nullptr);
    EXPECT_EQ(game.SceneAt(0)->nextKey, "") << "the manager cleared the exit key it acted on";
    journal.clear();
    // With no current scene left, a second call has nothing to leave.
    game.ExitScene();
    EXPECT_TRUE(journal.empty());
}

TEST(GameExitScene, DoesNothingWithoutSharedData)
{
    std::vector<std::string> journal;
    JournalGame game(journal);
    game.ExitScene();
    // Checked while the game still lives, since its destructor adds an entry.
    EXPECT_TRUE(journal.empty());
}

TEST(GameUpdate, EachUpdateSeesTheEventsSinceThePreviousOneExactlyOnce)
{
    TempGameFolder folder;
    ProbeGame game;
    ASSERT_EQ(game.CreateSharedData(), 1);
    game.RegisterScenes(0);
    game.Update(0.0f, 0, 0);

    // Messages between two updates pile up, and the next update sees them together.
    game.MouseMove(0, Point(4, 5), 0);
    game.LButtonDown(MK_LBUTTON, Point(5, 6), 0);
    game.RButtonDown(MK_RBUTTON, Point(7, 8), 0);
    game.CharTyped('a', 0, 0);
    game.CharTyped('b', 0, 0);
    game.Update(0.01f, 0, 0);
    EXPECT_EQ(game.probe->sawLeftDown, 1);
    EXPECT_EQ(game.probe->leftDownAt, Point(5, 6));
    EXPECT_EQ(game.probe->sawMove, 1);
    EXPECT_EQ(game.probe->typedCount, 2);

    const InputState& input = game.GetSharedData()->input;
    EXPECT_EQ(input.leftDown.happened, 0);
    EXPECT_EQ(input.typed.Count(), 0);
    EXPECT_EQ(input.rightDown.happened, 1) << "the right button stays until a scene clears it";
    EXPECT_EQ(input.rightDown.point, Point(7, 8));
    EXPECT_EQ(input.pointer, Point(7, 8)) << "the pointer stays where the latest message put it";

    // An update without new messages must not show the click or the characters again.
    game.Update(0.01f, 0, 0);
    EXPECT_EQ(game.probe->sawLeftDown, 0);
    EXPECT_EQ(game.probe->typedCount, 0);
}

// What in the game folder selects the double-size window: only something that opens as a file.
TEST(GameDoubleSize, FollowsTheFlagFileInTheGameFolder)
{
    struct Case
    {
        const char* file;
        bool isFolder;
        int doubleSize;
    };
    // Case does not matter in the name, but a folder of that name or a longer file name does not
    // count.
    const Case cases[] = {
        {nullptr, false, 0},     {"Double.dsw", false, 1},     {"DOUBLE.DSW", false, 1},
        {"Double.dsw", true, 0}, {"Double.dsw.txt", false, 0},
    };
    for (const Case& c : cases)
    {
        TempGameFolder folder;
        if (c.file && c.isFolder)
            std::filesystem::create_directory(folder / c.file);
        else if (c.file)
            folder.WriteFile(c.file, "");
        ProbeGame game;
        EXPECT_EQ(game.DoubleSize(), c.doubleSize)
            << (c.file ? c.file : "no file") << (c.isFolder ? " (folder)" : "");
    }
}
