#pragma once

#include <benchmark/benchmark.h>

// For benchmarks whose iteration processes one second of audio: the counter
// "RealTime" is seconds of audio per second of run time, the real-time factor.
inline void reportRealTime(benchmark::State& state)
{
    state.counters["RealTime"] = benchmark::Counter(1.0, benchmark::Counter::kIsIterationInvariantRate);
}
