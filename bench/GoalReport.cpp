/*
 * Collects the times of the runs while the library reports them, and prints the comparisons once
 * all are in. ReportRuns files each run under its benchmark's name, Finalize picks the pairs to
 * compare, and Seconds reduces what was filed to one time or a reason for having none. Everything
 * is kept in seconds, so benchmarks registered with different units can be divided by each other.
 * The comparisons depend on exact benchmark names and prefixes; a name that was filtered out or
 * changed gives a line with a dash instead of a ratio.
 */
#include "GoalReport.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <ostream>

namespace
{
// Three significant digits in the largest unit that keeps the value at 1 or above.
std::string Time(double seconds)
{
    // Ordered from largest to smallest, as the search below stops at the first unit that fits:
    // 0.0025 is under 1 but not under 1e-3, so it prints as "2.5 ms".
    static const struct
    {
        double size;
        const char* name;
    } units[] = {{1.0, "s"}, {1e-3, "ms"}, {1e-6, "us"}, {1e-9, "ns"}};
    size_t unit = 0;
    // Stops at the last entry, so zero and times below a nanosecond are still given in ns.
    while (unit + 1 < std::size(units) && seconds < units[unit].size)
        ++unit;
    char text[32];
    std::snprintf(text, sizeof text, "%.3g %s", seconds / units[unit].size, units[unit].name);
    return text;
}

bool StartsWith(const std::string& text, const char* prefix)
{
    // Searching backwards from position 0 can match only at the start, so the rest of the text is
    // not scanned.
    return text.rfind(prefix, 0) == 0;
}
} // namespace

void GoalReport::ReportRuns(const std::vector<Run>& runs)
{
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs)
    {
        // The run name carries no aggregate suffix, so the repetitions of a benchmark and their
        // median meet in one entry.
        const std::string name = run.run_name.str();
        // Must come before results[name], which creates the entry; after it, no name would ever
        // look new.
        if (!results.count(name))
            order.push_back(name);
        Measured& measured = results[name];
        // The adjusted time is per iteration in the run's own unit, and the multiplier is units
        // per second: 250 us / 1e6 = 0.00025 s.
        const double seconds = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
        // One failed repetition marks the whole benchmark, since Seconds looks at the error before
        // any time. Aggregates other than the median, such as the mean, are passed over.
        if (run.error_occurred)
            measured.error = run.error_message;
        else if (run.run_type == Run::RT_Iteration)
            measured.seconds.push_back(seconds);
        else if (run.aggregate_name == "median")
            measured.median = seconds;
    }
}

double GoalReport::Seconds(const std::string& name, std::string& why) const
{
    const auto found = results.find(name);
    if (found == results.end())
    {
        why = "not run";
        return -1.0;
    }
    const Measured& measured = found->second;
    if (!measured.error.empty())
    {
        why = "error: " + measured.error;
        return -1.0;
    }
    // The initial -1 means that no median was reported; the repetitions are then reduced here.
    if (measured.median >= 0.0)
        return measured.median;
    if (measured.seconds.empty())
    {
        why = "no time";
        return -1.0;
    }
    // Sorts a copy, leaving the stored runs in the order they came. Times 1, 2, 4, 10 give middle
    // = 2 and (2 + 4) / 2 = 3; with three times the second is taken.
    std::vector<double> sorted = measured.seconds;
    std::sort(sorted.begin(), sorted.end());
    const size_t middle = sorted.size() / 2;
    return sorted.size() % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2.0;
}

void GoalReport::Goal(const std::string& name, const std::string& referenceName, double reference,
                      double bound) const
{
    std::string why;
    const double seconds = Seconds(name, why);
    // Looked up only when the benchmark itself has a time, so that its own reason is not
    // overwritten by the reference's. A named reference replaces the number passed in.
    if (seconds >= 0.0 && !referenceName.empty())
        reference = Seconds(referenceName, why);
    const std::string what = name + " / " + (referenceName.empty() ? Time(reference) : referenceName);
    char line[256];
    if (seconds < 0.0 || reference < 0.0)
        std::snprintf(line, sizeof line, "  %-56s     -  <= %-4g %s\n", what.c_str(), bound, why.c_str());
    else
    {
        // 150 us over a 100 us reference gives 1.50, which misses a bound of 1; a ratio equal to
        // the bound is met.
        const double ratio = seconds / reference;
        std::snprintf(line, sizeof line, "  %-56s %6.2f  <= %-4g %-6s (%s)\n", what.c_str(), ratio, bound,
                      ratio <= bound ? "met" : "MISSED", Time(seconds).c_str());
    }
    GetOutputStream() << line;
}

void GoalReport::Finalize()
{
    ConsoleReporter::Finalize();
    std::ostream& out = GetOutputStream();
    out << "\nGoals (median real time over its reference, and the bound the ratio must keep):\n";
    Goal("BM_BlitMasked64", "BM_PixmanMasked64", 0.0, 1.0);
    Goal("BM_BlitCopy640x480", "BM_Memcpy640x480", 0.0, 2.0);
    Goal("BM_PlayFrame", "", 1e-3, 1.0);
    Goal("BM_LoadPuzzle", "", 200e-3, 1.0);
    bool anyRules = false;
    // These cases are registered under many names, so they are found by prefix, and walking the
    // order list keeps them as they ran, where the map would sort them.
    for (const std::string& name : order)
        if (StartsWith(name, "BM_SearchRoute/") || StartsWith(name, "BM_IsSolvable/"))
        {
            Goal(name, "", 100e-6, 1.0);
            anyRules = true;
        }
    // No benchmark has this name, so the line reads "not run" and the goal stays visible when the
    // searches were filtered out.
    if (!anyRules)
        Goal("BM_SearchRoute/...", "", 100e-6, 1.0);

    out << "\nThe drawing modes beside pixman (the same 48 sprites; the scaled draw writes 2.25 times the "
           "pixels):\n";
    // The full-screen copy is left out because its pixel count differs from the board's and it is
    // already set against memcpy.
    for (const std::string& name : order)
        if (StartsWith(name, "BM_Blit") && name != "BM_BlitCopy640x480")
        {
            std::string why;
            const double seconds = Seconds(name, why), pixman = Seconds("BM_PixmanMasked64", why);
            char line[160];
            if (seconds < 0.0 || pixman < 0.0)
                std::snprintf(line, sizeof line, "  %-56s     -  %s\n",
                              (name + " / BM_PixmanMasked64").c_str(), why.c_str());
            else
                std::snprintf(line, sizeof line, "  %-56s %6.2f  (%s)\n",
                              (name + " / BM_PixmanMasked64").c_str(), seconds / pixman,
                              Time(seconds).c_str());
            out << line;
        }
}
