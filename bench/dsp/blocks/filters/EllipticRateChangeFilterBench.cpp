/*
 * Times one filter, designed once for 48 kHz, running in place over a single noise block, so each
 * pass filters the output of the pass before it.
 */
#include "dsp/blocks/filters/EllipticRateChangeFilter.h"

#include <benchmark/benchmark.h>

#include <vector>

using namespace QN::ZRB::TK;

namespace
{

// Samples per second of the spring reverbs' 2:1 rate-change low-pass over blocks of the given size.
void ellipticRateChange(benchmark::State& state)
{
    const int n = int(state.range(0));
    EllipticRateChangeFilter filter;
    filter.design(48000.0f);
    std::vector<float> x(static_cast<size_t>(n));
    unsigned noise = 1;
    for (auto& v : x)
    {
        // The shift leaves 24 bits, which a float holds exactly, so v lies in [-0.5, 0.5).
        noise = noise * 1664525u + 1013904223u;
        v = float(noise >> 8) / float(1u << 24) - 0.5f;
    }
    for (auto _ : state)
    {
        filter.process(x.data(), x.data(), n);
        benchmark::DoNotOptimize(x.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * n);
}

} // namespace

BENCHMARK(ellipticRateChange)->Arg(64)->Arg(512);
