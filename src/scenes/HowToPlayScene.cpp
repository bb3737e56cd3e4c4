#include "scenes/HowToPlayScene.h"

#include "app/GameSharedData.h"
#include "app/StateFields.h"
#include "ui/SpriteButton.h"

namespace
{
const char* const PAGE_ITEMS[HowToPlayScene::PAGE_COUNT] = {"ANIME1", "ANIME2", "ANIME3"};
// A press this soon after a page turned by itself was aimed at the page before: nobody reads a page that
// fast, and the hand was already on its way.
constexpr float TURN_GRACE = 0.5f;
} // namespace

int HowToPlayScene::Enter()
{
    elapsed = 0.0f;
    StartPointer();
    // The lessons switch at once; there is no fade to wait for.
    fadeState = ACTIVE;
    cursorPicture = 0;
    Load(lessons, "data\\howtoplay.gan");
    Load(cursors, "data\\MouseCursor.gan");

    SpriteButton* back = MakeButton(*this, *lessons, BACK_ID, "BUTTON_BACK_NORMAL", "BUTTON_BACK_OVER",
                                    "BUTTON_BACK_CLICK", LayoutAnim(*lessons, "BUTTON_POS", "POS", 0));
    back->SetPressedOffset(Vector2(-3.0f, 3.0f));
    SpriteButton* next = MakeButton(*this, *lessons, NEXT_ID, "BUTTON_NEXT_NORMAL", "BUTTON_NEXT_OVER",
                                    "BUTTON_NEXT_CLICK", LayoutAnim(*lessons, "BUTTON_POS", "POS", 1));
    next->SetPressedOffset(Vector2(-3.0f, 3.0f));
    page = 0;
    pressedPage = 0;
    turnedByItself = 0;
    pageTime = 0.0f;
    return 1;
}

int HowToPlayScene::Leave()
{
    DeleteChildren();
    lessons.Release();
    cursors.Release();
    return 1;
}

const SpriteItem* HowToPlayScene::PageAnimation() const
{
    const Sprite* sprite = lessons->FindSprite("HOWTOPLAY");
    return sprite ? sprite->Find(PAGE_ITEMS[page]) : nullptr;
}

void HowToPlayScene::TurnTo(int32_t target)
{
    if (target >= PAGE_COUNT)
    {
        nextKey = "STD_GAMEPLAY";
        return;
    }
    page = target < 0 ? 0 : target;
    pageTime = 0.0f;
}

int HowToPlayScene::Update(float step, int)
{
    UpdateControls(step);
    // A missing animation lasts no time, so its page turns on the next frame.
    const SpriteItem* animation = PageAnimation();
    const float duration = animation ? animation->Duration() : 0.0f;
    if (duration < pageTime)
    {
        TurnTo(page + 1);
        turnedByItself = 1;
    }
    TrackPointer();
    elapsed += step;
    pageTime += step;
    return 1;
}

int HowToPlayScene::Render()
{
    const SpriteItem* animation = PageAnimation();
    if (animation)
        animation->Draw(Shared().display, Vector2(), pageTime);
    RenderControls();
    const Sprite* cursor = cursors->GetSprite(0);
    DrawCursor(cursor, 0);
    return 1;
}

int HowToPlayScene::OnEvent(int32_t controlId, int code, int px, int py)
{
    // A page may turn by itself just before the press or while the button is held: the click counts from
    // the page the player was looking at, so it never turns a second page he has not seen.
    if (code == EVENT_DOWN && (controlId == BACK_ID || controlId == NEXT_ID))
        pressedPage = turnedByItself && pageTime < TURN_GRACE ? page - 1 : page;
    if (code == EVENT_CLICK && (controlId == BACK_ID || controlId == NEXT_ID))
    {
        TurnTo(controlId == BACK_ID ? pressedPage - 1 : pressedPage + 1);
        turnedByItself = 0;
        PlayClick();
    }
    return Form::OnEvent(controlId, code, px, py);
}

void HowToPlayScene::DescribeState(StateFields& fields) const
{
    MenuScene::DescribeState(fields);
    fields.Add("page", page);
}
