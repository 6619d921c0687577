#pragma once

#include <benchmark/benchmark.h>

namespace orv::bench {

// Reports a run over range(0) items: items per second, and the size for the complexity fit the
// benchmarks ask for (they are expected to grow linearly).
inline void finish(benchmark::State& state)
{
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetComplexityN(state.range(0));
}

} // namespace orv::bench
