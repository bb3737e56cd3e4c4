#pragma once

#ifdef __EMSCRIPTEN__

#include "platform/SdlPlatform.h"

// The game in a web page, on the same SDL2 backend as the desktop: SDL draws into the page's canvas, which
// the page scales to the window. What a page cannot do stays out: nothing may block (the browser calls the
// loop a frame at a time, and a wait would freeze the tab), there is no other copy to refuse, and the page
// is already all the game has, so it neither opens full screen nor switches with Alt+Enter (the page's own
// button does that).
class WebPlatform : public SdlPlatform
{
public:
    int ClaimSingleInstance(const std::string& gameFolder) override;

protected:
    void PumpEvents() override;
    // Nothing arrives while the loop waits: the browser delivers events between frames.
    int WaitForEvents() override;
    void ApplyFullscreen(bool on) override;
    bool StartsFullscreen(int doubleSize) const override;
};

#endif
