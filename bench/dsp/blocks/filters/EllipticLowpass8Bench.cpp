#include "dsp/blocks/filters/EllipticLowpass8.h"

#include <benchmark/benchmark.h>

#include <array>
#include <vector>

using namespace QN::ZRB::TK;

namespace
{

// Samples per second of the 2:1 rate change's eighth-order low-pass over blocks of the given size, the
// spring reverbs' and the oversampled heads' case.
void ellipticCascade(benchmark::State& state)
{
    const int n = int(state.range(0));
    std::array<BiquadSection, 4> sections{};
    for (auto& s : sections)
        s.init();
    designEllipticLowpass8(sections, 48000.0f);
    std::vector<float> x(static_cast<size_t>(n));
    unsigned noise = 1;
    for (auto& v : x)
    {
        noise = noise * 1664525u + 1013904223u;
        v = float(noise >> 8) / float(1u << 24) - 0.5f;
    }
    for (auto _ : state)
    {
        processCascade(sections, x.data(), x.data(), n);
        benchmark::DoNotOptimize(x.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * n);
}

} // namespace

BENCHMARK(ellipticCascade)->Arg(64)->Arg(512);
