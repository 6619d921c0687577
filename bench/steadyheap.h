#pragma once

#include <benchmark/benchmark.h>
#include <malloc.h>

// The main() of a benchmark that compares sizes of one workload. glibc gives a freed heap back
// to the system and faults it in again at the next use, and moves its thresholds as blocks come
// and go: that would measure the allocator's history, not the code. A steady heap makes every
// size comparable.
namespace orv::bench {

inline int runWithSteadyHeap(int argc, char** argv)
{
    mallopt(M_TRIM_THRESHOLD, 512 * 1024 * 1024);
    mallopt(M_MMAP_THRESHOLD, 512 * 1024 * 1024);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace orv::bench
