#pragma once

#include <cstdint>

// The millisecond tick the frame loop measures its steps with. The real clock follows the system; a
// virtual one stands still until whoever drives the game moves it, so a scripted run is the same every time.
class Clock
{
public:
    static Clock Real();
    static Clock Virtual();

    uint32_t Tick() const;
    // Moves a virtual clock on; a real one ignores it.
    void Advance(uint32_t milliseconds);

private:
    explicit Clock(bool isVirtual) : isVirtual(isVirtual) {}

    bool isVirtual;
    uint32_t now = 0;
};
