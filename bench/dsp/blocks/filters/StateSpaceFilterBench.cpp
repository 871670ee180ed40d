/*
 * Times state-space filters of four orders through one template: the matrices are filled and
 * discretised once, outside the timing, and a sine block is then filtered in place on every pass.
 */
#include "dsp/blocks/filters/StateSpaceFilter.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace TK = QN::ZRB::TK;

namespace
{

// A stable diagonally dominant network, discretised at 48 kHz, run over blocks of 256 samples.
template <typename Filter> void process(benchmark::State& bench)
{
    Filter f;
    f.allocate();
    for (int r = 0; r < Filter::order; ++r)
    {
        // Off the diagonal, 100 * (r - k) flips sign when r and k swap, so those terms cancel in
        // the energy sum and the negative diagonal alone makes the states decay. Row 1 of order 3
        // reads 100, -8000, -100.
        for (int k = 0; k < Filter::order; ++k)
            f.a(r, k) = r == k ? -4000.0 * (r + 1) : 100.0 * (r - k);
        f.b(r) = 1000.0;
        f.c(r) = 1.0 / Filter::order;
    }
    f.discretize(48000.0);
    std::vector<float> buffer(256);
    for (size_t i = 0; i < buffer.size(); ++i)
        buffer[i] = std::sin(0.05f * static_cast<float>(i));
    for (auto _ : bench)
    {
        f.process(buffer.data(), buffer.data(), 256);
        benchmark::DoNotOptimize(buffer.data());
    }
    bench.SetItemsProcessed(bench.iterations() * 256);
}

} // namespace

BENCHMARK(process<TK::StateSpaceFilter3d>);
BENCHMARK(process<TK::StateSpaceFilter5d>);
BENCHMARK(process<TK::StateSpaceFilter7d>);
BENCHMARK(process<TK::StateSpaceFilter10d>);
