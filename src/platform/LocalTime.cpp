/*
 * Reads the system clock and splits it into local calendar fields, unless a fixed time, shared by
 * the whole program, is set.
 */
#include "platform/LocalTime.h"

#include <ctime>

namespace
{
bool fixedSet = false;
LocalTime fixedTime;
} // namespace

LocalTime LocalTime::Now()
{
    if (fixedSet)
        return fixedTime;
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    tm parts{};
    localtime_r(&now.tv_sec, &parts);
    LocalTime time;
    // tm counts years from 1900 and months from 0, so 100 and 0 become 2000 and 1.
    time.year = parts.tm_year + 1900;
    time.month = parts.tm_mon + 1;
    time.day = parts.tm_mday;
    time.hour = parts.tm_hour;
    time.minute = parts.tm_min;
    // A leap second reads as the last second of its minute.
    time.second = parts.tm_sec < 60 ? parts.tm_sec : 59;
    time.milliseconds = static_cast<int>(now.tv_nsec / 1000000);
    return time;
}

void LocalTime::SetFixed(const LocalTime& time)
{
    fixedTime = time;
    fixedSet = true;
}

void LocalTime::ClearFixed()
{
    // The flag alone decides; the stored time may stay.
    fixedSet = false;
}
