#pragma once

#include "app/InputState.h"
#include "app/SceneManager.h"
#include "assets/FontCache.h"
#include "assets/GlyphStripFont.h"
#include "assets/LayoutCache.h"
#include "assets/PictureCache.h"
#include "assets/Sprite.h"
#include "assets/SpriteCollection.h"
#include "core/String.h"
#include "graphics/Gf2D.h"

#include <cstdint>

class Platform;

// The scene manager with everything the scenes share: the display, the input, the puzzle sprites, the
// picture, font and layout caches, two strip fonts and the music switch. Scenes reach it through their owner.
class SharedData : public SceneManager
{
public:
    SharedData() = default;
    ~SharedData() override;

    // Draws the current scene and shows the frame, unless a switch is pending: then the last picture stays.
    int Render() override;

    // Shows the back buffer as it is now; the loading screen does so while a long load holds up the frame
    // loop. 0 when the display refuses (a drawing state left pushed).
    int PresentFrame();

    // The window the display's frames are shown in; set when the display is created. Not owned.
    void SetWindow(Platform* shownIn, int doubleSize);

    // Asks the desktop where the pointer is and keeps it as the input's pointer (in game coordinates);
    // without a window to ask, the pointer stays where the last mouse message put it. Every scene entry
    // runs it, so no scene starts its cursor anywhere but under the player's hand.
    void RefreshPointer();

    SpriteCollection puzzleSprites;
    Gf2D display;
    InputState input;
    GlyphStripFont font;
    GlyphStripFont blackFont;
    String puzzleCollectionName;
    PictureCache pictureCache;
    FontCache fontCache;
    // After the picture cache, so that they give their pictures back before it goes.
    LayoutCache<SpriteCollection> collectionCache{pictureCache};
    LayoutCache<Sprite> spriteCache{pictureCache};
    int32_t musicSwitchCopy = 0;
    int32_t musicSwitch = 0;

protected:
    void PrepareEntry() override { RefreshPointer(); }

private:
    void ShowScreen();

    Platform* window = nullptr;
    // Client pixels per game pixel, as a shift: 1 in the double-size window.
    int32_t clientShift = 0;
};
