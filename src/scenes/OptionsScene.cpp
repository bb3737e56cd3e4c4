/*
 * Lets the player switch the music on or off and marks the present choice. Enter loads two layouts
 * and hangs three buttons directly under the scene, OnEvent writes a click to the shared music
 * switch and starts or stops the music, and DrawStateMark reads that switch anew for each picture.
 * BACK leaves through the fade-out, while Escape sets the next scene key at once.
 */
#include "scenes/OptionsScene.h"

#include "app/GameSharedData.h"
#include "app/StateFields.h"
#include "ui/SpriteButton.h"

int OptionsScene::Enter()
{
    elapsed = 0.0f;
    StartPointer();
    fadeState = FADE_IN;
    pendingKey = "SCENE_MAIN_MENU";

    Load(options, "data\\Option.gan");
    Load(cursorSprites, "data\\MouseCursor.gan");
    fadeIn = options->FindSprite("FADE_IN");
    fadeOut = options->FindSprite("FADE_OUT");
    background = options->FindSprite("BG");
    pressOn = options->FindSprite("PRESS_ON");
    pressOff = options->FindSprite("PRESS_OFF");
    position = options->FindSprite("POSITION");
    // The cursor is a sprite inside cursorSprites, so it may be used only while that collection is
    // held.
    cursor = cursorSprites->GetSprite(0);

    struct Choice
    {
        int32_t id;
        const char* item;
        const char* normal;
        const char* hover;
        const char* pressed;
    };
    const Choice choices[] = {
        {ON_ID, "ON", "NORMAL_ON", "HILIGHT_ON", "PRESS_ON"},
        {OFF_ID, "OFF", "NORMAL_OFF", "HILIGHT_OFF", "PRESS_OFF"},
        {BACK_ID, "BACK", "NORMAL_BACK", "HILIGHT_BACK", "PRESS_BACK"},
    };
    for (const Choice& choice : choices)
        MakeButton(*this, *options, choice.id, choice.normal, choice.hover, choice.pressed,
                   LayoutAnim(*options, "POSITION", choice.item, 0))
            ->SetName("");
    return 1;
}

// The buttons go first, then the sprite pointers, then the collections that both draw on.
int OptionsScene::Leave()
{
    DeleteChildren();
    fadeIn = fadeOut = background = pressOn = pressOff = position = cursor = nullptr;
    options.Release();
    cursorSprites.Release();
    return 1;
}

int OptionsScene::Update(float step, int)
{
    if (UpdateFade(step, fadeIn, fadeOut))
        return 1;
    UpdateControls(step);
    TrackPointer();
    // Reached only when no fade runs, so Escape does nothing during one.
    if (Shared().input.held[KeyCode::Escape])
        nextKey = "EXIT";
    elapsed += step;
    return 1;
}

// The mark goes to the top left of the ON or OFF item's bounds in POSITION, the same item that
// placed the button, so the two lie together. If the picture, the place or its bounds are missing,
// nothing is drawn.
void OptionsScene::DrawStateMark() const
{
    const int on = Shared().musicSwitch != 0;
    const Sprite* mark = on ? pressOn : pressOff;
    const SpriteItem* picture = mark ? mark->GetItem(0) : nullptr;
    const SpriteItem* place = position ? position->Find(on ? "ON" : "OFF") : nullptr;
    if (!picture || !place)
        return;
    Rect bounds;
    if (!place->GetBounds(bounds, elapsed))
        return;
    picture->Draw(Shared().display, Vector2(static_cast<float>(bounds.left), static_cast<float>(bounds.top)),
                  elapsed);
}

int OptionsScene::Render()
{
    Gf2D& display = Shared().display;
    if (fadeState != ACTIVE)
    {
        display.Clear(Color(0, 0, 0));
        const Sprite* sprite = fadeState == FADE_IN ? fadeIn : fadeOut;
        const SpriteItem* fade = sprite ? sprite->GetItem(0) : nullptr;
        if (fade)
            fade->Draw(display, Vector2(), elapsed);
        return 1;
    }
    const SpriteItem* back = background ? background->GetItem(0) : nullptr;
    if (back)
        back->Draw(display, Vector2(), 2.0f * elapsed);
    RenderControls();
    // Drawn after the controls to cover the button, and before the cursor to stay under it.
    DrawStateMark();
    DrawCursor(cursor, 0);
    return 1;
}

int OptionsScene::OnEvent(int32_t controlId, int code, int px, int py)
{
    // Events during a fade are dropped before the form sees them, so a second click on BACK can't
    // start the fade-out over.
    if (fadeState != ACTIVE)
        return 1;
    GameSharedData& shared = Shared();
    if (code == EVENT_CLICK)
    {
        switch (controlId)
        {
        case ON_ID:
            shared.musicSwitch = 1;
            PlayClick();
            // ON pressed while the music plays does not start it again.
            if (!shared.music.IsPlaying())
                shared.music.Play(1);
            break;
        case OFF_ID:
            // The main menu tests this switch before it starts the music, so the silence lasts
            // beyond this screen.
            shared.musicSwitch = 0;
            PlayClick();
            shared.music.Stop();
            break;
        case BACK_ID:
            LeaveFor("SCENE_MAIN_MENU");
            break;
        default:
            break;
        }
    }
    return Form::OnEvent(controlId, code, px, py);
}

void OptionsScene::DescribeState(StateFields& fields) const
{
    MenuScene::DescribeState(fields);
    fields.Add("musicSwitch", Shared().musicSwitch);
}
