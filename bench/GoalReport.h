#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

// The console report, followed by the speed goals side by side: each as the measured time over a reference
// (another benchmark of the same run, or a fixed time) and the bound that ratio must keep. A benchmark's
// time is the median of its repetitions (real time), or its one run without repetitions.
class GoalReport : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override;
    void Finalize() override;

private:
    struct Measured
    {
        std::vector<double> seconds; // every repetition
        double median = -1.0;        // from the library's own median, when it made one
        std::string error;
    };

    // The time of one benchmark in seconds; negative with `why` set when it has none.
    double Seconds(const std::string& name, std::string& why) const;
    // One line: the time of `name` over that of `referenceName` (another benchmark of the run) or over
    // `reference` seconds when it is empty; the goal holds while the ratio is at most `bound`.
    void Goal(const std::string& name, const std::string& referenceName, double reference,
              double bound) const;

    std::map<std::string, Measured> results;
    std::vector<std::string> order; // names as they ran
};
