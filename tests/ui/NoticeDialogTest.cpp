#include "UiFixture.h"

#include "assets/SpriteCollection.h"
#include "assets/SpriteItem.h"
#include "ui/NoticeDialog.h"
#include "ui/SpriteButton.h"

namespace
{
constexpr int32_t BELOW_ID = 5;
const Color NOTICE_COLOR(0, 0, 255);
const Color OK_COLOR(0, 255, 0);

// A notice collection as the game's data lays it out: the message's picture at (100, 100), 200 x 100, and
// the OK button at (150, 160), 40 x 20; under it all a button of the scene that covers the screen.
class NoticeDialogTest : public UiTest
{
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        notices.SetCache(&cache);
        notices.Add(Named("NOTICE_NOT_SAVED", BlockSprite(200, 100, NOTICE_COLOR, Vector2(100, 100))));
        for (const char* look : {"BUTTON_OK_NORMAL", "BUTTON_OK_OVER", "BUTTON_OK_CLICK"})
            notices.Add(Named(look, BlockSprite(40, 20, OK_COLOR)));
        auto place = std::make_unique<Sprite>();
        place->Add("POS", Block(40, 20, OK_COLOR, Vector2(150, 160)));
        notices.Add(Named("NOTICE_POS", std::move(place)));

        auto below = std::make_unique<SpriteButton>();
        below->SetId(BELOW_ID);
        below->SetPosition(Vector2(0, 0));
        below->SetSize(Vector2(640, 480));
        root.AddChild(std::move(below));
        auto dialog = std::make_unique<NoticeDialog>();
        dialog->Build(notices);
        notice = dialog.get();
        root.AddChild(std::move(dialog));
    }

    static std::unique_ptr<Sprite> Named(const char* name, std::unique_ptr<Sprite> sprite)
    {
        sprite->SetName(name);
        return sprite;
    }

    void Click(int x, int y)
    {
        Move(x, y);
        Down(x, y);
        Frame(root);
        Up(x, y);
        Frame(root);
    }

    SpriteCollection notices;
    RecordingForm root;
    NoticeDialog* notice = nullptr;
};
} // namespace

TEST_F(NoticeDialogTest, AShownNoticeTakesEveryClickUntilItsOkHidesItAndReports)
{
    EXPECT_EQ(notice->IsVisible(), 0);
    EXPECT_EQ(notice->Show("NOT_KNOWN"), 0);
    EXPECT_EQ(notice->IsVisible(), 0);
    ASSERT_EQ(notice->Show("NOT_SAVED"), 1);
    EXPECT_STREQ(notice->GetMessage().CStr(), "NOT_SAVED");
    root.Render(display);
    EXPECT_EQ(At(120, 120), Rgb(NOTICE_COLOR));
    EXPECT_EQ(At(160, 165), Rgb(OK_COLOR));

    // Neither beside the notice nor on it does a click reach the scene below.
    Click(20, 20);
    Click(120, 120);
    EXPECT_TRUE(root.Of(BELOW_ID).empty());
    EXPECT_TRUE(root.Of(NoticeDialog::OK_ID).empty());
    EXPECT_EQ(notice->IsVisible(), 1);

    Click(160, 165);
    EXPECT_EQ(notice->IsVisible(), 0);
    EXPECT_STREQ(notice->GetMessage().CStr(), "");
    EXPECT_EQ(root.CodesOf(NoticeDialog::OK_ID), std::vector<int>{EVENT_CLICK});
    // Hidden, it is out of the way.
    Click(20, 20);
    EXPECT_FALSE(root.CodesOf(BELOW_ID).empty());
}

// A scene that is no form (the play scene) keeps the notice as a root of its own and asks whether it is
// shown.
TEST_F(NoticeDialogTest, ANoticeOnItsOwnClosesOnOk)
{
    NoticeDialog alone;
    alone.Build(notices);
    ASSERT_EQ(alone.Show("NOT_SAVED"), 1);
    Move(160, 165);
    Down(160, 165);
    Frame(alone);
    EXPECT_EQ(alone.IsVisible(), 1);
    Up(160, 165);
    Frame(alone);
    EXPECT_EQ(alone.IsVisible(), 0);
    EXPECT_TRUE(alone.GetMessage().IsEmpty());
}
