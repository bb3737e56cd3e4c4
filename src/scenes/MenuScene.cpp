/*
 * Gives the menu screens what they have in common: the fade that opens and closes a scene, the
 * pointer, the click sound and the making of buttons. A scene's Update asks UpdateFade first and,
 * once that returns 0, calls UpdateControls and then TrackPointer. To leave, LeaveFor stores a key
 * and starts the fade-out, at whose end UpdateFade hands that key to nextKey. Fades and pictures
 * share elapsed, which restarts at 0 when the fade state changes.
 */
#include "scenes/MenuScene.h"

#include "app/GameSharedData.h"
#include "app/StateFields.h"
#include "assets/Sprite.h"
#include "assets/SpriteCollection.h"
#include "ui/ListBox.h"
#include "ui/SpriteButton.h"

#include <memory>

namespace
{
// Walks the controls depth first. A hidden or disabled container is skipped with everything in it,
// so a closed dialog offers no buttons even if these are enabled.
void CollectTargets(const Form& form, Array<ClickTarget>& targets)
{
    for (int32_t i = 0; i < form.ChildCount(); ++i)
    {
        const Control* control = form.GetChild(i);
        if (!control->IsVisible() || !control->IsEnabled())
            continue;
        // A list offers its rows, so a run can pick one by its text.
        if (const auto* list = dynamic_cast<const ListBox*>(control))
        {
            list->ListClickTargets(targets);
            continue;
        }
        if (control->IsContainer())
        {
            // The cast relies on a control that reports itself a container being a Form.
            CollectTargets(static_cast<const Form&>(*control), targets);
            continue;
        }
        ClickTarget target;
        target.id = control->GetId();
        const Point corner = control->LocalToScreen(Point(0, 0));
        const Vector2 size = control->GetSize();
        // Right and bottom are the last pixels inside: a control at x 20 that is 100 wide spans 20
        // to 119.
        target.area = Rect(corner.x, corner.y, corner.x + static_cast<int32_t>(size.x) - 1,
                           corner.y + static_cast<int32_t>(size.y) - 1);
        targets.Append(target);
    }
}
} // namespace

void ShowControl(Control* control, int flag)
{
    if (!control)
        return;
    control->SetVisible(flag);
    control->SetEnabled(flag);
}

const SpriteAnim* LayoutAnim(const SpriteCollection& collection, const char* spriteName, const char* itemName,
                             int32_t anim)
{
    const Sprite* sprite = collection.FindSprite(spriteName);
    const SpriteItem* item = sprite ? sprite->Find(itemName) : nullptr;
    return item ? item->GetAnim(anim) : nullptr;
}

void MenuScene::ListClickTargets(Array<ClickTarget>& targets) const
{
    if (AcceptsClicks())
        CollectTargets(*this, targets);
}

void MenuScene::DescribeState(StateFields& fields) const
{
    fields.Add("fadeState", static_cast<int32_t>(fadeState));
    fields.Add("cursorPicture", cursorPicture);
}

GameSharedData& MenuScene::Shared() const
{
    return Owner<GameSharedData>();
}

void MenuScene::PlayClick()
{
    SoundClip& click = Shared().clickSound;
    if (!click.IsPlaying())
        click.Play(0);
}

// A second call during the fade-out replaces the key and starts the fade over.
void MenuScene::LeaveFor(const char* sceneKey)
{
    pendingKey = sceneKey;
    elapsed = 0.0f;
    fadeState = FADE_OUT;
    PlayClick();
}

int MenuScene::UpdateFade(float step, const Sprite* fadeIn, const Sprite* fadeOut)
{
    if (fadeState == ACTIVE)
        return 0;
    elapsed += step;
    const Sprite* fade = fadeState == FADE_IN ? fadeIn : fadeOut;
    const SpriteItem* item = fade ? fade->GetItem(0) : nullptr;
    // A missing picture gives a duration of 0, so the fade ends on the first call. With 0.5
    // seconds and steps of 0.2 it ends on the third call, at 0.6.
    const float duration = item ? item->Duration() : 0.0f;
    if (duration <= elapsed)
    {
        if (fadeState == FADE_IN)
        {
            fadeState = ACTIVE;
            elapsed = 0.0f;
        }
        else
        {
            // The state stays FADE_OUT, so further calls set the same key again.
            nextKey = pendingKey;
        }
    }
    // This is 1 even on the call that ends the fade-in: the controls start with the next frame.
    return 1;
}

void MenuScene::UpdateControls(float step)
{
    int handled = 0;
    Form::Update(step, Shared().input, handled, Vector2());
}

void MenuScene::StartPointer()
{
    const Point at = Shared().input.pointer;
    pointer = Vector2(static_cast<float>(at.x), static_cast<float>(at.y));
}

// Call it after UpdateControls; the other way round the controls would get the frame's input with
// these flags already cleared.
void MenuScene::TrackPointer()
{
    InputState& input = Shared().input;
    input.mouseMoved.happened = 0;
    input.leftDown.happened = 0;
    input.leftUp.happened = 0;
    StartPointer();
}

void MenuScene::RenderControls()
{
    Form::Render(Shared().display);
}

void MenuScene::DrawCursor(const Sprite* cursor, int32_t picture) const
{
    const SpriteItem* item = cursor ? cursor->GetItem(picture) : nullptr;
    if (item)
        item->Draw(Shared().display, pointer, elapsed);
}

void MenuScene::Load(LayoutRef<SpriteCollection>& collection, const char* path) const
{
    collection.Acquire(Shared().collectionCache, path);
}

void MenuScene::Load(LayoutRef<Sprite>& sprite, const char* path) const
{
    sprite.Acquire(Shared().spriteCache, path);
}

SpriteButton* MenuScene::MakeButton(Form& parent, const SpriteCollection& collection, int32_t buttonId,
                                    const char* normal, const char* hover, const char* pressed,
                                    const SpriteAnim* place) const
{
    auto button = std::make_unique<SpriteButton>();
    button->SetId(buttonId);
    button->SetNormalFrame(collection.FindSprite(normal));
    button->SetHoverFrame(collection.FindSprite(hover));
    button->SetPressedFrame(collection.FindSprite(pressed));
    button->SetPositionFrom(place);
    // Fits the button to its picture, so the frames have to be set before.
    button->FitToImage();
    // The bare pointer is taken before the move and stays good for as long as parent keeps the
    // button.
    SpriteButton* kept = button.get();
    parent.AddChild(std::move(button));
    return kept;
}
