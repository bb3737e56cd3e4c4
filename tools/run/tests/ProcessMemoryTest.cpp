/*
 * Checks the reading of a process's peak and resident memory in kilobytes from the text of a Linux
 * status file. Parse works on text handed to it, so odd contents can be tried, while Read gets the
 * sizes of the running process.
 */
#include "ProcessMemory.h"

#include <gtest/gtest.h>

TEST(ProcessMemory, ReadsThePeakAndResidentKilobytesOfAStatusFile)
{
    // VmPeak, the peak of virtual memory, stands first but must not be taken: the peak wanted is
    // VmHWM, the most memory ever resident.
    const std::string status = "Name:\ttandoval-run\nVmPeak:\t  301234 kB\nVmHWM:\t   29800 kB\n"
                               "VmRSS:\t   28392 kB\nThreads:\t1\n";
    int64_t peak = 0;
    int64_t resident = 0;
    ASSERT_TRUE(ProcessMemory::Parse(status, peak, resident));
    EXPECT_EQ(peak, 29800);
    EXPECT_EQ(resident, 28392);
}

TEST(ProcessMemory, RefusesAStatusWithoutBothSizesOrWithSizesItCannotRead)
{
    const char* statuses[] = {
        "VmHWM:\t 29800 kB\n",                             // no resident size
        "VmRSS:\t 28392 kB\n",                             // no peak
        "VmHWM:\t kB\nVmRSS:\t 28392 kB\n",                // no number
        "VmHWM:\t -5 kB\nVmRSS:\t 28392 kB\n",             // below zero
        "VmHWM:\t 29800 MB\nVmRSS:\t 28392 kB\n",          // another unit
        "VmHWM:\t 99999999999999999999 kB\nVmRSS: 1 kB\n", // too large
        "",
    };
    for (const char* status : statuses)
    {
        int64_t peak = 0;
        int64_t resident = 0;
        EXPECT_FALSE(ProcessMemory::Parse(status, peak, resident)) << status;
    }
}

TEST(ProcessMemory, TheRunnersOwnSizesAreThere)
{
    int64_t peak = 0;
    int64_t resident = 0;
    ASSERT_TRUE(ProcessMemory::Read(peak, resident));
    EXPECT_GT(resident, 0);
    // The peak is the high-water mark of the resident size, so it cannot lie below it.
    EXPECT_GE(peak, resident);
}
