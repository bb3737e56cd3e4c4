/*
 * Reads the process's peak and present memory from the text Linux keeps under /proc. Read loads
 * the whole status file and passes it to Parse, which offers every line to Field once for each of
 * the two values.
 */
#include "ProcessMemory.h"

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace
{
// The kilobytes of a line "NAME:   1234 kB"; false when the line is another or its number does not fit.
bool Field(const std::string& line, const char* name, int64_t& kb)
{
    const std::string prefix = std::string(name) + ":";
    if (line.compare(0, prefix.size(), prefix) != 0)
        return false;
    const char* start = line.c_str() + prefix.size();
    char* end = nullptr;
    errno = 0;
    const long long value = std::strtoll(start, &end, 10);
    // No digits, a number out of range and a negative one are all refused, and kb is then left
    // alone.
    if (end == start || errno != 0 || value < 0)
        return false;
    while (*end == ' ' || *end == '\t')
        ++end;
    if (std::string(end) != "kB")
        return false;
    kb = value;
    return true;
}
} // namespace

bool ProcessMemory::Parse(const std::string& status, int64_t& peakKb, int64_t& residentKb)
{
    bool peakFound = false;
    bool residentFound = false;
    std::istringstream lines(status);
    for (std::string line; std::getline(lines, line);)
    {
        // Field stands before the || so that it always runs, while a value found on an earlier
        // line stays found.
        peakFound = Field(line, "VmHWM", peakKb) || peakFound;
        residentFound = Field(line, "VmRSS", residentKb) || residentFound;
    }
    return peakFound && residentFound;
}

bool ProcessMemory::Read(int64_t& peakKb, int64_t& residentKb)
{
    std::ifstream file("/proc/self/status");
    if (!file)
        return false;
    std::ostringstream text;
    text << file.rdbuf();
    return Parse(text.str(), peakKb, residentKb);
}

bool ProcessMemory::ResetPeak()
{
    // Writing 5 to clear_refs resets the peak resident size (Linux 4.0 on).
    std::ofstream file("/proc/self/clear_refs");
    if (!file)
        return false;
    file << "5";
    // Flushing makes the write happen now, so a refusal by the kernel shows in the result.
    file.flush();
    return static_cast<bool>(file);
}
