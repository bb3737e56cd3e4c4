#pragma once

#include <cstdint>
#include <string>

// The runner's own memory as Linux tells it in /proc/self/status: the peak and the present resident size.
class ProcessMemory
{
public:
    // Kilobytes of "VmHWM" and "VmRSS"; false when either cannot be read.
    static bool Read(int64_t& peakKb, int64_t& residentKb);
    // The same from the text of a status file.
    static bool Parse(const std::string& status, int64_t& peakKb, int64_t& residentKb);
    // Starts the peak again from the present size, so the next reading is the peak since now.
    static bool ResetPeak();
};
