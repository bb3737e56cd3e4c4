#pragma once

// The local calendar date and wall-clock time. Tests and the headless backend fix the time it reports so
// that dated output (the day's log file) is reproducible.
class LocalTime
{
public:
    int year = 0;
    int month = 0; // 1..12
    int day = 0;   // 1..31
    int hour = 0;  // 0..23
    int minute = 0;
    int second = 0;
    int milliseconds = 0;

    // The fixed time when one is set, otherwise the system's local time.
    static LocalTime Now();
    static void SetFixed(const LocalTime& time);
    static void ClearFixed();
};
