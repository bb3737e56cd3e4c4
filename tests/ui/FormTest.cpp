/*
 * Builds small trees of controls and checks which of them hears an input event and which pixels a
 * draw leaves behind. In the event tests, Move, Down and Up queue input, the next Frame hands it
 * out, and a RecordingForm keeps what was reported. Children added later are offered an event
 * first, and one that takes it keeps it from those below. The drawing tests paint into the back
 * buffer and read single pixels, so anything left there by an earlier draw would count as well.
 */
#include "UiFixture.h"

#include "ui/Button.h"
#include "ui/Dialog.h"
#include "ui/SpriteDialog.h"

#include <algorithm>

namespace
{
using FormEvents = UiTest;

// The form may itself be a dialog, in which case the position is relative to that dialog and not
// to the screen. Ownership goes to the form; the returned pointer is only for looking.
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
} // namespace

TEST_F(FormEvents, ADisabledButtonSwallowsTheClickOnIt)
{
    RecordingForm root;
    Button* below = Add<Button>(root, 1, Vector2(0, 0), Vector2(100, 100));
    Button* disabled = Add<Button>(root, 2, Vector2(20, 20), Vector2(50, 50));
    disabled->SetEnabled(0);
    Move(30, 30);
    Down(30, 30);
    Frame(root);
    Up(30, 30);
    Frame(root);
    // The disabled button reports nothing itself, yet the press at (30, 30) does not get through
    // to the one below.
    EXPECT_TRUE(root.Of(1).empty());
    EXPECT_TRUE(root.Of(2).empty());
    EXPECT_EQ(below->IsCaptured(), 0);
    // Beside the disabled one the button below is reached.
    Move(90, 90);
    Down(90, 90);
    Frame(root);
    Up(90, 90);
    Frame(root);
    // The list starts with EVENT_ENTER, so the pointer over the disabled button had not counted as
    // being over this one.
    EXPECT_EQ(root.CodesOf(1),
              (std::vector<int>{EVENT_ENTER, EVENT_MOVE, EVENT_DOWN, EVENT_UP, EVENT_CLICK}));
}

TEST_F(FormEvents, TheLaterOfTwoOverlappingChildrenTakesTheInputFirst)
{
    RecordingForm root;
    Control* first = Add<Control>(root, 1, Vector2(0, 0), Vector2(100, 100));
    Add<Button>(root, 2, Vector2(50, 50), Vector2(100, 100));
    // A move is not taken by the button: both hear it.
    Move(60, 60);
    Frame(root, 0.25f);
    EXPECT_EQ(root.CodesOf(1), (std::vector<int>{EVENT_ENTER, EVENT_MOVE}));
    EXPECT_EQ(root.CodesOf(2), (std::vector<int>{EVENT_ENTER, EVENT_MOVE}));
    // The press is: the first one's time goes on, but it hears nothing.
    root.heard.clear();
    Down(60, 60);
    Frame(root, 0.25f);
    EXPECT_TRUE(root.Of(1).empty());
    EXPECT_EQ(root.CodesOf(2), (std::vector<int>{EVENT_DOWN}));
    // Both frames count, 0.25 + 0.25. If a taken press cut the update of the remaining children
    // short, this would stay at 0.25.
    EXPECT_FLOAT_EQ(first->GetTime(), 0.5f);
}

TEST_F(FormEvents, ControlsInsideADialogAreHitAndReportInScreenCoordinates)
{
    struct Case
    {
        Vector2 size;
        Point pointer;
        bool inside;
    };
    // The control's corner is at 100 + 10 = 110 and 100 + 20 = 120 on screen. The far edge counts
    // as inside: with width 5 it lies at x 115 and is hit, with width 4 it lies at 114 and x 115
    // misses.
    const Case cases[] = {
        {Vector2(5, 5), Point(115, 125), true},  // the far corner belongs to it
        {Vector2(4, 5), Point(115, 125), false}, // one narrower
        {Vector2(5, 5), Point(110, 120), true},  // its own corner
        {Vector2(5, 5), Point(109, 120), false},
    };
    for (const Case& c : cases)
    {
        RecordingForm root;
        Dialog* dialog = Add<Dialog>(root, 7, Vector2(100, 100), Vector2(200, 200));
        Add<Control>(*dialog, 1, Vector2(10, 20), c.size);
        Move(c.pointer.x, c.pointer.y);
        Frame(root);
        const std::vector<HeardEvent> expected =
            c.inside ? std::vector<HeardEvent>{{1, EVENT_ENTER, c.pointer.x, c.pointer.y},
                                               {1, EVENT_MOVE, c.pointer.x, c.pointer.y}}
                     : std::vector<HeardEvent>{};
        EXPECT_EQ(root.Of(1), expected) << c.pointer.x << "," << c.pointer.y;
    }
}

TEST_F(FormEvents, TheMouseLeavingAControlIsReportedOnce)
{
    RecordingForm root;
    Add<Control>(root, 1, Vector2(0, 0), Vector2(10, 10));
    Move(5, 5);
    Frame(root);
    Move(50, 50);
    Frame(root);
    Move(60, 60);
    Frame(root);
    // EVENT_LEAVE carries the pointer's new place, (50, 50), which is already outside the control.
    // The further move to (60, 60) adds nothing.
    EXPECT_EQ(root.Of(1), (std::vector<HeardEvent>{
                              {1, EVENT_ENTER, 5, 5}, {1, EVENT_MOVE, 5, 5}, {1, EVENT_LEAVE, 50, 50}}));
}

TEST_F(FormEvents, AControlWithAListenerOfItsOwnReportsThere)
{
    RecordingForm root;
    RecordingForm other;
    Control* control = Add<Control>(root, 1, Vector2(0, 0), Vector2(10, 10));
    control->SetListener(&other);
    Move(5, 5);
    Frame(root);
    EXPECT_TRUE(root.Of(1).empty());
    EXPECT_EQ(other.CodesOf(1), (std::vector<int>{EVENT_ENTER, EVENT_MOVE}));
}

TEST_F(FormEvents, AddingTheSameControlTwiceKeepsOneEntry)
{
    Form root;
    auto control = std::make_unique<Control>();
    Control* raw = control.get();
    EXPECT_EQ(root.AddChild(std::move(control)), 1);
    // This second unique_ptr claims a control that root already owns. The refusal must not delete
    // it, or the checks below would read a dead object and root would delete it again.
    EXPECT_EQ(root.AddChild(std::unique_ptr<Control>(raw)), 0);
    EXPECT_EQ(root.AddChild(nullptr), 0);
    EXPECT_EQ(root.ChildCount(), 1);
    EXPECT_EQ(raw->GetParent(), &root);
}

TEST_F(FormEvents, DisabledAndHiddenParentsDisableAndHideTheirChildren)
{
    Form root;
    Dialog* dialog = Add<Dialog>(root, 7, Vector2(0, 0), Vector2(50, 50));
    Control* child = Add<Control>(*dialog, 1, Vector2(0, 0), Vector2(10, 10));
    dialog->SetEnabled(0);
    // IsEnabled and IsVisible answer for the control together with its parents: nothing was set on
    // the child itself. The two are separate, so a disabled dialog still leaves its child visible.
    EXPECT_EQ(child->IsEnabled(), 0);
    EXPECT_EQ(child->IsVisible(), 1);
    dialog->SetVisible(0);
    EXPECT_EQ(child->IsVisible(), 0);
}

TEST_F(FormEvents, ADialogSwallowsEveryEventOnIt)
{
    RecordingForm root;
    Add<Control>(root, 1, Vector2(0, 0), Vector2(300, 300));
    Dialog* dialog = Add<Dialog>(root, 7, Vector2(100, 100), Vector2(100, 100));
    // With dragging on, this press would start a drag, as in the dragging test below.
    dialog->SetDraggable(0);
    Move(150, 150);
    Down(150, 150);
    Frame(root);
    // Unlike a button, which lets a move pass to the control below, the dialog keeps the move as
    // well as the press.
    EXPECT_TRUE(root.Of(1).empty());
    EXPECT_EQ(root.CodesOf(7), (std::vector<int>{EVENT_ENTER, EVENT_MOVE, EVENT_DOWN}));
    // Beside it the control below is reached.
    Move(50, 50);
    Frame(root);
    EXPECT_EQ(root.CodesOf(1), (std::vector<int>{EVENT_ENTER, EVENT_MOVE}));
}

TEST_F(FormEvents, DraggingADialogMovesItWithItsChildrenUntilTheRelease)
{
    RecordingForm root;
    Dialog* dialog = Add<Dialog>(root, 7, Vector2(100, 100), Vector2(200, 100));
    Control* child = Add<Control>(*dialog, 1, Vector2(10, 10), Vector2(20, 20));
    Move(150, 150);
    Down(150, 150);
    Frame(root);
    EXPECT_EQ(dialog->IsDragging(), 1);
    Move(165, 150);
    Frame(root);
    Move(180, 150);
    Frame(root);
    // The pointer went from x 150 to 180 in two steps of 15, so the dialog stands at 100 + 30 =
    // 130. Measuring each step from the press without allowing for the distance already moved
    // would give 100 + 15 + 30 = 145.
    EXPECT_EQ(dialog->GetPosition(), Vector2(130, 100));
    EXPECT_EQ(child->LocalToScreen(Point(0, 0)), Point(140, 110));
    Up(180, 150);
    Frame(root);
    EXPECT_EQ(dialog->IsDragging(), 0);
    Move(200, 150);
    Frame(root);
    EXPECT_EQ(dialog->GetPosition(), Vector2(130, 100));
    const std::vector<int> codes = root.CodesOf(7);
    EXPECT_EQ(std::count(codes.begin(), codes.end(), EVENT_DRAG_START), 1);
}

TEST_F(FormEvents, APressOnAControlOfTheDialogDoesNotDragIt)
{
    RecordingForm root;
    Dialog* dialog = Add<Dialog>(root, 7, Vector2(100, 100), Vector2(200, 100));
    Add<Button>(*dialog, 1, Vector2(10, 10), Vector2(20, 20));
    Move(115, 115);
    Down(115, 115);
    Frame(root);
    Move(150, 150);
    Frame(root);
    // The button covers 110 to 130 on screen and takes the press at (115, 115), so the dialog
    // never sees one to start a drag from.
    EXPECT_EQ(dialog->IsDragging(), 0);
    EXPECT_EQ(dialog->GetPosition(), Vector2(100, 100));
}

TEST_F(FormEvents, ASpriteDialogIsHitOnlyWhereItsPictureIsOpaque)
{
    RecordingForm root;
    Add<Control>(root, 1, Vector2(0, 0), Vector2(300, 300));
    // A 4 x 2 picture whose left half is the black key.
    const auto frame = SpriteOf(
        [&]
        {
            // Filled step by step because the elements of an initializer list are const and a
            // unique_ptr cannot be moved out of them.
            std::vector<std::unique_ptr<SpriteItem>> items;
            items.push_back(Pixels(4, 2, {0, 0, 0xFFFFFF, 0xFFFFFF, 0, 0, 0xFFFFFF, 0xFFFFFF}));
            return items;
        }());
    auto dialog = std::make_unique<SpriteDialog>();
    SpriteDialog* raw = dialog.get();
    dialog->SetId(7);
    dialog->SetFrame(frame.get());
    // Takes the size from the frame, so the frame has to be set before.
    dialog->FitToFrame();
    dialog->SetPosition(Vector2(100, 100));
    root.AddChild(std::move(dialog));
    EXPECT_EQ(raw->GetSize(), Vector2(4, 2));
    Move(100, 100);
    Down(100, 100);
    Frame(root);
    EXPECT_EQ(root.CodesOf(1), (std::vector<int>{EVENT_ENTER, EVENT_MOVE, EVENT_DOWN}));
    EXPECT_TRUE(root.Of(7).empty());
    // Column 102 - 100 = 2 is opaque. No release came in between, yet the dialog hears the move:
    // the press on the control below did not tie the pointer to it.
    Move(102, 101);
    Frame(root);
    EXPECT_EQ(root.CodesOf(7), (std::vector<int>{EVENT_ENTER, EVENT_MOVE}));
}

namespace
{
using TextAlignment = UiTest;
} // namespace

// "ab" is a 16 x 10 block; the area is 100 x 50.
TEST_F(TextAlignment, StyleBitsPlaceTheTextInTheArea)
{
    struct Case
    {
        int style;
        Point corner;
    };
    // The low two bits place the text across: 2 is right, 100 - 16 = 84, and 3 is centred, 84 / 2
    // = 42. The next two place it down: 8 is the bottom, 50 - 10 = 40, and 12 is the middle, 20.
    // So 10 = 8 + 2 gives the bottom right, and neither 0 nor 1 moves it from the left.
    const Case cases[] = {
        {15, Point(42, 20)}, {3, Point(42, 0)}, {12, Point(0, 20)},  {2, Point(84, 0)},
        {0, Point(0, 0)},    {8, Point(0, 40)}, {10, Point(84, 40)}, {1, Point(0, 0)},
    };
    for (const Case& c : cases)
    {
        display.GetBackBuffer().GetGC()->Clear(Color(0, 0, 0));
        Control control;
        control.SetSize(Vector2(100, 50));
        control.SetName("ab");
        control.SetStyle(c.style);
        control.DrawTextEx(display, -1, nullptr, nullptr, nullptr);
        const uint16_t white = Rgb(FONT_COLORS[0]);
        EXPECT_EQ(At(c.corner.x, c.corner.y), white) << c.style;
        EXPECT_EQ(At(c.corner.x + 15, c.corner.y + 9), white) << c.style;
        // At 0 there is no pixel before the text to look at.
        if (c.corner.x > 0)
        {
            EXPECT_NE(At(c.corner.x - 1, c.corner.y), white) << c.style;
        }
        if (c.corner.y > 0)
        {
            EXPECT_NE(At(c.corner.x, c.corner.y - 1), white) << c.style;
        }
        EXPECT_NE(At(c.corner.x + 16, c.corner.y), white) << c.style;
    }
}

TEST_F(TextAlignment, AFontIndexThatNamesNoFontDrawsInTheNormalFont)
{
    Control control;
    control.SetSize(Vector2(16, 10));
    control.SetName("ab");
    control.DrawTextEx(display, 9, nullptr, nullptr, nullptr);
    EXPECT_EQ(At(0, 0), Rgb(FONT_COLORS[0]));
    // Drawn over the same block without clearing, so the changed colour shows that a valid index
    // does select its font.
    control.DrawTextEx(display, Toolkit::FONT_HOVER, nullptr, nullptr, nullptr);
    EXPECT_EQ(At(0, 0), Rgb(FONT_COLORS[Toolkit::FONT_HOVER]));
}

namespace
{
using NinePartFrame = UiTest;

// Indexed like the items of a frame: 0 to 3 are the corners top left, top right, bottom left and
// bottom right, 4 to 7 the left, top, right and bottom edges, 8 the centre. The colours all differ
// and none is black, so a pixel tells which part drew it, or that none did.
const Color PART_COLORS[9] = {Color(255, 0, 0),   Color(0, 255, 0),   Color(0, 0, 255),
                              Color(255, 255, 0), Color(255, 0, 255), Color(0, 255, 255),
                              Color(128, 0, 0),   Color(0, 128, 0),   Color(0, 0, 128)};
} // namespace

// Corners 4 x 4 placed around their origin so that it is the inner corner; edges 8 long, the centre 8 x 8.
TEST_F(NinePartFrame, CornersEdgesAndCentreFillTheRectangleExactly)
{
    std::vector<std::unique_ptr<SpriteItem>> items;
    items.push_back(Block(4, 4, PART_COLORS[0], Vector2(-4, -4)));
    items.push_back(Block(4, 4, PART_COLORS[1], Vector2(0, -4)));
    items.push_back(Block(4, 4, PART_COLORS[2], Vector2(-4, 0)));
    items.push_back(Block(4, 4, PART_COLORS[3], Vector2(0, 0)));
    items.push_back(Block(4, 8, PART_COLORS[4], Vector2(-4, 0)));
    items.push_back(Block(8, 4, PART_COLORS[5], Vector2(0, -4)));
    items.push_back(Block(4, 8, PART_COLORS[6], Vector2(0, 0)));
    items.push_back(Block(8, 4, PART_COLORS[7], Vector2(0, 0)));
    items.push_back(Block(8, 8, PART_COLORS[8], Vector2(0, 0)));
    const auto frame = SpriteOf(std::move(items));
    Control control;
    // 30 x 22: an inner part of 22 x 14, which the 8-pixel tiles do not divide.
    control.DrawFrame(display, frame.get(), 10, 10, 40, 32, 0.0f, 1);
    struct Case
    {
        Point at;
        int part; // -1: nothing drawn
    };
    // The points are mostly the ends of the parts. The top edge runs from x 14 to 35, which is 22
    // = 8 + 8 + 6 pixels: uncut, the third tile would reach x 37 and cover the corner that starts
    // at 36. The rectangle's right and bottom limits, 40 and 32, are not drawn.
    const Case cases[] = {
        {Point(10, 10), 0}, {Point(13, 13), 0}, {Point(36, 10), 1},  {Point(39, 13), 1},  {Point(10, 28), 2},
        {Point(39, 31), 3}, {Point(10, 14), 4}, {Point(10, 27), 4},  {Point(14, 10), 5},  {Point(35, 13), 5},
        {Point(36, 14), 6}, {Point(36, 27), 6}, {Point(14, 28), 7},  {Point(35, 31), 7},  {Point(14, 14), 8},
        {Point(35, 27), 8}, {Point(9, 10), -1}, {Point(40, 31), -1}, {Point(39, 32), -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(At(c.at.x, c.at.y), c.part < 0 ? Rgb(Color(0, 0, 0)) : Rgb(PART_COLORS[c.part]))
            << c.at.x << "," << c.at.y;
}

// The adjustment puts the top-left corner's first pixel and the bottom-right corner's last pixel on the
// rectangle's corners, whatever their origins.
TEST_F(NinePartFrame, AFrameOfCornersAloneDrawsItsCornersOnTheRectangle)
{
    std::vector<std::unique_ptr<SpriteItem>> items;
    items.push_back(Block(4, 4, PART_COLORS[0], Vector2(-1, -1)));
    items.push_back(Block(4, 4, PART_COLORS[1]));
    items.push_back(Block(4, 4, PART_COLORS[2]));
    items.push_back(Block(4, 4, PART_COLORS[3], Vector2(-2, -2)));
    const auto frame = SpriteOf(std::move(items));
    Control control;
    control.DrawFrame(display, frame.get(), 0, 0, 20, 20, 0.0f, 1);
    struct Case
    {
        Point at;
        int part;
    };
    // Corner 0 has offset -1, so its origin moves to 1 and its first pixel to 0. Corner 3 has
    // offset -2 and ends at 19, so it starts at 16 and its origin is 18. The other two have no
    // offset and take one coordinate from each origin: corner 1 starts at (18, 1), corner 2 at (1,
    // 18).
    const Case cases[] = {
        {Point(0, 0), 0},   {Point(3, 3), 0},   {Point(18, 1), 1},   {Point(17, 1), -1}, {Point(1, 18), 2},
        {Point(16, 16), 3}, {Point(19, 19), 3}, {Point(20, 20), -1}, {Point(8, 8), -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(At(c.at.x, c.at.y), c.part < 0 ? Rgb(Color(0, 0, 0)) : Rgb(PART_COLORS[c.part]))
            << c.at.x << "," << c.at.y;
}

TEST_F(NinePartFrame, ADialogPaintsItsFrameAndItsChildrenInsideItsClip)
{
    const auto frame = SpriteOf(
        [&]
        {
            std::vector<std::unique_ptr<SpriteItem>> items;
            // Empty items hold the places 0 to 7, so the block becomes part 8, the centre; with no
            // corners to leave room for, it fills the whole dialog.
            for (int i = 0; i < 8; ++i)
                items.push_back(std::make_unique<SpriteItem>());
            items.push_back(Block(8, 8, PART_COLORS[8]));
            return items;
        }());
    Form root;
    Dialog* dialog = Add<Dialog>(root, 7, Vector2(100, 100), Vector2(20, 20));
    dialog->SetFrame(frame.get());
    // On screen the caption would run from 100 + 15 = 115 to 130, but the dialog ends at 119.
    // Style 0 below puts the text at the button's top left, so its first pixel is at (115, 100).
    Button* caption = Add<Button>(*dialog, 1, Vector2(15, 0), Vector2(16, 10));
    caption->SetStyle(0);
    caption->SetName("ab");
    root.Render(display);
    EXPECT_EQ(At(100, 100), Rgb(PART_COLORS[8]));
    EXPECT_EQ(At(119, 119), Rgb(PART_COLORS[8]));
    EXPECT_EQ(At(120, 119), Rgb(Color(0, 0, 0)));
    // The button's caption is cut at the dialog's edge.
    EXPECT_EQ(At(115, 100), Rgb(FONT_COLORS[0]));
    EXPECT_EQ(At(120, 100), Rgb(Color(0, 0, 0)));
}
