/*
 * Shows one named picture with an OK button over a scene and holds back the input while it is
 * visible. Build supplies the collection and the button, Show picks the picture, and the button's
 * click comes back through OnEvent, which hides the notice and tells the listener.
 */
#include "ui/NoticeDialog.h"

#include "assets/Sprite.h"
#include "assets/SpriteCollection.h"
#include "assets/SpriteItem.h"
#include "core/Log.h"
#include "ui/SpriteButton.h"

#include <memory>

NoticeDialog::NoticeDialog()
{
    SetId(NOTICE_ID);
    SetPosition(Vector2());
    SetVisible(0);
    SetEnabled(0);
}

void NoticeDialog::Build(const SpriteCollection& notices)
{
    // Only the address is kept. Until it is set, Show finds no picture and returns 0.
    collection = &notices;
    auto button = std::make_unique<SpriteButton>();
    button->SetId(OK_ID);
    button->SetNormalFrame(notices.FindSprite("BUTTON_OK_NORMAL"));
    button->SetHoverFrame(notices.FindSprite("BUTTON_OK_OVER"));
    button->SetPressedFrame(notices.FindSprite("BUTTON_OK_CLICK"));
    const Sprite* place = notices.FindSprite("NOTICE_POS");
    const SpriteItem* item = place ? place->Find("POS") : nullptr;
    button->SetPositionFrom(item ? item->GetAnim(0) : nullptr);
    button->FitToImage();
    button->SetListener(this);
    okButton = button.get();
    AddChild(std::move(button));
}

int NoticeDialog::Show(const char* name)
{
    const Sprite* picture = collection ? collection->FindSprite(String("NOTICE_") + name) : nullptr;
    if (!picture)
    {
        WriteLog(String("Can't find the notice ") + name + " in " + COLLECTION);
        return 0;
    }
    // The picture carries its place on the screen, so the notice keeps standing at (0, 0) with the size it
    // has.
    SetFrame(picture);
    message = name;
    SetVisible(1);
    SetEnabled(1);
    return 1;
}

void NoticeDialog::Hide()
{
    message = "";
    SetVisible(0);
    SetEnabled(0);
}

void NoticeDialog::Update(float dt, InputState& input, int& handled, const Vector2& origin)
{
    if (!IsVisible())
        return;
    SpriteDialog::Update(dt, input, handled, origin);
    // Whatever the pointer did was meant for the notice.
    handled = 1;
}

int NoticeDialog::OnEvent(int32_t controlId, int code, int px, int py)
{
    if (controlId == OK_ID && code == EVENT_CLICK)
    {
        // Hiding comes first, so a listener that calls Show from its handler keeps the new notice
        // on the screen.
        Hide();
        Form* receiver = FindListener();
        if (receiver && receiver != this)
            receiver->OnEvent(OK_ID, EVENT_CLICK, px, py);
    }
    return 1;
}
