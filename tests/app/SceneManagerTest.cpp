#include "app/SceneManager.h"
#include "app/Scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// A scene that writes what happens to it into a shared journal.
class JournalScene : public Scene
{
public:
    JournalScene(const char* name, std::vector<std::string>& journal) : journal(journal) { key = name; }
    ~JournalScene() override { journal.push_back(std::string("delete ") + key.CStr()); }

    int Enter() override
    {
        journal.push_back(std::string("enter ") + key.CStr());
        if (!nextOnEnter.empty())
            nextKey = nextOnEnter.c_str();
        return 1;
    }
    int Leave() override
    {
        journal.push_back(std::string("leave ") + key.CStr());
        return 1;
    }
    int Update(float step, int) override
    {
        journal.push_back(std::string("update ") + key.CStr() + " " + std::to_string(step));
        if (!nextOnUpdate.empty())
            nextKey = std::exchange(nextOnUpdate, std::string()).c_str();
        return 1;
    }
    int Render() override
    {
        journal.push_back(std::string("render ") + key.CStr());
        return 1;
    }

    std::string nextOnEnter;
    std::string nextOnUpdate;
    std::vector<std::string>& journal;
};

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
    EXPECT_EQ(manager.Update(0.01f, 0), 0);
    EXPECT_EQ(journal, (std::vector<std::string>{"leave A"}));
    EXPECT_EQ(manager.Current(), nullptr);
    EXPECT_EQ(manager.Render(), 0);
}

TEST_F(SceneManagerTest, DuplicateKeyKeepsTheFirstScene)
{
    JournalScene* first = Add("SCENE_LOAD");
    auto* second = new JournalScene("SCENE_LOAD", journal);
    EXPECT_EQ(manager.AddScene(second), 0);
    EXPECT_EQ(journal, (std::vector<std::string>{"delete SCENE_LOAD"}));
    EXPECT_EQ(manager.FindScene(String("SCENE_LOAD")), first);
    EXPECT_EQ(first->owner, &manager);
    EXPECT_EQ(manager.AddScene(nullptr), 0);
}
