#include "UiFixture.h"

#include "app/KeyCode.h"
#include "platform/HeadlessPlatform.h"
#include "ui/Button.h"
#include "ui/SpriteEditBox.h"

#include <algorithm>

namespace
{
// An edit box whose caret clock the tests can read.
class ProbeEditBox : public SpriteEditBox
{
public:
    float Blink() const { return blink; }
};

constexpr int32_t CTRL_A = 1;
constexpr int32_t CTRL_C = 3;
constexpr int32_t CTRL_V = 22;
constexpr int32_t CTRL_X = 24;

// A box at (100, 50) with a text area of the given width and 20 high at its top-left, focused by a press.
class EditBoxTest : public UiTest
{
protected:
    ProbeEditBox* MakeBox(int areaWidth, const char* text = "")
    {
        auto box = std::make_unique<ProbeEditBox>();
        ProbeEditBox* raw = box.get();
        box->SetId(1);
        box->SetPosition(Vector2(100, 50));
        box->SetSize(Vector2(static_cast<float>(areaWidth), 20));
        box->SetTextArea(Rect(0, 0, areaWidth, 20));
        box->SetName(text);
        root.AddChild(std::move(box));
        Down(100, 50);
        Frame(root);
        Up(100, 50);
        Frame(root);
        return raw;
    }

    // Each code in its own frame, with Ctrl and Shift held as given.
    void Keys(std::initializer_list<int32_t> codes, int ctrl = 0, int shift = 0)
    {
        Hold(KeyCode::Control, ctrl);
        Hold(KeyCode::Shift, shift);
        for (const int32_t code : codes)
        {
            Type(code);
            Frame(root);
        }
        Hold(KeyCode::Control, 0);
        Hold(KeyCode::Shift, 0);
    }

    void Text(const char* text)
    {
        for (const char* c = text; *c; ++c)
            Keys({static_cast<unsigned char>(*c)});
    }

    HeadlessPlatform platform;
    RecordingForm root;
};
} // namespace

// Blocks are 8 wide: twelve make 96, a thirteenth would make 104.
TEST_F(EditBoxTest, CharactersAreTakenOnlyWhileTheTextStaysNarrowerThanTheArea)
{
    struct Case
    {
        int areaWidth;
        int32_t accepted;
    };
    const Case cases[] = {{100, 12}, {104, 12}, {105, 13}};
    for (const Case& c : cases)
    {
        ProbeEditBox* box = MakeBox(c.areaWidth);
        Text("abcdefghijklmnopq");
        EXPECT_EQ(box->GetName().Length(), c.accepted) << c.areaWidth;
        EXPECT_EQ(box->GetCaret(), c.accepted) << c.areaWidth;
        box->SetVisible(0);
    }
}

TEST_F(EditBoxTest, TheLongestTextStopsFurtherCharacters)
{
    ProbeEditBox* box = MakeBox(200);
    box->SetMaxLength(3);
    Text("abcde");
    EXPECT_EQ(box->GetName(), String("abc"));
    // Pasting may not pass the limit either, however narrow the text.
    Keys({KeyCode::TypedBackspace});
    platform.SetClipboardText("xy");
    Keys({CTRL_V}, 1);
    EXPECT_EQ(box->GetName(), String("ab"));
    platform.SetClipboardText("x");
    Keys({CTRL_V}, 1);
    EXPECT_EQ(box->GetName(), String("abx"));
}

TEST_F(EditBoxTest, CtrlAThenTypingReplacesEverything)
{
    ProbeEditBox* box = MakeBox(200, "hello");
    Keys({CTRL_A}, 1);
    EXPECT_EQ(box->GetAnchor(), 0);
    EXPECT_EQ(box->GetCaret(), 5);
    Text("x");
    EXPECT_EQ(box->GetName(), String("x"));
    EXPECT_EQ(box->GetCaret(), 1);
    EXPECT_EQ(box->GetAnchor(), 1);
}

TEST_F(EditBoxTest, ShiftRightSelectsAndLeftCollapsesToTheSelectionsStart)
{
    ProbeEditBox* box = MakeBox(200, "abcd");
    Keys({KeyCode::TypedEnd, KeyCode::TypedLeft, KeyCode::TypedLeft});
    EXPECT_EQ(box->GetCaret(), 2);
    Keys({KeyCode::TypedRight, KeyCode::TypedRight, KeyCode::TypedRight}, 0, 1);
    EXPECT_EQ(box->GetAnchor(), 2);
    EXPECT_EQ(box->GetCaret(), 4);
    Keys({KeyCode::TypedLeft});
    EXPECT_EQ(box->GetAnchor(), 2);
    EXPECT_EQ(box->GetCaret(), 2);
    // Typing over a selection replaces it.
    Keys({KeyCode::TypedHome}, 0, 1);
    Text("z");
    EXPECT_EQ(box->GetName(), String("zcd"));
}

// Shift moves the caret and leaves the anchor where the selection began.
TEST_F(EditBoxTest, ShiftedMovesMoveTheCaretAndKeepTheAnchor)
{
    ProbeEditBox* box = MakeBox(200, "abcd");
    struct Case
    {
        int32_t from;
        int32_t key;
        int32_t caret;
    } const cases[] = {
        {2, KeyCode::TypedLeft, 1}, {2, KeyCode::TypedRight, 3}, {2, KeyCode::TypedHome, 0},
        {2, KeyCode::TypedEnd, 4},  {0, KeyCode::TypedLeft, 0},  {4, KeyCode::TypedRight, 4},
    };
    for (const Case& c : cases)
    {
        Keys({KeyCode::TypedHome});
        for (int32_t i = 0; i < c.from; ++i)
            Keys({KeyCode::TypedRight});
        Keys({c.key}, 0, 1);
        EXPECT_EQ(box->GetAnchor(), c.from) << c.from << " " << c.key;
        EXPECT_EQ(box->GetCaret(), c.caret) << c.from << " " << c.key;
    }
}

TEST_F(EditBoxTest, EditingKeysOnEmptySidesOnlyRestartTheBlink)
{
    ProbeEditBox* box = MakeBox(200, "ab");
    struct Case
    {
        int32_t before; // a key that puts the caret at an end
        int32_t key;
    };
    const Case cases[] = {{KeyCode::TypedHome, KeyCode::TypedBackspace},
                          {KeyCode::TypedEnd, KeyCode::TypedDelete}};
    for (const Case& c : cases)
    {
        Keys({c.before});
        for (int i = 0; i < 20; ++i)
            Frame(root);
        EXPECT_GT(box->Blink(), 1.2f);
        Keys({c.key});
        EXPECT_EQ(box->GetName(), String("ab"));
        EXPECT_LT(box->Blink(), 1.1f);
    }
    Keys({KeyCode::TypedBackspace});
    EXPECT_EQ(box->GetName(), String("a"));
    Keys({KeyCode::TypedHome, KeyCode::TypedDelete});
    EXPECT_EQ(box->GetName(), String(""));
}

TEST_F(EditBoxTest, CopyAndCutOfNothingLeaveTheClipboard)
{
    ProbeEditBox* box = MakeBox(200, "abc");
    platform.SetClipboardText("keep");
    Keys({CTRL_C}, 1);
    Keys({CTRL_X}, 1);
    Keys({KeyCode::TypedDelete}, 0, 1);
    std::string clip;
    platform.GetClipboardText(clip);
    EXPECT_EQ(clip, "keep");
    EXPECT_EQ(box->GetName(), String("abc"));
}

TEST_F(EditBoxTest, CutTakesTheSelectionToTheClipboard)
{
    ProbeEditBox* box = MakeBox(200, "abcd");
    Keys({KeyCode::TypedHome, KeyCode::TypedRight});
    Keys({KeyCode::TypedRight, KeyCode::TypedRight}, 0, 1);
    Keys({CTRL_X}, 1);
    std::string clip;
    platform.GetClipboardText(clip);
    EXPECT_EQ(clip, "bc");
    EXPECT_EQ(box->GetName(), String("ad"));
    EXPECT_EQ(box->GetCaret(), 1);
    Keys({CTRL_V}, 1);
    EXPECT_EQ(box->GetName(), String("abcd"));
    EXPECT_EQ(box->GetCaret(), 3);
}

TEST_F(EditBoxTest, PastedLinesGoInUnchangedWhenTheyFit)
{
    ProbeEditBox* box = MakeBox(200, "ab");
    Keys({KeyCode::TypedHome, KeyCode::TypedRight});
    platform.SetClipboardText("x\ny\r\nz");
    Keys({CTRL_V}, 1);
    EXPECT_EQ(box->GetName(), String("ax\ny\r\nzb"));
    EXPECT_EQ(box->GetCaret(), 7);
    // Too long for what is left of the area: refused as a whole.
    platform.SetClipboardText("0123456789012345678901234");
    Keys({CTRL_V}, 1);
    EXPECT_EQ(box->GetName(), String("ax\ny\r\nzb"));
}

TEST_F(EditBoxTest, APressPlacesTheCaretByTheMiddlesOfTheCharactersAndADragSelects)
{
    // "abcd" (32 wide) stands centred in the 100-wide area: from x 34 to 66 in the box, 134 to 166 on screen.
    ProbeEditBox* box = MakeBox(100, "abcd");
    struct Case
    {
        int x;
        int32_t caret;
    };
    const Case cases[] = {{137, 0}, {138, 1}, {141, 1}, {150, 2}, {165, 4}, {120, 0}, {199, 4}};
    for (const Case& c : cases)
    {
        Down(c.x, 60);
        Frame(root);
        Up(c.x, 60);
        Frame(root);
        EXPECT_EQ(box->GetCaret(), c.caret) << c.x;
        EXPECT_EQ(box->GetAnchor(), c.caret) << c.x;
    }
    Down(140, 60);
    Frame(root);
    Move(158, 55);
    Frame(root);
    Up(158, 55);
    Frame(root);
    Move(100, 55);
    Frame(root);
    EXPECT_EQ(box->GetAnchor(), 1);
    EXPECT_EQ(box->GetCaret(), 3);
}

TEST_F(EditBoxTest, APressOutsideTakesTheFocusAndTypingThenStaysQueued)
{
    ProbeEditBox* box = MakeBox(200, "ab");
    EXPECT_EQ(box->IsFocused(), 1);
    Down(10, 10);
    Frame(root);
    EXPECT_EQ(box->IsFocused(), 0);
    Type('x');
    int handled = 0;
    root.Update(0.0f, input, handled, Vector2(0.0f, 0.0f));
    EXPECT_EQ(input.typed.Count(), 1);
    EXPECT_EQ(box->GetName(), String("ab"));
}

TEST_F(EditBoxTest, ANewTextKeepsTheCaretInside)
{
    ProbeEditBox* box = MakeBox(200, "abcdef");
    Keys({KeyCode::TypedEnd});
    box->SetName("ab");
    EXPECT_EQ(box->GetCaret(), 2);
    EXPECT_EQ(box->GetAnchor(), 2);
    Text("c");
    EXPECT_EQ(box->GetName(), String("abc"));
}

// "abcd" in a 100 x 20 area at (100, 50): the text spans x 134 .. 165, y 55 .. 64.
TEST_F(EditBoxTest, TheSelectionIsPaintedInTheSelectedFontOnBlackAndStaysWithoutFocus)
{
    const auto fill = BlockSprite(100, 20, Color(0, 128, 0));
    ProbeEditBox* box = MakeBox(100, "abcd");
    box->SetNormalFrame(fill.get());
    Keys({KeyCode::TypedHome, KeyCode::TypedRight});
    Keys({KeyCode::TypedRight}, 0, 1);
    Down(10, 10);
    Frame(root);
    root.Render(display);
    EXPECT_EQ(At(134, 55), Rgb(FONT_COLORS[0]));
    EXPECT_EQ(At(142, 55), Rgb(FONT_COLORS[1]));
    EXPECT_EQ(At(149, 64), Rgb(FONT_COLORS[1]));
    // The black behind the selection is one pixel taller than a line.
    EXPECT_EQ(At(142, 65), Rgb(Color(0, 0, 0)));
    EXPECT_EQ(At(142, 66), Rgb(Color(0, 128, 0)));
    EXPECT_EQ(At(150, 55), Rgb(FONT_COLORS[0]));
}

TEST_F(EditBoxTest, TheCaretBlinksOnceASecondAndShowsAfterEveryKey)
{
    // An empty box: the caret bar (2 wide) stands centred at x 150.
    const auto fill = BlockSprite(100, 20, Color(0, 128, 0));
    ProbeEditBox* box = MakeBox(100);
    box->SetNormalFrame(fill.get());
    const Color background(0, 128, 0);
    struct Step
    {
        float dt;
        bool shown;
    };
    const Step steps[] = {{0.2f, true}, {0.2f, true}, {0.2f, false}, {0.3f, false}, {0.2f, true}};
    for (const Step& s : steps)
    {
        Frame(root, s.dt);
        root.Render(display);
        EXPECT_EQ(At(149, 60), s.shown ? Rgb(FONT_COLORS[0]) : Rgb(background)) << box->Blink();
    }
    Frame(root, 0.6f);
    Keys({KeyCode::TypedHome});
    root.Render(display);
    EXPECT_EQ(At(149, 60), Rgb(FONT_COLORS[0]));
}

// A touchpad tap brings press and release in one frame: the box takes the focus, types, and lets the next
// tap reach the button beside it (it used to wait for a release it had already been given).
TEST_F(EditBoxTest, ATapFocusesAndTheNextTapReachesAButtonBeside)
{
    // The button comes first, as the name entry's YES does, so the box sees every press before it.
    auto button = std::make_unique<Button>();
    button->SetId(2);
    button->SetPosition(Vector2(100, 100));
    button->SetSize(Vector2(60, 20));
    root.AddChild(std::move(button));
    ProbeEditBox* box = MakeBox(100, "");
    Down(10, 10);
    Frame(root);
    ASSERT_EQ(box->IsFocused(), 0);
    root.heard.clear();

    Down(120, 60);
    Up(120, 60);
    Frame(root);
    EXPECT_EQ(box->IsFocused(), 1);
    Text("Ann");
    EXPECT_EQ(box->GetName(), String("Ann"));
    Down(130, 110);
    Up(130, 110);
    Frame(root);
    const std::vector<int> codes = root.CodesOf(2);
    EXPECT_EQ(std::count(codes.begin(), codes.end(), EVENT_CLICK), 1);
    EXPECT_EQ(box->IsFocused(), 0);
}
