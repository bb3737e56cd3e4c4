/*
 * Reads either SDL's millisecond timer or a counter that moves only through Advance.
 */
#include "platform/Clock.h"

#include <SDL2/SDL_timer.h>

Clock Clock::Real()
{
    return Clock(false);
}

Clock Clock::Virtual()
{
    return Clock(true);
}

uint32_t Clock::Tick() const
{
    return isVirtual ? now : SDL_GetTicks();
}

void Clock::Advance(uint32_t milliseconds)
{
    if (isVirtual)
        now += milliseconds;
}
