// The benchmark program: the library's console report with the goals after it, or the library's own report
// in the format asked for (--benchmark_format=json or csv), alone on stdout.
#include "GoalReport.h"

#include <benchmark/benchmark.h>

#include <cstring>

namespace
{
bool AsksForOtherFormat(int argc, char** argv)
{
    const char* const flag = "--benchmark_format=";
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], flag, std::strlen(flag)) == 0 &&
            std::strcmp(argv[i] + std::strlen(flag), "console") != 0)
            return true;
    return false;
}
} // namespace

int main(int argc, char** argv)
{
    const bool ownReport = !AsksForOtherFormat(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    if (ownReport)
    {
        GoalReport report;
        benchmark::RunSpecifiedBenchmarks(&report);
    }
    else
    {
        benchmark::RunSpecifiedBenchmarks();
    }
    benchmark::Shutdown();
    return 0;
}
