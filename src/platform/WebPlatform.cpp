/*
 * Gives the browser page event and fullscreen steps that return at once, and lets every start run.
 */
#include "platform/WebPlatform.h"

#ifdef __EMSCRIPTEN__

int WebPlatform::ClaimSingleInstance(const std::string&)
{
    return 1;
}

void WebPlatform::PumpEvents()
{
    PollEvents();
}

int WebPlatform::WaitForEvents()
{
    return 0;
}

void WebPlatform::ApplyFullscreen(bool) {}

bool WebPlatform::StartsFullscreen(int) const
{
    return false;
}

#endif
