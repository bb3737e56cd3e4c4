// list-select on a real list box: a scene whose controls are the toolkit's, offered to the run by id.
#include "Script.h"
#include "ScriptRunner.h"
#include "app/Game.h"
#include "app/Scene.h"
#include "app/SharedData.h"
#include "app/StateFields.h"
#include "graphics/DrawDevice.h"
#include "ui/Form.h"
#include "ui/ListBox.h"
#include "ui/SpriteItemList.h"

#include "support/TempGameFolder.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace
{
constexpr int32_t LIST_ID = 0x40012;

// Twelve names in a list box at (100, 100) whose text area shows three rows and a bit; it notes what the
// list box reports.
class ListScene : public Scene
{
public:
    ListScene()
    {
        key = "SCENE_LIST";
        auto box = std::make_unique<ListBox>();
        // The plain pointer is taken before the box moves into the form, which owns it from then
        // on. It stays good as long as root does, and both are members of this scene.
        list = box.get();
        list->SetId(LIST_ID);
        list->SetPosition(Vector2(100, 100));
        list->GetItemList()->SetTextArea(Rect(0, 0, 100, 50));
        for (const char* name :
             {"Ann", "Bob", "Cy", "Dee", "Eve", "Fay", "Gus", "Hal", "Ivy", "Jo", "Kim", "Zed Two"})
            list->AddItem(name, nullptr);
        root.AddChild(std::move(box));
    }
    int Enter() override { return 1; }
    int Leave() override { return 1; }
    int Update(float step, int) override
    {
        int handled = 0;
        // The form gets the shared input here; without this call the injected clicks would not
        // reach the list box.
        root.Update(step, Owner<SharedData>().input, handled, Vector2(0.0f, 0.0f));
        return 1;
    }
    int Render() override { return 1; }
    // This is what the runner searches for the id, so the list box itself supplies the rows, their
    // areas and its scroll buttons.
    void ListClickTargets(Array<ClickTarget>& targets) const override { root.ListClickTargets(targets); }
    void DescribeState(StateFields& fields) const override
    {
        // Both fields end up in the runner's state line, where the tests look for them.
        fields.Add("selected", list->GetSelection());
        fields.Add("text", list->GetItemText(list->GetSelection()));
    }

private:
    Form root;
    ListBox* list = nullptr;
};

class ListGame : public Game
{
public:
    int CreateSharedData() override
    {
        DrawDevice::Create();
        return Game::CreateSharedData();
    }
    int RegisterScenes(int) override
    {
        sharedData->AddScene(new ListScene());
        // The name must match the key set in ListScene's constructor.
        sharedData->SwitchTo("SCENE_LIST");
        return 1;
    }
};

std::string RunListScript(const std::string& script, int& exitCode)
{
    std::istringstream in(script);
    std::vector<ScriptCommand> commands;
    std::string error;
    // An expectation does not stop the test: after a reading error the run still goes ahead with
    // the commands collected so far.
    EXPECT_TRUE(ReadScript(in, commands, error)) << error;
    std::ostringstream out;
    ScriptRunner runner(out, [] { return std::make_unique<ListGame>(); });
    exitCode = runner.Run(commands);
    return out.str();
}

struct ListSelectTest : ::testing::Test
{
    TempGameFolder folder;
};
} // namespace

TEST_F(ListSelectTest, ARowInSightIsClickedAndOneOutOfSightIsScrolledToFirst)
{
    struct Case
    {
        const char* script;
        const char* state;
    };
    // Bob is in sight and clicked directly. Zed Two is the twelfth row, index 11, and needs
    // scrolling down; its name also shows that the text may contain a space. The third case
    // scrolls down and then back up, and its comment must not become part of the row's text.
    const Case cases[] = {
        {"list-select 0x40012 Bob\n", R"("selected":1,"text":"Bob")"},
        {"list-select 0x40012 Zed Two\n", R"("selected":11,"text":"Zed Two")"},
        {"list-select 0x40012 Zed Two\nlist-select 0x40012 Ann # back up\n", R"("selected":0,"text":"Ann")"},
    };
    for (const Case& c : cases)
    {
        int exitCode = -1;
        // The state command comes last, so it tells the selection after all clicks.
        const std::string output = RunListScript(std::string(c.script) + "state\n", exitCode);
        EXPECT_EQ(exitCode, 0) << output;
        EXPECT_NE(output.find(c.state), std::string::npos) << c.script << output;
    }
}

TEST_F(ListSelectTest, ARowThatIsNotThereOrAListThatIsNotOfferedFails)
{
    struct Case
    {
        const char* script;
        const char* last;
    };
    // The first case fails at once, as the list is there and the row is not. The second asks for
    // an id one above LIST_ID, which no control has, and runs through the whole wait in game time.
    const Case cases[] = {
        {"list-select 0x40012 Nobody\n",
         "fail: line 1: list-select 0x40012 Nobody: the list has no such row"},
        {"list-select 0x40013 Ann\n", "fail: line 1: list-select 0x40013 Ann: not offered within 5 seconds"},
    };
    for (const Case& c : cases)
    {
        int exitCode = -1;
        const std::string output = RunListScript(c.script, exitCode);
        EXPECT_EQ(exitCode, 1) << output;
        EXPECT_NE(output.find(c.last), std::string::npos) << output;
    }
}

TEST(ListSelectScript, WantsAnIdAndARowText)
{
    // In turn the text is missing, the id is not a number, and both are missing. Reading alone
    // must refuse them, so no game folder is needed.
    for (const char* script : {"list-select 0x40012\n", "list-select Ann Bob\n", "list-select\n"})
    {
        std::istringstream in(script);
        std::vector<ScriptCommand> commands;
        std::string error;
        EXPECT_FALSE(ReadScript(in, commands, error)) << script;
        EXPECT_NE(error.find("list-select wants"), std::string::npos) << error;
    }
}
