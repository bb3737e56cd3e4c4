/*
 * Draws a player's stored results as digit pictures, with his name and a row of stars. Enter loads
 * the pictures and merges the player's file into cleared records; from then on the records are
 * just read, and Render works out digits and stars anew in each frame. Positions come from the
 * layout's anims, mostly at the current elapsed time, and a missing picture or place leaves out
 * the part that needs it.
 */
#include "scenes/GalleryScene.h"

#include "app/GameSharedData.h"
#include "app/StateFields.h"
#include "assets/Font.h"
#include "assets/Sprite.h"
#include "ui/SpriteButton.h"

#include <algorithm>
#include <memory>

namespace
{
// Which of a block's eight places shows the best time.
constexpr int32_t BEST_TIME_PLACE = 2;
// Pixels between the player's name and the stars.
constexpr int32_t NAME_GAP = 8;
} // namespace

// Each comparison adds 0 or 1. Combo, chain and time take the better of the two modes, while coins
// and bombs are summed over both. A mode without a finished game holds NO_TIME, 9999, which can't
// pass the time mark.
int32_t GalleryScene::CountStars(const ProfileRecords& records)
{
    const ModeRecords& story = records.modes[ProfileRecords::MODE_STORY];
    const ModeRecords& timed = records.modes[ProfileRecords::MODE_TIME_ATTACK];
    int32_t stars = 0;
    stars += std::max(story.bestCombo, timed.bestCombo) > 16;
    stars += std::max(story.bestChain, timed.bestChain) > 100;
    stars += std::min(story.bestTime, timed.bestTime) < 1700.0f;
    // Summed in 64 bits: a hostile file's counts must not wrap below the mark.
    const int64_t coins = int64_t{story.coins100} + story.coins200 + timed.coins100 + timed.coins200;
    stars += coins > 100;
    stars += int64_t{story.bombs} + timed.bombs > 50;
    return stars;
}

int32_t GalleryScene::WholeSeconds(float time)
{
    constexpr float LARGEST = 2147483520.0f; // the largest float below 2^31
    // Written as a negation so that a NaN, which fails every comparison, also ends here along with
    // zero and negative times.
    if (!(time > 0.0f))
        return 0;
    // The limit must be a float below 2^31: the largest int32 turned into a float rounds up to
    // 2^31, and converting that back is undefined.
    return static_cast<int32_t>(std::min(time, LARGEST));
}

// 305 gives 5, 0, 3 and the count 3. Ten places are enough for the largest int32, 2147483647.
// Places beyond the returned count are not written.
int32_t GalleryScene::Digits(int32_t value, int32_t (&digits)[MAX_DIGITS])
{
    if (value < 1)
    {
        digits[0] = 0;
        return 1;
    }
    int32_t count = 0;
    while (value > 0 && count < MAX_DIGITS)
    {
        digits[count++] = value % 10;
        value /= 10;
    }
    return count;
}

int GalleryScene::Enter()
{
    elapsed = 0.0f;
    StartPointer();
    fadeState = ACTIVE;

    Load(gallery, "data\\gallery.gan");
    Load(cursorSprites, "data\\MouseCursor.gan");
    background = gallery->FindSprite("BG1");
    numberFont = gallery->FindSprite("NUMBERFONT");
    cursor = cursorSprites->GetSprite(0);
    font = Shared().fontCache.Acquire("data\\Font\\FontCombo.vfn", "data\\Font\\FontCombo.gif");

    auto back = std::make_unique<SpriteButton>();
    back->SetId(BACK_ID);
    back->SetPositionFrom(LayoutAnim(*gallery, "BUTTON_POS", "POS", 0));
    back->SetSize(Vector2(120.0f, 35.0f));
    back->SetEnabled(1);
    back->SetNormalFrame(gallery->FindSprite("BUTTON_BACK_NORMAL"));
    back->SetHoverFrame(gallery->FindSprite("BUTTON_BACK_OVER"));
    back->SetPressedFrame(gallery->FindSprite("BUTTON_BACK_CLICK"));
    back->SetPressedOffset(Vector2(-3.0f, 3.0f));
    AddChild(std::move(back));

    // Merging keeps the better of the old and new values, so results from an earlier visit,
    // perhaps another player's, would survive without this.
    records.Clear();
    if (!MergeRecordsFromFile(records, Shared().playerName))
        records.Clear();
    return 1;
}

int GalleryScene::Leave()
{
    // The button was handed frames that belong to gallery, so it goes before the collection is
    // released.
    DeleteChildren();
    background = numberFont = cursor = nullptr;
    gallery.Release();
    cursorSprites.Release();
    Shared().fontCache.Release(font);
    font = nullptr;
    return 1;
}

int GalleryScene::Update(float step, int)
{
    UpdateControls(step);
    TrackPointer();
    elapsed += step;
    return 1;
}

// Reads the bounds at the current elapsed time, so a place that is animated in the layout moves
// what is drawn there. On 0 corner is left as it was.
int GalleryScene::Corner(const SpriteAnim* anim, Vector2& corner) const
{
    Rect bounds;
    if (!anim || !anim->GetBounds(bounds, elapsed))
        return 0;
    corner = Vector2(static_cast<float>(bounds.left), static_cast<float>(bounds.top));
    return 1;
}

void GalleryScene::DrawNumber(int32_t value, const SpriteAnim* place) const
{
    Vector2 corner;
    if (!numberFont || !Corner(place, corner))
        return;
    const SpriteItem* size = numberFont->Find("SIZENUMBER");
    const SpriteAnim* sizeAnim = size ? size->GetAnim(0) : nullptr;
    Rect digitBounds;
    // The step from digit to digit is the width of the size anim, the same for all digits. Without
    // that anim it is 0 and the digits share one spot.
    const float width =
        sizeAnim && sizeAnim->GetBounds(digitBounds, 0.0f) ? static_cast<float>(digitBounds.Width()) : 0.0f;
    int32_t digits[MAX_DIGITS];
    const int32_t count = Digits(value, digits);
    // The corner belongs to the units, and higher digits go to the left. 305 at x 400 with a width
    // of 20 puts 5 at 400, 0 at 380 and 3 at 360, so numbers of any length line up on the right.
    for (int32_t i = 0; i < count; ++i)
    {
        // The digit is used as the item's index, so the font's items 0 to 9 must be in digit
        // order.
        const SpriteItem* digit = numberFont->GetItem(digits[i]);
        if (digit)
            digit->Draw(Shared().display, Vector2(corner.x - width * static_cast<float>(i), corner.y),
                        elapsed);
    }
}

void GalleryScene::DrawRecords(const char* layoutName, const ModeRecords& mode) const
{
    const Sprite* layout = gallery->FindSprite(layoutName);
    const SpriteItem* places = layout ? layout->Find("POS") : nullptr;
    if (!places)
        return;
    // The order must match the layout's places, and the time must stay at BEST_TIME_PLACE. All
    // values are converted before the loop picks the dash, so WholeSeconds has to cope even with a
    // time that is never shown as a number.
    const int32_t values[] = {mode.bestCombo, mode.bestChain, WholeSeconds(mode.bestTime),
                              mode.coins100,  mode.coins200,  mode.timeBonuses,
                              mode.bombs,     mode.bestScore};
    for (int32_t k = 0; k < 8; ++k)
    {
        // The records keep 9999 for "no time yet"; the player sees a dash, not a time nobody took.
        if (k == BEST_TIME_PLACE && !(mode.bestTime < ModeRecords::NO_TIME))
            DrawDash(places->GetAnim(k));
        else
            DrawNumber(values[k], places->GetAnim(k));
    }
}

void GalleryScene::DrawDash(const SpriteAnim* place) const
{
    const SpriteItem* dash = numberFont ? numberFont->Find("DASH") : nullptr;
    Vector2 corner;
    if (dash && Corner(place, corner))
        dash->Draw(Shared().display, corner, elapsed);
}

void GalleryScene::DrawNameAndStars() const
{
    Gf2D& display = Shared().display;
    const SpriteItem* places = nullptr;
    if (const Sprite* buttonPos = gallery->FindSprite("BUTTON_POS"))
        places = buttonPos->Find("POS");
    if (!places)
        return;
    // The name ends before the stars begin.
    Vector2 corner;
    Vector2 starsCorner;
    // Place 1 holds the name and place 2 the stars; place 0 is the BACK button's. With the name at
    // 100 and the stars at 300 the name gets 192 pixels. Without a place for the stars it may run
    // to the screen's right edge.
    const float nameEnd = Corner(places->GetAnim(2), starsCorner)
                              ? starsCorner.x
                              : static_cast<float>(display.GetBackBuffer().Width());
    if (font && Corner(places->GetAnim(1), corner))
        font->DrawTextWithin(display, static_cast<int>(corner.x), static_cast<int>(corner.y),
                             static_cast<int32_t>(nameEnd - corner.x) - NAME_GAP, Shared().playerName,
                             Color(255, 255, 255));

    const Sprite* levelStar = gallery->FindSprite("LEVELSTAR");
    const SpriteItem* star = levelStar ? levelStar->Find("STAR") : nullptr;
    const SpriteItem* size = levelStar ? levelStar->Find("SIZE") : nullptr;
    const SpriteAnim* sizeAnim = size ? size->GetAnim(0) : nullptr;
    Rect starBounds;
    if (!star || !sizeAnim || !sizeAnim->GetBounds(starBounds, 0.0f) || !Corner(places->GetAnim(2), corner))
        return;
    const int32_t stars = CountStars(records);
    // Stars stand side by side, one star width apart, and those not earned leave no mark.
    for (int32_t i = 0; i < stars; ++i)
        star->Draw(display, Vector2(corner.x + static_cast<float>(starBounds.Width() * i), corner.y),
                   elapsed);
}

int GalleryScene::Render()
{
    Gf2D& display = Shared().display;
    const SpriteItem* back = background ? background->GetItem(0) : nullptr;
    if (back)
        back->Draw(display, Vector2(), 2.0f * elapsed);
    // Later calls draw over earlier ones, so the controls follow the records and the cursor comes
    // last.
    DrawNameAndStars();
    DrawRecords("PROFILEPOS", records.modes[ProfileRecords::MODE_STORY]);
    DrawRecords("PROFILE2POS", records.modes[ProfileRecords::MODE_TIME_ATTACK]);
    RenderControls();
    DrawCursor(cursor, 0);
    return 1;
}

int GalleryScene::OnEvent(int32_t controlId, int code, int px, int py)
{
    if (controlId == BACK_ID && code == EVENT_CLICK)
    {
        nextKey = "SCENE_MAIN_MENU";
        PlayClick();
    }
    // The form gets the event too, even a click already handled above.
    return Form::OnEvent(controlId, code, px, py);
}

void GalleryScene::DescribeState(StateFields& fields) const
{
    fields.Add("stars", CountStars(records));
    fields.Add("bestScore", records.modes[ProfileRecords::MODE_STORY].bestScore);
    fields.Add("bestScore2", records.modes[ProfileRecords::MODE_TIME_ATTACK].bestScore);
}
