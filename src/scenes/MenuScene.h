#pragma once

#include "app/Scene.h"
#include "assets/LayoutRef.h"
#include "core/String.h"
#include "core/Vector2.h"
#include "ui/Form.h"

#include <cstdint>

class GameSharedData;
class InputState;
class Sprite;
class SpriteAnim;
class SpriteButton;
class SpriteCollection;

// The shape every front-end screen with controls shares: the scene is the root form of its controls, so
// their events arrive at its OnEvent; it fades in and out through two pictures, follows the mouse with a
// cursor of its own and plays the click sound.
class MenuScene : public Scene, public Form
{
public:
    enum FadeState
    {
        FADE_IN = 0,
        ACTIVE = 1,
        FADE_OUT = 2,
    };

    void ListClickTargets(Array<ClickTarget>& targets) const override;
    void DescribeState(StateFields& fields) const override;

    float elapsed = 0.0f;
    FadeState fadeState = FADE_IN;
    String pendingKey;
    Vector2 pointer;
    int32_t cursorPicture = 0;

protected:
    GameSharedData& Shared() const;
    // A click while the sound still plays makes no second one.
    void PlayClick();
    // Leaves through the fade-out.
    void LeaveFor(const char* sceneKey);
    // The fade state machine; 1 while fading (then nothing else of the scene moves). At the end of the
    // fade-out the next key becomes the pending key.
    int UpdateFade(float step, const Sprite* fadeIn, const Sprite* fadeOut);
    // The controls with this frame's input, from the root at (0, 0).
    void UpdateControls(float step);
    // The cursor starts where the pointer is, which the desktop was asked when the scene was entered.
    void StartPointer();
    // The cursor follows the pointer; the frame's move, press and release flags are taken (cleared).
    void TrackPointer();
    void RenderControls();
    void DrawCursor(const Sprite* cursor, int32_t picture) const;
    // Takes a collection or sprite from the shared layout caches (which read it, through the picture cache,
    // when no one holds it).
    void Load(LayoutRef<SpriteCollection>& collection, const char* path) const;
    void Load(LayoutRef<Sprite>& sprite, const char* path) const;
    // A picture button from a collection: prefix + the three suffixes, placed at the anim, fitted to its
    // normal picture. Owned by parent; returned for the scene to keep.
    SpriteButton* MakeButton(Form& parent, const SpriteCollection& collection, int32_t buttonId,
                             const char* normal, const char* hover, const char* pressed,
                             const SpriteAnim* place) const;
    // Whether a script can reach the controls now.
    virtual int AcceptsClicks() const { return fadeState == ACTIVE; }
};

// Shows and enables a control, or hides and disables it; a missing control is passed over.
void ShowControl(Control* control, int flag);

// The anim index of a named item of a named sprite; null when any is missing.
const SpriteAnim* LayoutAnim(const SpriteCollection& collection, const char* spriteName, const char* itemName,
                             int32_t anim);
