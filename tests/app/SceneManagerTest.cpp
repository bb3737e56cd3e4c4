/*
 * Checks scene switching, key lookup and ownership by comparing a journal in which the scenes note
 * their own calls. Add hands a new scene to the manager, and a test then asks for a key through
 * SwitchTo or through a field of the scene. The request alone changes nothing: the next Update
 * carries it out, so tests clear the journal first and compare what later calls add.
 */
#include "app/SceneManager.h"
#include "app/SceneObserver.h"

#include "JournalScene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
class PlainManager : public SceneManager
{
};

struct SceneManagerTest : ::testing::Test
{
    JournalScene* Add(const char* name)
    {
        auto* scene = new JournalScene(name, journal);
        manager.AddScene(scene);
        return scene;
    }
    // Declared before the manager so that it is destroyed after it; a scene writes here even while
    // being deleted.
    std::vector<std::string> journal;
    PlainManager manager;
};
} // namespace

TEST_F(SceneManagerTest, FirstUpdateEntersTheDirectlySelectedScene)
{
    Add("SCENE_LOAD");
    EXPECT_EQ(manager.Update(0.0f, 0), 0) << "no current scene yet";
    manager.SwitchTo(String("SCENE_LOAD"));
    EXPECT_EQ(manager.Update(0.0f, 0), 1);
    EXPECT_EQ(journal, (std::vector<std::string>{"enter SCENE_LOAD", "update SCENE_LOAD 0.000000"}));
}

TEST_F(SceneManagerTest, SwitchChainFromEnterRunsInOneUpdateWithStepZero)
{
    JournalScene* a = Add("A");
    JournalScene* b = Add("B");
    Add("C");
    b->nextOnEnter = "C";
    manager.SwitchTo(String("A"));
    manager.Update(0.02f, 0);
    journal.clear();

    a->nextOnUpdate = "B";
    manager.Update(0.02f, 0);
    EXPECT_EQ(manager.Render(), 1);
    EXPECT_EQ(journal, (std::vector<std::string>{"update A 0.020000"}))
        << "a scene asking to switch is not drawn";
    journal.clear();

    manager.Update(0.02f, 0);
    // B asks for C while being entered, so it is left without an update. The step passed in is
    // 0.02, but the scene that was just entered is updated with 0.
    EXPECT_EQ(journal,
              (std::vector<std::string>{"leave A", "enter B", "leave B", "enter C", "update C 0.000000"}));
    EXPECT_FLOAT_EQ(manager.Current()->timeInScene, 0.0f);
    manager.Update(0.03f, 1);
    EXPECT_FLOAT_EQ(manager.Current()->timeInScene, 0.0f) << "paused time does not count";
    manager.Update(0.03f, 0);
    EXPECT_FLOAT_EQ(manager.Current()->timeInScene, 0.03f);
}

TEST_F(SceneManagerTest, UnknownKeyEndsTheProgramAfterLeave)
{
    JournalScene* a = Add("A");
    manager.SwitchTo(String("A"));
    manager.Update(0.0f, 0);
    journal.clear();
    a->nextKey = "EXIT";
    // No scene has this key: A is left without another update and there is nothing to enter.
    EXPECT_EQ(manager.Update(0.01f, 0), 0);
    EXPECT_EQ(journal, (std::vector<std::string>{"leave A"}));
    EXPECT_EQ(manager.Current(), nullptr);
    EXPECT_EQ(manager.Render(), 0);
}

TEST_F(SceneManagerTest, DuplicateKeyKeepsTheFirstScene)
{
    JournalScene* first = Add("SCENE_LOAD");
    auto* second = new JournalScene("SCENE_LOAD", journal);
    // AddScene deletes the scene it refuses, so second must not be used or deleted after this
    // call.
    EXPECT_EQ(manager.AddScene(second), 0);
    EXPECT_EQ(journal, (std::vector<std::string>{"delete SCENE_LOAD"}));
    EXPECT_EQ(manager.FindScene(String("SCENE_LOAD")), first);
    EXPECT_EQ(first->owner, &manager);
    EXPECT_EQ(manager.AddScene(nullptr), 0);
}

TEST_F(SceneManagerTest, ObserverHearsOfEveryEntryBeforeTheSceneEnters)
{
    // Shares the journal with the scenes, so one comparison shows the order between the notice and
    // Enter, even for B, which is left at once.
    struct Observer : SceneObserver
    {
        explicit Observer(std::vector<std::string>& journal) : journal(journal) {}
        void SceneEntered(const Scene& scene) override
        {
            journal.push_back(std::string("observed ") + scene.key.CStr());
        }
        std::vector<std::string>& journal;
    } observer(journal);
    manager.SetObserver(&observer);

    Add("A")->nextOnUpdate = "B";
    Add("B")->nextOnEnter = "C";
    Add("C");
    manager.SwitchTo(String("A"));
    manager.Update(0.0f, 0);
    manager.Update(0.0f, 0);
    EXPECT_EQ(journal,
              (std::vector<std::string>{"observed A", "enter A", "update A 0.000000", "leave A", "observed B",
                                        "enter B", "leave B", "observed C", "enter C", "update C 0.000000"}));
}
