/*
 * Checks how SharedData turns scene calls into presented frames, when it holds a frame back, and
 * what it provides to its scenes. The fixture joins a headless window, the display and one
 * painting scene; SetUp only requests that scene, so a test must call Update once before Render
 * has anything to draw. Results are read from the scene journal, the recorded message boxes and
 * the window's count of presented frames. The later tests cover the picture cache during
 * destruction and the pointer position at scene entry.
 */
#include "app/SharedData.h"
#include "graphics/DrawDevice.h"
#include "platform/HeadlessPlatform.h"
#include "platform/MessageBox.h"

#include "JournalScene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// In RGB565 the channels become 31, 0 and 15; frames are compared in that format.
constexpr Color SCENE_COLOR(248, 0, 120);

// Fills the frame with its colour; can leave a drawing state pushed.
class PaintScene : public JournalScene
{
public:
    PaintScene(std::vector<std::string>& journal) : JournalScene("PAINT", journal) {}
    int Render() override
    {
        Gf2D& display = Owner<SharedData>().display;
        display.Clear(SCENE_COLOR);
        // A push without its pop leaves the state stack unbalanced when this scene's Render
        // returns, although the result still reports success.
        if (leavePushed)
            display.PushState();
        return JournalScene::Render();
    }
    bool leavePushed = false;
};

struct SharedDataTest : ::testing::Test
{
    void SetUp() override
    {
        // The drawing device comes first because the display is created on top of it, and the
        // window must exist before its client size can be asked for.
        DrawDevice::Create();
        ASSERT_EQ(platform.CreateMainWindow("Tandoval", 0), 1);
        ASSERT_EQ(shared.display.Create(platform.ClientWidth(), platform.ClientHeight(), 0), 1);
        shared.SetWindow(&platform, 0);
        scene = new PaintScene(journal);
        shared.AddScene(scene);
        shared.SwitchTo("PAINT");
        MessageBox::SetRecorder([this](const std::string& text, const std::string&)
                                { boxes.push_back(text); });
    }
    void TearDown() override
    {
        // The recorder captures this fixture, so it is removed before the fixture goes away.
        // Scenes then go before the display they draw on, and the display before the device.
        MessageBox::SetRecorder(MessageBox::Recorder());
        shared.DeleteScenes();
        shared.display.Release();
        DrawDevice::Release();
    }

    std::vector<std::string> journal;
    std::vector<std::string> boxes;
    HeadlessPlatform platform;
    SharedData shared;
    PaintScene* scene = nullptr;
};
} // namespace

TEST_F(SharedDataTest, RenderDrawsTheSceneThenItsAfterRenderThenShowsTheFrame)
{
    shared.Update(0.0f, 0);
    journal.clear();
    EXPECT_EQ(shared.Render(), 1);
    EXPECT_EQ(journal, (std::vector<std::string>{"render PAINT", "after render PAINT"}));
    ASSERT_EQ(platform.FramesPresented(), 1);
    EXPECT_EQ(platform.LastFrame()[0], SCENE_COLOR.ToRGB565());
    // The last pixel of a 640 x 480 frame, index 307199; together with index 0 it shows that the
    // clear reached both ends.
    EXPECT_EQ(platform.LastFrame()[640 * 480 - 1], SCENE_COLOR.ToRGB565());
}

// When nothing may be drawn the last picture stays on screen: Render succeeds without presenting.
TEST_F(SharedDataTest, NoSceneOrAPendingSwitchKeepsTheLastPicture)
{
    shared.Update(0.0f, 0);
    scene->nextKey = "ELSEWHERE";
    journal.clear();
    EXPECT_EQ(shared.Render(), 1);
    EXPECT_TRUE(journal.empty());
    // This Update carries out the switch to a key that no scene has, which leaves no current
    // scene. Render still returns 1, unlike the plain manager, which returns 0 then.
    shared.Update(0.0f, 0);
    EXPECT_EQ(shared.Current(), nullptr);
    EXPECT_EQ(shared.Render(), 1);
    EXPECT_EQ(platform.FramesPresented(), 0);
}

TEST_F(SharedDataTest, AFailingSceneRenderOrAnUnbalancedStackEndsWithoutAFrame)
{
    shared.Update(0.0f, 0);
    scene->renderResult = 0;
    journal.clear();
    EXPECT_EQ(shared.Render(), 0);
    EXPECT_EQ(journal, (std::vector<std::string>{"render PAINT"})) << "no after render for a failed render";

    // Now the scene's own Render succeeds and only the stack is wrong. The single box also shows
    // that the failed render before it raised none.
    scene->renderResult = 1;
    scene->leavePushed = true;
    EXPECT_EQ(shared.Render(), 0);
    EXPECT_EQ(boxes, (std::vector<std::string>{"Stack Is Not Empty Before Present"}));
    EXPECT_EQ(platform.FramesPresented(), 0);
}

// A scene may hold pictures of the shared cache until it is deleted; the cache outlives every scene.
TEST(SharedDataLifetime, ScenesAreDeletedWhileThePictureCacheStillExists)
{
    struct PictureScene : Scene
    {
        explicit PictureScene(int& released) : released(released) { key = "PICTURES"; }
        // Release returns 1 only if the cache is still there and holds the picture acquired below.
        // The initial -1 would remain if this destructor did not run.
        ~PictureScene() override { released = Owner<SharedData>().pictureCache.Release("pic.bmp"); }
        int Enter() override { return 1; }
        int Leave() override { return 1; }
        int Update(float, int) override { return 1; }
        int Render() override { return 1; }
        int& released;
    };
    // The picture file does not exist; its message box is not the point here.
    MessageBox::SetRecorder([](const std::string&, const std::string&) {});
    int released = -1;
    {
        auto shared = std::make_unique<SharedData>();
        auto* scene = new PictureScene(released);
        shared->AddScene(scene);
        shared->pictureCache.Acquire("pic.bmp");
    }
    MessageBox::SetRecorder(MessageBox::Recorder());
    EXPECT_EQ(released, 1);
}

namespace
{
// Notes where the input's pointer stood when it was entered.
class PointerScene : public JournalScene
{
public:
    PointerScene(std::vector<std::string>& journal) : JournalScene("POINTER", journal) {}
    int Enter() override
    {
        enteredAt = Owner<SharedData>().input.pointer;
        return JournalScene::Enter();
    }
    Point enteredAt;
};
} // namespace

// Every scene starts from where the pointer really is, in game coordinates, though no message told of it;
// without a window to ask, from where the last message put it.
TEST_F(SharedDataTest, EverySceneIsEnteredWithThePointerWhereTheDesktopSaysItIs)
{
    auto* pointerScene = new PointerScene(journal);
    shared.AddScene(pointerScene);
    struct Case
    {
        int doubleSize;
        Point placed;
        Point entered;
    };
    // Double size halves the window position and drops the fraction: 301 becomes 150 and 99
    // becomes 49.
    const Case cases[] = {{0, Point(100, 50), Point(100, 50)}, {1, Point(301, 99), Point(150, 49)}};
    for (const Case& c : cases)
    {
        HeadlessPlatform window;
        ASSERT_EQ(window.CreateMainWindow("Tandoval", c.doubleSize), 1);
        shared.SetWindow(&window, c.doubleSize);
        window.PlacePointer(c.placed.x, c.placed.y);
        scene->nextOnUpdate = "POINTER";
        // Two updates are needed: in the first the current scene is updated and asks for the
        // switch, in the second the switch is made and POINTER is entered.
        shared.Update(0.0f, 0);
        shared.Update(0.0f, 0);
        EXPECT_EQ(pointerScene->enteredAt, c.entered) << c.doubleSize;
        pointerScene->nextOnUpdate = "PAINT";
        shared.Update(0.0f, 0);
        shared.Update(0.0f, 0);
    }
    // The windows of the loop are gone by now, so SharedData must not keep a pointer to the last
    // one.
    shared.SetWindow(nullptr, 0);
    shared.input.pointer = Point(7, 8);
    scene->nextOnUpdate = "POINTER";
    shared.Update(0.0f, 0);
    shared.Update(0.0f, 0);
    EXPECT_EQ(pointerScene->enteredAt, Point(7, 8));
}
