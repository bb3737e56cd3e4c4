#pragma once

#include "ui/SpriteDialog.h"

#include <cstdint>

class SpriteButton;
class SpriteCollection;

// A message over whatever a scene shows, in the look of the game's own messages: a picture "NOTICE_" + name
// of the collection "data\Notice.gan" with its OK button. While it is shown it takes every click, so nothing
// below it reacts; OK hides it and reports EVENT_CLICK with OK_ID to the notice's listener. A scene that is
// a form adds it as its last control, so that it is drawn over the rest; any other scene keeps it as a root
// of its own, updates and renders it last, and asks IsVisible whether it is still shown.
class NoticeDialog : public SpriteDialog
{
public:
    static constexpr int32_t NOTICE_ID = 0x70001;
    static constexpr int32_t OK_ID = 0x70002;
    static constexpr const char* COLLECTION = "data\\Notice.gan";

    NoticeDialog();

    void Update(float dt, InputState& input, int& handled, const Vector2& origin) override;
    int OnEvent(int32_t controlId, int code, int px, int py) override;

    // The collection must outlive the notice. Hidden until Show.
    void Build(const SpriteCollection& notices);
    // Shows the message; 0 (and the log names it) when the collection has no such picture, and then the
    // notice stays as it was.
    int Show(const char* message);
    void Hide();
    // The message shown, empty while hidden.
    const String& GetMessage() const { return message; }

private:
    const SpriteCollection* collection = nullptr;
    SpriteButton* okButton = nullptr;
    String message;
};
