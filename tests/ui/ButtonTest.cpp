/*
 * Drives buttons with pointer input and checks the events they report and the pixels they paint.
 * Move, Down and Up queue input that the next Frame delivers to the controls of a RecordingForm,
 * whose heard list then gives the id, code and position of what was reported. A press makes a
 * button capture the pointer; the release ends the capture and becomes a click if it falls inside.
 * Controls added later lie on top, so the one standing for the background is added first.
 */
#include "UiFixture.h"

#include "assets/SpriteAnim.h"
#include "ui/Button.h"
#include "ui/SlideBar.h"
#include "ui/SpriteButton.h"

#include <algorithm>

namespace
{
using ButtonEvents = UiTest;

// The plain pointer is taken before the move, which leaves control empty. The form owns the
// control from then on, so the result is good only as long as the form keeps it.
template <typename T> T* Add(Form& form, int32_t id, Vector2 at, Vector2 size)
{
    auto control = std::make_unique<T>();
    T* raw = control.get();
    control->SetId(id);
    control->SetPosition(at);
    control->SetSize(size);
    form.AddChild(std::move(control));
    return raw;
}

// Counts over everything heard since the list was last cleared, so a repeated click shows up as 2.
int Clicks(const RecordingForm& root, int32_t id)
{
    const std::vector<int> codes = root.CodesOf(id);
    return static_cast<int>(std::count(codes.begin(), codes.end(), EVENT_CLICK));
}
} // namespace

TEST_F(ButtonEvents, APressAndAReleaseInsideClickOnceAtTheRelease)
{
    RecordingForm root;
    Add<Button>(root, 1, Vector2(10, 10), Vector2(50, 20));
    Move(20, 15);
    Down(20, 15);
    Frame(root);
    // The press reports what the base reports, but no click yet.
    EXPECT_EQ(root.CodesOf(1), (std::vector<int>{EVENT_ENTER, EVENT_MOVE, EVENT_DOWN}));
    Up(30, 16);
    Frame(root);
    // The click is the last event reported and carries the place of the release, (30, 16), not
    // that of the press.
    EXPECT_EQ(root.Of(1).back(), (HeardEvent{1, EVENT_CLICK, 30, 16}));
    EXPECT_EQ(Clicks(root, 1), 1);
}

// A tap: press and release in the same frame, and no move before them, as a touchpad or a pointer that has
// rested since the screen opened gives them.
TEST_F(ButtonEvents, ATapWithoutAMoveClicksOnceWhereItLands)
{
    RecordingForm root;
    Add<Button>(root, 1, Vector2(10, 10), Vector2(50, 20));
    Add<Button>(root, 2, Vector2(100, 10), Vector2(50, 20));
    Down(120, 15);
    Up(120, 15);
    Frame(root);
    EXPECT_EQ(Clicks(root, 2), 1);
    EXPECT_EQ(root.Of(2).back(), (HeardEvent{2, EVENT_CLICK, 120, 15}));
    EXPECT_EQ(Clicks(root, 1), 0);
    Down(20, 15);
    Up(20, 15);
    Frame(root);
    EXPECT_EQ(Clicks(root, 1), 1);
    // The list was not cleared between the taps, so a count still at 1 shows that the second tap
    // added nothing here.
    EXPECT_EQ(Clicks(root, 2), 1);
}

TEST_F(ButtonEvents, DraggingOutAndReleasingCancelsAndLeavesTheReleaseToTheControlsBelow)
{
    RecordingForm root;
    Add<Control>(root, 2, Vector2(0, 0), Vector2(300, 300));
    Button* button = Add<Button>(root, 1, Vector2(10, 10), Vector2(50, 20));
    Move(20, 15);
    Down(20, 15);
    Frame(root);
    EXPECT_EQ(button->IsShownPressed(), 1);
    // While captured the button keeps the moves to itself, also outside.
    root.heard.clear();
    Move(200, 200);
    Frame(root);
    EXPECT_EQ(button->IsShownPressed(), 0);
    EXPECT_TRUE(root.Of(2).empty());
    Up(200, 200);
    Frame(root);
    EXPECT_EQ(Clicks(root, 1), 0);
    EXPECT_EQ(button->IsCaptured(), 0);
    // The captured button used up the move in the frame before, so there is no EVENT_MOVE here.
    // The release outside ends the capture and goes on to the control below, which reports the
    // pointer's arrival before the release itself.
    EXPECT_EQ(root.CodesOf(2), (std::vector<int>{EVENT_ENTER, EVENT_UP}));
}

TEST_F(ButtonEvents, ComingBackInWhileHeldShowsThePressAgainAndClicks)
{
    RecordingForm root;
    Button* button = Add<Button>(root, 1, Vector2(10, 10), Vector2(50, 20));
    Move(20, 15);
    Down(20, 15);
    Frame(root);
    Move(100, 100);
    Frame(root);
    EXPECT_EQ(button->IsShownPressed(), 0);
    Move(40, 20);
    Frame(root);
    EXPECT_EQ(button->IsShownPressed(), 1);
    // Leaving only suspended the press: where the button is released decides, and (41, 21) lies
    // inside 10 to 60 by 10 to 30.
    Up(41, 21);
    Frame(root);
    EXPECT_EQ(Clicks(root, 1), 1);
    EXPECT_EQ(root.Of(1).back(), (HeardEvent{1, EVENT_CLICK, 41, 21}));
    EXPECT_EQ(button->IsShownPressed(), 0);
}

TEST_F(ButtonEvents, AButtonDisabledWhileHeldLetsGoAndLooksNormal)
{
    const auto normal = BlockSprite(50, 20, Color(0, 255, 0));
    const auto pressed = BlockSprite(50, 20, Color(255, 0, 0));
    RecordingForm root;
    SpriteButton* button = Add<SpriteButton>(root, 1, Vector2(0, 0), Vector2(50, 20));
    button->SetNormalFrame(normal.get());
    button->SetPressedFrame(pressed.get());
    Move(10, 10);
    Down(10, 10);
    Frame(root);
    root.Render(display);
    EXPECT_EQ(At(10, 10), Rgb(Color(255, 0, 0)));
    button->SetEnabled(0);
    Frame(root);
    EXPECT_EQ(button->IsCaptured(), 0);
    root.Render(display);
    EXPECT_EQ(At(10, 10), Rgb(Color(0, 255, 0)));
    // Enabled again before the release, so that the missing click shows the press was forgotten
    // and not merely blocked by the disabled state.
    button->SetEnabled(1);
    Up(10, 10);
    Frame(root);
    EXPECT_EQ(Clicks(root, 1), 0);
}

TEST_F(ButtonEvents, AClickOnATransparentPixelReachesWhatLiesBelow)
{
    // 4 x 2: the left half is the black key.
    std::vector<std::unique_ptr<SpriteItem>> items;
    items.push_back(Pixels(4, 2, {0, 0, 0xFFFFFF, 0xFFFFFF, 0, 0, 0xFFFFFF, 0xFFFFFF}));
    const auto picture = SpriteOf(std::move(items));
    RecordingForm root;
    Add<Button>(root, 2, Vector2(0, 0), Vector2(300, 300));
    SpriteButton* button = Add<SpriteButton>(root, 1, Vector2(100, 100), Vector2(1, 1));
    button->SetNormalFrame(picture.get());
    button->FitToImage();
    EXPECT_EQ(button->GetSize(), Vector2(4, 2));
    struct Case
    {
        Point at;
        int32_t clicked;
    };
    // The picture covers x 100 to 103 and y 100 to 101. Column 101 - 100 = 1 is transparent and
    // lets the click through to control 2, columns 2 and 3 are white and take it, and x 104 is
    // past the last column.
    const Case cases[] = {
        {Point(101, 100), 2}, {Point(102, 100), 1}, {Point(103, 101), 1}, {Point(104, 101), 2}};
    for (const Case& c : cases)
    {
        root.heard.clear();
        Move(c.at.x, c.at.y);
        Down(c.at.x, c.at.y);
        Frame(root);
        Up(c.at.x, c.at.y);
        Frame(root);
        EXPECT_EQ(Clicks(root, c.clicked), 1) << c.at.x << "," << c.at.y;
        // The ids are 1 and 2, so 3 minus the clicked one names the other.
        EXPECT_EQ(Clicks(root, 3 - c.clicked), 0) << c.at.x << "," << c.at.y;
    }
}

TEST_F(ButtonEvents, ASpriteButtonTakesItsPlaceFromALayoutAnim)
{
    std::vector<std::unique_ptr<SpriteItem>> items;
    items.push_back(Block(6, 3, Color(255, 255, 255), Vector2(40, 25)));
    const auto layout = SpriteOf(std::move(items));
    SpriteButton button;
    button.SetPositionFrom(layout->GetItem(0)->GetAnim(0));
    EXPECT_EQ(button.GetPosition(), Vector2(40, 25));
    button.SetPositionFrom(nullptr);
    EXPECT_EQ(button.GetPosition(), Vector2(40, 25));
}

TEST_F(ButtonEvents, ASlideBarReportsAPressTwice)
{
    RecordingForm root;
    Add<Control>(root, 2, Vector2(0, 0), Vector2(300, 300));
    Add<SlideBar>(root, 1, Vector2(10, 10), Vector2(20, 100));
    Down(15, 50);
    Frame(root);
    // One press arrives as two EVENT_DOWN, so a listener that acts on that code acts twice. The
    // press is still taken: the control below hears nothing.
    EXPECT_EQ(root.CodesOf(1), (std::vector<int>{EVENT_ENTER, EVENT_DOWN, EVENT_DOWN}));
    EXPECT_TRUE(root.Of(2).empty());
}

namespace
{
using ButtonPaint = UiTest;
} // namespace

// The caption "ab" (16 x 10) centred in a 36 x 20 button stands at (10, 5).
TEST_F(ButtonPaint, TheCaptionShowsTheButtonsState)
{
    struct Case
    {
        const char* state;
        Color topLeft;
        Color shadow; // at the caption's far corner plus one
    };
    const Case cases[] = {
        {"normal", FONT_COLORS[0], Color(0, 0, 0)},
        {"hovered", FONT_COLORS[3], Color(0, 0, 0)},
        {"disabled", FONT_COLORS[2], FONT_COLORS[1]},
        {"pressed", Color(0, 0, 0), FONT_COLORS[3]}, // moved by the pressed offset
    };
    for (const Case& c : cases)
    {
        // The back buffer outlives each case, and pixels of the previous caption would be read as
        // this one's.
        display.GetBackBuffer().GetGC()->Clear(Color(0, 0, 0));
        RecordingForm root;
        Button* button = Add<Button>(root, 1, Vector2(0, 0), Vector2(36, 20));
        button->SetName("ab");
        const std::string state = c.state;
        if (state == "hovered" || state == "pressed")
        {
            Move(1, 1);
            if (state == "pressed")
                Down(1, 1);
            Frame(root);
        }
        if (state == "disabled")
            button->SetEnabled(0);
        root.Render(display);
        EXPECT_EQ(At(10, 5), Rgb(c.topLeft)) << c.state;
        // The caption ends at (25, 14), so (26, 15) is painted only by something shifted right and
        // down: the second copy under a disabled caption, or the pressed caption itself, which has
        // then left (10, 5) black.
        EXPECT_EQ(At(26, 15), Rgb(c.shadow)) << c.state;
    }
}
