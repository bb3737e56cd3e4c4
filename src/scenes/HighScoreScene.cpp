/*
 * Shows the two score tables and, when a finished game is waiting, first enters its score. Enter
 * loads the tables or falls back to the defaults, inserts the new score, saves, and raises a
 * notice if saving fails. Render reads the tables through the layout's places, and Leave saves
 * them once more before emptying them.
 */
#include "scenes/HighScoreScene.h"

#include "app/GameSharedData.h"
#include "app/StateFields.h"
#include "assets/Font.h"
#include "ui/NoticeDialog.h"
#include "ui/SpriteButton.h"

#include <memory>

namespace
{
// Pixels between a name and the score beside it.
constexpr int32_t COLUMN_GAP = 8;
} // namespace

int HighScoreScene::Enter()
{
    elapsed = 0.0f;
    StartPointer();
    // The table shows at once; there is no fade to wait for.
    fadeState = ACTIVE;
    cursorPicture = 0;
    Load(layout, "data\\high.gan");
    background = layout->FindSprite("BG1");
    Load(cursors, "data\\MouseCursor.gan");
    font = Shared().fontCache.Acquire("data\\Font\\FontCombo.vfn", "data\\Font\\FontCombo.gif",
                                      Color(255, 255, 255));

    SpriteButton* back = MakeButton(*this, *layout, BACK_ID, "BUTTON_BACK_NORMAL", "BUTTON_BACK_OVER",
                                    "BUTTON_BACK_CLICK", LayoutAnim(*layout, "BUTTON_POS", "POS", 0));
    back->SetPressedOffset(Vector2(-3.0f, 3.0f));
    Load(notices, NoticeDialog::COLLECTION);
    // The dialog must exist before the scores are saved below, since a failed save shows it. The
    // form takes ownership; notice is a plain pointer that stays usable until DeleteChildren.
    auto dialog = std::make_unique<NoticeDialog>();
    dialog->Build(*notices);
    notice = dialog.get();
    AddChild(std::move(dialog));

    if (!LoadHighScores(story, timeAttack))
        DefaultHighScores(story, timeAttack);
    GameSharedData& shared = Shared();
    // Taken over even when no score is pending, unlike entryName, which is set just for a new
    // entry.
    entryScore = shared.lastScore;
    // The flag stays as it is: only the main menu's own button clears it before coming here.
    if (shared.newScorePending == 1)
    {
        entryName = shared.playerName;
        // The tables must be loaded by now, because the score is placed among the entries they
        // already hold.
        InsertHighScore(story, timeAttack, shared.gameMode, entryName, entryScore);
        if (!SaveHighScores(story, timeAttack))
            notice->Show("SCORES_NOT_SAVED");
    }
    shared.music.Stop();
    return 1;
}

int HighScoreScene::Leave()
{
    // The children go first: they were built from layout and notices, and deleting them destroys
    // the dialog, so notice is cleared at once.
    DeleteChildren();
    notice = nullptr;
    background = nullptr;
    layout.Release();
    cursors.Release();
    notices.Release();
    Shared().fontCache.Release(font);
    font = nullptr;
    // Must come before the two Clear calls, or empty tables would be written. It also gives a save
    // that failed in Enter a second try, this time without a notice.
    SaveHighScores(story, timeAttack);
    story.Clear();
    timeAttack.Clear();
    return 1;
}

int HighScoreScene::Update(float step, int)
{
    UpdateControls(step);
    TrackPointer();
    elapsed += step;
    return 1;
}

void HighScoreScene::DrawTable(const HighScoreTable& table, const char* itemName) const
{
    const Sprite* places = layout->FindSprite("HIGH_SCORE");
    const SpriteItem* item = places ? places->Find(itemName) : nullptr;
    if (!item || !font)
        return;
    Gf2D& display = Shared().display;
    const Color white(255, 255, 255);
    const int32_t count = table.Count();
    for (int32_t i = 0; i < count; ++i)
    {
        Rect place;
        Rect scorePlace;
        // The item lists the places of all names first and then those of all scores. In a table of
        // 10, row 3 has its name at anim 3 and its score at anim 13, so the layout must follow the
        // table's length.
        const SpriteAnim* scoreAnim = item->GetAnim(count + i);
        const int hasScore = scoreAnim && scoreAnim->GetBounds(scorePlace, elapsed);
        if (hasScore)
            font->DrawText(display, scorePlace.left, scorePlace.top, String(table.Score(i), 10), white, 0,
                           1.0f);
        // A name ends before its score begins.
        const SpriteAnim* nameAnim = item->GetAnim(i);
        // With the name at 90 and the score at 260 the name gets 162 pixels. A row without a place
        // for its score lets the name run to the screen's right edge.
        if (nameAnim && nameAnim->GetBounds(place, elapsed))
            font->DrawTextWithin(display, place.left, place.top,
                                 hasScore ? scorePlace.left - place.left - COLUMN_GAP
                                          : display.GetBackBuffer().Width() - place.left,
                                 table.Name(i), white);
    }
}

int HighScoreScene::Render()
{
    const SpriteItem* back = background ? background->GetItem(0) : nullptr;
    // The background's animation runs at twice the scene's time.
    if (back)
        back->Draw(Shared().display, Vector2(), 2.0f * elapsed);
    DrawTable(story, "SCORE_POS_MODE1");
    DrawTable(timeAttack, "SCORE_POS_MODE2");
    RenderControls();
    DrawCursor(cursors->GetSprite(0), 0);
    return 1;
}

int HighScoreScene::OnEvent(int32_t controlId, int code, int px, int py)
{
    if (controlId == BACK_ID && code == EVENT_CLICK)
    {
        nextKey = "SCENE_MAIN_MENU";
        PlayClick();
    }
    return Form::OnEvent(controlId, code, px, py);
}

namespace
{
// "name score, name score, ..." best first.
String Listing(const HighScoreTable& table)
{
    String text;
    for (int32_t i = 0; i < table.Count(); ++i)
    {
        if (i > 0)
            text += ", ";
        text += table.Name(i);
        text += " ";
        text += String(table.Score(i), 10);
    }
    return text;
}
} // namespace

void HighScoreScene::DescribeState(StateFields& fields) const
{
    MenuScene::DescribeState(fields);
    fields.Add("newScorePending", Shared().newScorePending);
    fields.Add("entryScore", entryScore);
    // notice is null before Enter and after Leave, and the field is then empty.
    fields.Add("notice", notice ? notice->GetMessage() : String());
    fields.Add("story", Listing(story));
    fields.Add("timeAttack", Listing(timeAttack));
}
