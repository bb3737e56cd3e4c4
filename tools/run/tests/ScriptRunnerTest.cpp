/*
 * Runs whole scripts against a small game and compares the printed lines and the exit code.
 * RunScript parses the text, hands the runner a factory for TestGame and gathers its output in a
 * string. TestGame has two scenes: the first moves on to the second after a second, and the second
 * records the clicks and typed codes that reach it. Scripts make those records visible through the
 * state command, so the input is checked as the scenes receive it.
 */
#include "ScriptRunner.h"
#include "Script.h"
#include "app/Game.h"
#include "app/Scene.h"
#include "app/SharedData.h"
#include "app/StateFields.h"
#include "core/Random.h"
#include "graphics/DrawDevice.h"
#include "platform/MessageBox.h"

#include "support/TempGameFolder.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

namespace
{
// The low bits are clear (248 = 31 * 8, 252 = 63 * 4), so the colour would also pass through a
// 5-6-5 bit format unchanged.
constexpr Color LOAD_COLOR(248, 252, 0);

// Shows for one second of its own time, then goes on to the title.
class LoadScene : public Scene
{
public:
    LoadScene() { key = "SCENE_LOAD"; }
    int Enter() override
    {
        // Drawn on entry and reported by DescribeState, so that a script can show which seed the
        // game started with.
        firstRandom = Random::Next();
        return 1;
    }
    int Leave() override { return 1; }
    int Update(float, int) override
    {
        // Slightly under one second, because the sum of many float steps may end just short of 1
        // and would then cost another frame.
        if (timeInScene >= 0.999f)
            nextKey = "SCENE_TITLE";
        return 1;
    }
    int Render() override
    {
        Owner<SharedData>().display.Clear(LOAD_COLOR);
        return 1;
    }
    void DescribeState(StateFields& fields) const override { fields.Add("random", firstRandom); }

    int32_t firstRandom = 0;
};

// Offers buttons, notes clicks and typed codes, shows a message box on "m" and ends the game on Return.
class TitleScene : public Scene
{
public:
    TitleScene() { key = "SCENE_TITLE"; }
    int Enter() override { return 1; }
    int Leave() override { return 1; }
    int Update(float, int) override
    {
        InputState& input = Owner<SharedData>().input;
        if (input.leftUp.happened)
            Note(clicks, input.leftUp.point);
        if (input.rightUp.happened)
        {
            // Note puts the separator in front, so the "r" added after it marks this click as a
            // right one: "7,8r".
            Note(clicks, input.rightUp.point);
            clicks += "r";
            // Taking the flag down keeps a later frame from noting the same release again.
            input.rightUp.happened = 0;
        }
        int32_t code = 0;
        // Several codes can be waiting in one frame, so the queue is emptied here; they are noted
        // in the order they were typed.
        while (input.TakeTyped(code))
        {
            typed += (typed.empty() ? "" : ",") + std::to_string(code);
            if (code == 'm')
                MessageBox::Show("Hello there", "Note");
        }
        if (input.releaseLatch[KeyCode::PhoneReturn])
            nextKey = "EXIT";
        return 1;
    }
    int Render() override { return 1; }
    void ListClickTargets(Array<ClickTarget>& targets) const override
    {
        targets.Append(Target(0x20001, "", Rect(100, 100, 139, 119)));
        targets.Append(Target(0, "BACKTOGAME", Rect(300, 200, 349, 229)));
        // Two targets share this id on purpose: a button command for it has to fail, as it cannot
        // tell which one is meant.
        targets.Append(Target(0x20002, "", Rect(0, 0, 9, 9)));
        targets.Append(Target(0x20002, "", Rect(20, 0, 29, 9)));
    }
    void DescribeState(StateFields& fields) const override
    {
        // The order of these calls is the order of the fields in the printed state, after the
        // scene's key.
        fields.Add("typed", String(typed.c_str()));
        fields.Add("clicks", String(clicks.c_str()));
        fields.Add("time", timeInScene);
    }

private:
    static ClickTarget Target(int32_t id, const char* name, const Rect& area)
    {
        ClickTarget target;
        target.id = id;
        target.name = name;
        target.area = area;
        return target;
    }
    static void Note(std::string& into, const Point& p)
    {
        into += (into.empty() ? "" : ";") + std::to_string(p.x) + "," + std::to_string(p.y);
    }

    std::string typed;
    std::string clicks;
};

class TestGame : public Game
{
public:
    int CreateSharedData() override
    {
        // The draw device is created before the base class sets up the shared data, through whose
        // display the scenes later draw.
        DrawDevice::Create();
        return Game::CreateSharedData();
    }
    int RegisterScenes(int) override
    {
        sharedData->AddScene(new LoadScene());
        sharedData->AddScene(new TitleScene());
        // Both scenes are added before the switch, so that SCENE_LOAD is known by its key.
        sharedData->SwitchTo("SCENE_LOAD");
        return 1;
    }
};

struct Result
{
    std::string output;
    // A value no script result uses here, so a run that never set it would not pass for success or
    // for a failed script.
    int exitCode = -1;
};

Result RunScript(const std::string& script, bool memory = false)
{
    std::istringstream in(script);
    std::vector<ScriptCommand> commands;
    std::string error;
    // A script that cannot be read is reported as a test failure with the reader's message, but
    // the commands read so far still run.
    EXPECT_TRUE(ReadScript(in, commands, error)) << error;
    std::ostringstream out;
    Result result;
    {
        // The runner gets a factory rather than a game, so the game is made when the runner wants
        // it. The inner block ends the runner before the output is read, which keeps anything
        // written on its way out.
        ScriptRunner runner(out, [] { return std::make_unique<TestGame>(); });
        runner.ReportMemory(memory);
        result.exitCode = runner.Run(commands);
    }
    result.output = out.str();
    return result;
}

struct ScriptRunnerTest : ::testing::Test
{
    // The test framework builds a new fixture for each test, so files written by one test do not
    // reach the next.
    TempGameFolder folder;
};
} // namespace

TEST_F(ScriptRunnerTest, PrintsEverySceneEntryAtItsGameTimeAndStopsWhenTheScriptRunsOut)
{
    const Result result = RunScript("wait 1.5\nexpect-scene SCENE_TITLE\n");
    // The load scene asks for the title once its own second is up, and the title comes in a frame
    // later, hence 1.02 and not 1.00.
    EXPECT_EQ(result.output, "scene SCENE_LOAD 0.00\nscene SCENE_TITLE 1.02\nstopped\n");
    EXPECT_EQ(result.exitCode, 0);
}

TEST_F(ScriptRunnerTest, AnEmptyScriptStartsTheGameAndStops)
{
    const Result result = RunScript("# nothing to do\n");
    // The game is started even without commands, so its first scene is entered and printed.
    EXPECT_EQ(result.output, "scene SCENE_LOAD 0.00\nstopped\n");
}

TEST_F(ScriptRunnerTest, TheStepIsGameTimePerFrameAndLongStepsReachTheScenesCapped)
{
    const Result result = RunScript("step 0.1\nuntil-scene SCENE_TITLE 5\nstate\n");
    // The title comes after 21 frames of 0.1. Uncapped, the load scene would have had its second
    // after about ten; it took twenty, so it was given about 0.05 a frame. The time of 0.00 shows
    // that until-scene returns in the very frame of the entry.
    EXPECT_EQ(result.output,
              "scene SCENE_LOAD 0.00\nscene SCENE_TITLE 2.10\n"
              "state {\"scene\":\"SCENE_TITLE\",\"typed\":\"\",\"clicks\":\"\",\"time\":0.00}\n"
              "stopped\n");
}

TEST_F(ScriptRunnerTest, StartSceneJumpsAtTheNextFrame)
{
    const Result result = RunScript("start-scene SCENE_TITLE\nwait 0.01\nexpect-scene SCENE_TITLE\n");
    EXPECT_EQ(result.output, "scene SCENE_LOAD 0.00\nscene SCENE_TITLE 0.02\nstopped\n");
}

TEST_F(ScriptRunnerTest, UnmetWaitsAndExpectationsFailWithExitOne)
{
    struct Case
    {
        const char* script;
        const char* lastLine;
    };
    // Only the last line is compared, since scene entries may be printed before it. The line
    // number is that of the script, and nothing after the failing command runs.
    const Case cases[] = {
        {"until-scene NOWHERE 0.5\n",
         "fail: line 1: until-scene NOWHERE 0.5: the current scene is SCENE_LOAD"},
        {"expect-scene SCENE_TITLE\n",
         "fail: line 1: expect-scene SCENE_TITLE: the current scene is SCENE_LOAD"},
        {"button 0x29999\n", "fail: line 1: button 0x29999: not offered within 5 seconds"},
        {"start-scene SCENE_TITLE\nwait 0.1\nbutton 0x20002\n",
         "fail: line 3: button 0x20002: two controls offer it"},
        {"start-scene SCENE_TITLE\nwait 0.1\nbutton MISSING\n",
         "fail: line 3: button MISSING: not offered within 5 seconds"},
        {"start-scene SCENE_TITLE\nwait 0.1\nkey RETURN\nwait 0.1\nexpect-scene SCENE_TITLE\nstate\n",
         "fail: line 5: expect-scene SCENE_TITLE: the program has ended"},
        // What changes or plays a game wants the play scene.
        {"set-level 3\n", "fail: line 1: set-level 3: the current scene is SCENE_LOAD"},
        {"unsolvable-board\n", "fail: line 1: unsolvable-board: the current scene is SCENE_LOAD"},
        {"autoplay-game\n",
         "fail: line 1: autoplay-game: left the play scene: the current scene is SCENE_LOAD"},
    };
    for (const Case& c : cases)
    {
        const Result result = RunScript(c.script);
        EXPECT_EQ(result.exitCode, 1) << c.script;
        const std::string expectedEnd = std::string(c.lastLine) + "\n";
        // Without this check a shorter output would make the subtraction below wrap around, and
        // substr would throw.
        ASSERT_GE(result.output.size(), expectedEnd.size()) << c.script;
        EXPECT_EQ(result.output.substr(result.output.size() - expectedEnd.size()), expectedEnd) << c.script;
    }
}

TEST_F(ScriptRunnerTest, KeysTypeAsOnAUsKeyboardAndTypeTypesText)
{
    const Result result = RunScript("start-scene SCENE_TITLE\n"
                                    "wait 0.1\n"
                                    "key A\n"
                                    "keydown SHIFT\nkey A\nkey 1\nkeyup SHIFT\n"
                                    "keydown CONTROL\nkey A\nkeyup CONTROL\n"
                                    "key NUMPAD5\nkey BACKSPACE\n"
                                    "type \xE0\xB8\x81#\n"
                                    "state\n");
    // In order: "a", then "A" and "!" with Shift held, 1 for Control with A, "5" from the number
    // pad and 10001 for BACKSPACE. The three bytes given to type arrive as the single code 161,
    // followed by "#". Pressing Shift or Control alone adds no code.
    EXPECT_NE(result.output.find("\"typed\":\"97,65,33,1,53,10001,161,35\""), std::string::npos)
        << result.output;
}

TEST_F(ScriptRunnerTest, ButtonsAreClickedAtTheirCentreAndClicksWhereTheyAreGiven)
{
    // No wait is needed before the first button, because the button command itself waits for the
    // target to be offered.
    const Result result = RunScript("start-scene SCENE_TITLE\n"
                                    "button 0x20001\nbutton BACKTOGAME\nclick 5 6\nrclick 7 8\n"
                                    "down 50 60\nup 51 61\nwait 0.02\n"
                                    "state\n");
    // The centre is halved in whole numbers: (100 + 139) / 2 = 119 and (100 + 119) / 2 = 109. A
    // press and release at different points is noted where the button came up.
    EXPECT_NE(result.output.find("\"clicks\":\"119,109;324,214;5,6;7,8r;51,61\""), std::string::npos)
        << result.output;
    EXPECT_EQ(result.exitCode, 0);
}

TEST_F(ScriptRunnerTest, InDoubleSizeScriptPositionsAreStillGamePositions)
{
    // The file must be there before the game starts, as its presence turns on the double size.
    folder.WriteFile("Double.dsw", "");
    const Result result = RunScript("start-scene SCENE_TITLE\nclick 639 479\nclick 5 6\nstate\n");
    // 639,479 is the last point of a 640 by 480 picture; it has to reach the scene unscaled,
    // however large the window is.
    EXPECT_NE(result.output.find("\"clicks\":\"639,479;5,6\""), std::string::npos) << result.output;
}

TEST_F(ScriptRunnerTest, MessageBoxesArePrintedAndAGameThatEndsItselfEnds)
{
    const Result result = RunScript("start-scene SCENE_TITLE\nkey M\nkey RETURN\nwait 1\nstate\nkey A\n");
    // The box prints its text but not its title. After Return has ended the game, wait and key do
    // nothing and state prints a null scene, so the exit code stays 0.
    EXPECT_EQ(result.output, "scene SCENE_LOAD 0.00\nscene SCENE_TITLE 0.02\nmessagebox Hello there\n"
                             "state {\"scene\":null}\nended\n");
    EXPECT_EQ(result.exitCode, 0);
}

TEST_F(ScriptRunnerTest, QuitClosesTheWindowAndEndsTheScript)
{
    const Result result = RunScript("wait 0.1\nquit\nexpect-scene NOWHERE\n");
    // The expectation after quit names a scene that does not exist. It would fail if it ran, so
    // the script must stop at quit.
    EXPECT_EQ(result.output, "scene SCENE_LOAD 0.00\nended\n");
    EXPECT_EQ(result.exitCode, 0);
}

TEST_F(ScriptRunnerTest, TheSeedIsWhatBothStartUpReseedsTake)
{
    Random::Seed(7);
    // The runner has to seed again, because this draw has already moved the generator on. The
    // numbers match only if nothing draws between the last reseed and the load scene's Enter.
    const int32_t expected = Random::Next();
    const Result result = RunScript("seed 7\nstate\n");
    EXPECT_EQ(result.output, "scene SCENE_LOAD 0.00\nstate {\"scene\":\"SCENE_LOAD\",\"random\":" +
                                 std::to_string(expected) + "}\nstopped\n");
}

TEST_F(ScriptRunnerTest, ShotWritesTheBackBufferAsAnRgbPng)
{
    const std::string path = folder / "shot.png";
    // The wait lets frames be drawn first, so that the picture holds the load scene's colour.
    const Result result = RunScript("wait 0.1\nshot " + path + "\n");
    EXPECT_EQ(result.exitCode, 0);

    png_image image;
    // The simplified libpng interface wants the structure zeroed and its version set before the
    // first call.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    ASSERT_NE(png_image_begin_read_from_file(&image, path.c_str()), 0);
    EXPECT_EQ(image.width, 640u);
    EXPECT_EQ(image.height, 480u);
    EXPECT_EQ(image.format, static_cast<png_uint_32>(PNG_FORMAT_RGB));
    std::vector<png_byte> pixels(PNG_IMAGE_SIZE(image));
    // The row stride of 0 means rows packed without gaps, in line with the size of the buffer.
    ASSERT_NE(png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr), 0);
    // Three bytes a pixel make 640 * 480 * 3 = 921600, so the bottom right pixel starts at 921597.
    // Checking that one shows that the picture was filled to its end.
    const size_t last = pixels.size() - 3;
    EXPECT_EQ(Color(pixels[last], pixels[last + 1], pixels[last + 2]), LOAD_COLOR);
}

TEST_F(ScriptRunnerTest, CountersTellWhatWasPlayedAndWithMemoryTheRunnersSizes)
{
    const std::string script = "start-scene SCENE_TITLE\nkey M\ncounters\n";
    const std::string counters = "counters games=0 continued=0 levels=0 runs=0 chained=0 lost-by-time=0 "
                                 "lost-no-moves=0 completed=0 messageboxes=1 "
                                 "anomalies=0";
    // Without memory reporting the line ends after the anomalies, so the whole output can be
    // compared exactly.
    EXPECT_EQ(RunScript(script).output,
              "scene SCENE_LOAD 0.00\nscene SCENE_TITLE 0.02\nmessagebox Hello there\n" + counters +
                  "\nstopped\n");

    // A second counters command is added to see that the sizes follow on each report, not just on
    // the first.
    const Result measured = RunScript(script + "counters\n", true);
    std::istringstream lines(measured.output);
    int reports = 0;
    for (std::string line; std::getline(lines, line);)
    {
        if (line.compare(0, 9, "counters ") != 0)
            continue;
        ++reports;
        long long peak = -1;
        long long resident = -1;
        // Must hold before the next check, which starts reading right behind this known part of
        // the line.
        ASSERT_EQ(line.compare(0, counters.size(), counters), 0) << line;
        ASSERT_EQ(
            std::sscanf(line.c_str() + counters.size(), " peak-kb=%lld resident-kb=%lld", &peak, &resident),
            2)
            << line;
        EXPECT_GT(resident, 0) << line;
        EXPECT_GE(peak, resident) << line;
    }
    // Guards the loop: had no line begun with "counters ", none of the checks inside would have
    // run.
    EXPECT_EQ(reports, 2) << measured.output;
}
