#include "UiFixture.h"

#include "app/ClickTarget.h"
#include "assets/SpriteCollection.h"
#include "ui/ListBox.h"
#include "ui/ScrollBar.h"
#include "ui/SpriteButton.h"
#include "ui/SpriteItemList.h"
#include "ui/SpriteSlideBar.h"

#include <algorithm>

namespace
{
constexpr int32_t LIST_ID = 0x40012;

// A list box at the root's (0, 0) as constructed: the rows in a text area of 100 x 50, the scroll bar at
// x 100 with its up button at y 0 .. 20, its track at 20 .. 30 and its down button at 30 .. 50.
class ListBoxTest : public UiTest
{
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        auto box = std::make_unique<ListBox>();
        list = box.get();
        list->SetId(LIST_ID);
        list->GetItemList()->SetTextArea(Rect(0, 0, 100, 50));
        root.AddChild(std::move(box));
    }

    void AddItems(int count)
    {
        for (int i = 0; i < count; ++i)
            list->AddItem(String(i, 10), nullptr);
    }

    void Click(int x, int y)
    {
        Move(x, y);
        Down(x, y);
        Frame(root);
        Up(x, y);
        Frame(root);
    }

    int Reports(int code) const
    {
        const std::vector<int> codes = root.CodesOf(LIST_ID);
        return static_cast<int>(std::count(codes.begin(), codes.end(), code));
    }

    RecordingForm root;
    ListBox* list = nullptr;
};
} // namespace

TEST_F(ListBoxTest, TheRangeIsHowFarTheRowsReachBelowTheArea)
{
    struct Case
    {
        int items;
        int32_t range;
    };
    const Case cases[] = {{3, 0}, {4, 10}, {6, 40}};
    for (const Case& c : cases)
    {
        while (list->GetItemCount() > 0)
            list->RemoveItem(0);
        AddItems(c.items);
        EXPECT_EQ(list->GetScrollBar()->GetRange(), c.range) << c.items;
        EXPECT_EQ(list->GetScrollBar()->GetThumb()->IsVisible(), c.range > 0 ? 1 : 0) << c.items;
    }
    // Back to fitting: nothing to scroll any more.
    list->RemoveItem(0);
    list->RemoveItem(0);
    list->RemoveItem(0);
    EXPECT_EQ(list->GetScrollBar()->GetRange(), 0);
    EXPECT_EQ(list->GetScrollBar()->GetThumb()->IsVisible(), 0);
}

TEST_F(ListBoxTest, APressSelectsTheRowUnderThePointerAndReportsWithTheListBoxsId)
{
    AddItems(2);
    Click(50, 20);
    EXPECT_EQ(list->GetSelection(), 1);
    const std::vector<HeardEvent> heard = root.Of(LIST_ID);
    EXPECT_NE(std::find(heard.begin(), heard.end(), HeardEvent{LIST_ID, EVENT_SELECT, 50, 20}), heard.end());
    // Below the last row: reported, but the selection stays.
    Click(50, 40);
    EXPECT_EQ(list->GetSelection(), 1);
    EXPECT_EQ(Reports(EVENT_SELECT), 2);
}

TEST_F(ListBoxTest, TheRowUnderTheMouseIsHighlightedUntilTheMouseGoes)
{
    AddItems(2);
    ItemList* rows = list->GetItemList();
    Move(10, 3);
    Frame(root);
    EXPECT_EQ(rows->GetHoverIndex(), 0);
    Move(10, 40);
    Frame(root);
    EXPECT_EQ(rows->GetHoverIndex(), -1);
    Move(10, 16);
    Frame(root);
    EXPECT_EQ(rows->GetHoverIndex(), 1);
    Move(300, 300);
    Frame(root);
    EXPECT_EQ(rows->GetHoverIndex(), -1);
}

TEST_F(ListBoxTest, RemovingAnItemClearsTheSelectionAndKeepsTheScroll)
{
    AddItems(5);
    Click(50, 5);
    EXPECT_EQ(list->GetSelection(), 0);
    // Hold the down button long enough for one report.
    Move(110, 40);
    Down(110, 40);
    for (int i = 0; i < 10; ++i)
        Frame(root);
    Up(110, 40);
    Frame(root);
    const float offset = list->GetItemList()->GetScrollOffset();
    EXPECT_LT(offset, 0.0f);
    EXPECT_EQ(list->RemoveItem(4), 1);
    EXPECT_EQ(list->GetSelection(), -1);
    EXPECT_EQ(list->GetItemList()->GetScrollOffset(), offset);
    EXPECT_EQ(list->GetItemCount(), 4);
    EXPECT_EQ(list->RemoveItem(4), 0);
    EXPECT_EQ(list->InsertItem("x", 5, nullptr), 0);
    EXPECT_EQ(list->GetItemText(4), String());
}

// Rows 15 high in an area 50 high: three show whole and a fourth in part.
TEST_F(ListBoxTest, RemovalsKeepTheRowsInsideTheirRange)
{
    AddItems(9);
    list->ShowItem(8);
    ASSERT_EQ(list->GetItemList()->GetScrollOffset(), -85.0f);
    struct Case
    {
        int32_t removed;
        float offset;
        int32_t first;
    } const cases[] = {
        {8, -70.0f, 4}, // the last row goes: the new last row stands at the bottom
        {0, -55.0f, 3}, // a row above the view
        {3, -40.0f, 2}, {0, -25.0f, 1},
        {0, -10.0f, 0}, {0, 0.0f, 0}, // the rows fit: nothing is scrolled, nothing is hidden
    };
    for (const Case& c : cases)
    {
        ASSERT_EQ(list->RemoveItem(c.removed), 1) << c.removed;
        EXPECT_EQ(list->GetItemList()->GetScrollOffset(), c.offset) << list->GetItemCount();
        EXPECT_EQ(list->GetScrollBar()->GetScrollPosition(), static_cast<int32_t>(-c.offset));
        EXPECT_EQ(list->GetFirstVisibleItem(), c.first) << list->GetItemCount();
    }
    while (list->GetItemCount() > 0)
        list->RemoveItem(0);
    EXPECT_EQ(list->GetFirstVisibleItem(), -1);
    EXPECT_EQ(list->GetVisibleItemCount(), 0);
}

TEST_F(ListBoxTest, ShowingARowScrollsAsLittleAsBringsItWhollyIntoSight)
{
    AddItems(9);
    struct Case
    {
        int32_t row;
        float offset;
        int32_t first;
        int32_t shown;
    } const cases[] = {
        {2, 0.0f, 0, 4},    // in sight already
        {5, -40.0f, 2, 4},  // below: it becomes the bottom row
        {4, -40.0f, 2, 4},  // in sight
        {8, -85.0f, 5, 4},  // the last row
        {1, -15.0f, 1, 4},  // above: it becomes the top row
        {9, -15.0f, 1, 4},  // no such row
        {-1, -15.0f, 1, 4}, // no such row
        {0, 0.0f, 0, 4},
    };
    for (const Case& c : cases)
    {
        list->ShowItem(c.row);
        EXPECT_EQ(list->GetItemList()->GetScrollOffset(), c.offset) << c.row;
        EXPECT_EQ(list->GetScrollBar()->GetScrollPosition(), static_cast<int32_t>(-c.offset)) << c.row;
        EXPECT_EQ(list->GetFirstVisibleItem(), c.first) << c.row;
        EXPECT_EQ(list->GetVisibleItemCount(), c.shown) << c.row;
    }
}

// At 60 frames a second the position moves every frame and the rows follow each report, which comes at
// most every 0.1 s.
TEST_F(ListBoxTest, AHeldDownButtonScrollsOnePixelPerFrame)
{
    AddItems(6);
    const ScrollBar* bar = list->GetScrollBar();
    int32_t lastReported = 0;
    int reports = 0;
    float sinceReport = 0.0f;
    Move(110, 40);
    Down(110, 40);
    for (int frame = 1; frame <= 50; ++frame)
    {
        const float before = list->GetItemList()->GetScrollOffset();
        Frame(root);
        sinceReport += 1.0f / 60.0f;
        EXPECT_EQ(bar->GetScrollPosition(), std::min(frame, 40)) << frame;
        const float after = list->GetItemList()->GetScrollOffset();
        if (after != before)
        {
            ++reports;
            EXPECT_GT(sinceReport, 0.1f) << frame;
            sinceReport = 0.0f;
            lastReported = bar->GetScrollPosition();
            EXPECT_EQ(after, static_cast<float>(-lastReported)) << frame;
        }
        else
        {
            EXPECT_EQ(after, static_cast<float>(-lastReported)) << frame;
        }
    }
    EXPECT_GE(reports, 5);
    // The rows never go past their last one, and the up button brings them back.
    EXPECT_EQ(list->GetItemList()->GetScrollOffset(), -40.0f);
    Up(110, 40);
    Frame(root);
    Move(110, 5);
    Down(110, 5);
    for (int frame = 0; frame < 50; ++frame)
        Frame(root);
    EXPECT_EQ(bar->GetScrollPosition(), 0);
    EXPECT_EQ(list->GetItemList()->GetScrollOffset(), 0.0f);
}

TEST_F(ListBoxTest, ADisabledListBoxNeitherSelectsNorScrolls)
{
    AddItems(6);
    list->SetEnabled(0);
    Click(50, 5);
    EXPECT_EQ(list->GetSelection(), -1);
    Move(110, 40);
    Down(110, 40);
    for (int frame = 0; frame < 10; ++frame)
        Frame(root);
    EXPECT_EQ(list->GetScrollBar()->GetScrollPosition(), 0);
    EXPECT_TRUE(root.Of(LIST_ID).empty());
}

TEST_F(ListBoxTest, ATallerPictureRaisesEveryRowAndTheRange)
{
    const auto small = BlockSprite(10, 12, Color(255, 0, 0));
    const auto tall = BlockSprite(30, 20, Color(255, 0, 0));
    // The first picture sets the rows' height, even below the 15 they start with.
    list->AddItem("a", small.get());
    EXPECT_EQ(list->GetItemList()->GetItemHeight(), 12);
    list->AddItem("b", nullptr);
    // The range counts the new height already.
    list->AddItem("c", tall.get());
    EXPECT_EQ(list->GetItemList()->GetItemHeight(), 20);
    EXPECT_EQ(list->GetItemList()->GetMaxPictureSize(), Vector2(30, 20));
    EXPECT_EQ(list->GetScrollBar()->GetRange(), 10);
}

TEST_F(ListBoxTest, TheThumbFollowsADragWithinTheTrackAndLetsGoAnywhere)
{
    // A longer bar: up 0 .. 20, track 20 .. 120, down 120 .. 140; the thumb is 10 high, so 90 pixels of
    // track carry the range of 25.
    list->GetScrollBar()->SetSize(Vector2(20, 140));
    list->GetItemList()->SetItemHeight(5);
    AddItems(15);
    const ScrollBar* bar = list->GetScrollBar();
    ASSERT_EQ(bar->GetRange(), 25);
    const SpriteButton* thumb = bar->GetThumb();
    EXPECT_EQ(thumb->GetPosition(), Vector2(0, 20));
    Move(105, 22);
    Down(105, 22);
    Frame(root);
    Move(105, 58);
    Frame(root);
    // The thumb's top went from 20 to 56: 36 of 90 pixels, 10 of 25 positions.
    EXPECT_EQ(thumb->GetPosition(), Vector2(0, 56));
    EXPECT_EQ(bar->GetScrollPosition(), 10);
    EXPECT_EQ(list->GetItemList()->GetScrollOffset(), -10.0f);
    Move(105, 400);
    Frame(root);
    EXPECT_EQ(thumb->GetPosition(), Vector2(0, 110));
    EXPECT_EQ(bar->GetScrollPosition(), 25);
    // Away from the bar it still follows the pointer's height; released there, it no longer does.
    Move(300, 100);
    Frame(root);
    EXPECT_EQ(thumb->GetPosition(), Vector2(0, 98));
    Up(300, 100);
    Frame(root);
    Move(300, 30);
    Frame(root);
    EXPECT_EQ(thumb->GetPosition(), Vector2(0, 98));
}

namespace
{
// A skin whose layout anims place: the up button at (80, 0) 20 x 16, the down button at (80, 64)
// 20 x 16, the track at (80, 16) 20 x 48, the text area at (4, 6) 72 x 68, the whole list box 100 x 80.
class SkinnedListBox : public UiTest
{
protected:
    std::unique_ptr<SpriteCollection> Skin()
    {
        auto skin = std::make_unique<SpriteCollection>();
        skin->SetCache(&cache);
        auto layout = std::make_unique<SpriteItem>();
        const struct
        {
            int x, y, w, h;
        } boxes[] = {{80, 0, 20, 16}, {80, 64, 20, 16}, {80, 16, 20, 48}, {4, 6, 72, 68}, {0, 0, 100, 80}};
        for (const auto& b : boxes)
            layout->AddAnim(PixelsAnim(b.w, b.h,
                                       std::vector<uint32_t>(static_cast<size_t>(b.w * b.h), 0x000080),
                                       Vector2(static_cast<float>(b.x), static_cast<float>(b.y))));
        std::vector<std::unique_ptr<SpriteItem>> items;
        items.push_back(std::move(layout));
        skin->Add(SpriteOf(std::move(items)));
        for (int i = 1; i < 13; ++i)
            skin->Add(BlockSprite(20, i >= 2 && i <= 4 ? 8 : 16, Color(0, 128, 0)));
        return skin;
    }
};
} // namespace

TEST_F(SkinnedListBox, LayoutSizesAndPlacesThePartsFromTheFiveAnims)
{
    const auto skin = Skin();
    ListBox list;
    list.SetSkin(skin.get());
    ASSERT_EQ(list.Layout(), 1);
    EXPECT_EQ(list.GetSize(), Vector2(100, 80));
    EXPECT_EQ(list.GetItemList()->GetSize(), Vector2(100, 80));
    EXPECT_EQ(list.GetItemList()->GetTextArea(), Rect(4, 6, 76, 74));
    const ScrollBar* bar = list.GetScrollBar();
    EXPECT_EQ(bar->GetPosition(), Vector2(80, 0));
    EXPECT_EQ(bar->GetSize(), Vector2(20, 80));
    EXPECT_EQ(bar->GetUpButton()->GetRect(), Rect(0, 0, 20, 16));
    EXPECT_EQ(bar->GetTrack()->GetRect(), Rect(0, 16, 20, 64));
    EXPECT_EQ(bar->GetDownButton()->GetRect(), Rect(0, 64, 20, 80));
    EXPECT_EQ(bar->GetThumb()->GetSize(), Vector2(20, 8));
    EXPECT_EQ(list.GetItemList()->GetNormalFrame(), skin->GetSprite(0));
    EXPECT_EQ(list.GetItemList()->GetDisabledFrame(), skin->GetSprite(12));
    EXPECT_EQ(bar->GetDownButton()->GetPressedFrame(), skin->GetSprite(10));
}

TEST_F(SkinnedListBox, ASkinWithoutTheFiveAnimsChangesNothing)
{
    auto skin = std::make_unique<SpriteCollection>();
    skin->SetCache(&cache);
    skin->Add(BlockSprite(10, 10, Color(0, 0, 128)));
    ListBox list;
    list.SetSkin(skin.get());
    EXPECT_EQ(list.Layout(), 0);
    EXPECT_EQ(list.GetItemList()->GetSize(), Vector2(100, 50));
}

// The list box stands at (200, 100): its parts are drawn where they are hit.
TEST_F(SkinnedListBox, APlacedListBoxDrawsAndHitsItsRowsInThePlace)
{
    const auto skin = Skin();
    RecordingForm root;
    auto box = std::make_unique<ListBox>();
    ListBox* list = box.get();
    list->SetSkin(skin.get());
    list->Layout();
    list->SetPosition(Vector2(200, 100));
    list->AddItem("a", nullptr);
    list->AddItem("b", nullptr);
    root.AddChild(std::move(box));
    Move(210, 125);
    Down(210, 125);
    Frame(root);
    EXPECT_EQ(list->GetSelection(), 1);
    root.Render(display);
    // The frame (anim 4) covers the list box; the selected row (y 21 .. 35 of the list box) is green.
    EXPECT_EQ(At(200, 100), Rgb(Color(0, 0, 128)));
    EXPECT_EQ(At(205, 122), Rgb(Color(0, 255, 0)));
    EXPECT_EQ(At(205, 107), Rgb(Color(0, 0, 128)));
    EXPECT_EQ(At(199, 100), Rgb(Color(0, 0, 0)));
    // The text of row 1 is centred in it: a 8 x 10 block at (36, 23) of the list box.
    EXPECT_EQ(At(236, 123), Rgb(FONT_COLORS[0]));
}

namespace
{
using ClickTargets = UiTest;
} // namespace

// A scripted run finds controls by id: visible, enabled ones only, a form's controls but not the form, and
// a list box with its rows where they are now.
TEST_F(ClickTargets, ControlsThatWouldTakeAClickAreOfferedWithTheirScreenAreas)
{
    Form root;
    auto dialog = std::make_unique<Form>();
    Form* group = dialog.get();
    group->SetId(9);
    group->SetPosition(Vector2(50, 40));
    root.AddChild(std::move(dialog));
    for (int32_t id : {1, 2, 3, 0})
    {
        auto control = std::make_unique<Control>();
        control->SetId(id);
        control->SetPosition(Vector2(static_cast<float>(10 * id), 5));
        control->SetSize(Vector2(8, 4));
        if (id == 2)
            control->SetEnabled(0);
        if (id == 3)
            control->SetVisible(0);
        group->AddChild(std::move(control));
    }
    auto box = std::make_unique<ListBox>();
    ListBox* list = box.get();
    list->SetId(LIST_ID);
    list->SetPosition(Vector2(200, 100));
    list->GetItemList()->SetTextArea(Rect(0, 0, 100, 50));
    root.AddChild(std::move(box));
    for (const char* name : {"a", "b", "c", "d", "e"})
        list->AddItem(name, nullptr);

    Array<ClickTarget> targets;
    root.ListClickTargets(targets);
    ASSERT_EQ(targets.Count(), 2);
    EXPECT_EQ(targets[0].id, 1);
    EXPECT_EQ(targets[0].area, Rect(60, 45, 67, 48));
    const ClickTarget& offered = targets[1];
    EXPECT_EQ(offered.id, LIST_ID);
    ASSERT_EQ(offered.rows.Count(), 5);
    // Rows of 15 in an area 50 high: the fourth shows its top 5 pixels, the fifth is below.
    const int where[] = {0, 0, 0, 0, 1};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(offered.rows[i].where, where[i]) << i;
    EXPECT_EQ(offered.rows[1].area, Rect(200, 115, 299, 129));
    EXPECT_EQ(offered.rows[3].area, Rect(200, 145, 299, 149));
    EXPECT_EQ(offered.scrolls, 1);
    EXPECT_EQ(offered.scrollDown, Rect(300, 130, 319, 149));

    list->SetEnabled(0);
    targets.Clear();
    root.ListClickTargets(targets);
    EXPECT_EQ(targets.Count(), 1);
}
