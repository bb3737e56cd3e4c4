/*
 * Plays the items of one sprite in order, each for its own duration, with elapsed counted from the
 * start of the current item. Once the last item has run out, or Return is released, Update sets
 * nextKey to name the scene that follows.
 */
#include "scenes/TitleScene.h"

#include "app/SharedData.h"
#include "playerdata/ProfileFolder.h"

int TitleScene::Enter()
{
    elapsed = 0.0f;
    done = 0;
    if (!sprite)
    {
        SharedData& shared = Owner<SharedData>();
        sprite = std::make_unique<Sprite>();
        sprite->SetCache(&shared.pictureCache);
        sprite->LoadFromFile("data\\Title.spr");
    }
    pictureIndex = 0;
    return 1;
}

int TitleScene::Leave()
{
    sprite.reset();
    return 1;
}

int TitleScene::Update(float step, int)
{
    InputState& input = Owner<SharedData>().input;
    elapsed += step;
    const SpriteItem* item = sprite ? sprite->GetItem(pictureIndex) : nullptr;
    const int32_t count = sprite ? sprite->Count() : 0;
    // A missing item counts as lasting zero seconds, so without a loaded picture the first step
    // longer than zero ends the title.
    if ((item ? item->Duration() : 0.0f) < elapsed)
    {
        if (pictureIndex < count - 1)
        {
            ++pictureIndex;
            elapsed = 0.0f;
        }
        else
        {
            done = 1;
        }
    }
    // Only a release skips: holding Return down does not.
    if (input.releaseLatch[KeyCode::PhoneReturn])
    {
        // Cleared so that the same release is not read a second time.
        input.releaseLatch[KeyCode::PhoneReturn] = 0;
        done = 1;
    }
    if (done)
        nextKey = AnyProfileExists() ? "SCENE_MAIN_MENU" : "SCENE_SELECT_PROFILE";
    return 1;
}

int TitleScene::Render()
{
    const SpriteItem* item = sprite ? sprite->GetItem(pictureIndex) : nullptr;
    if (item)
        item->Draw(Owner<SharedData>().display, Vector2(), elapsed);
    return 1;
}
