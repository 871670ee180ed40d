#include "dsp/blocks/rate/FirHalfband.h"
#include "dsp/blocks/rate/Halfband.h"
#include "dsp/blocks/rate/IirHalfband2x.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace TK = QN::ZRB::TK;

namespace
{

constexpr int blockSize = 256;

std::vector<float> signal(int n)
{
    std::vector<float> x(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        x[static_cast<size_t>(i)] = std::sin(0.01f * static_cast<float>(i));
    return x;
}

// Runs op over blocks of blockSize base-rate samples; reports base-rate samples per second.
template <typename State, typename Op>
void run(benchmark::State& bench, State& state, Op op, int inSize, int outSize)
{
    const std::vector<float> in = signal(inSize);
    std::vector<float> out(static_cast<size_t>(outSize));
    for (auto _ : bench)
    {
        int n = inSize;
        op(state, in.data(), out.data(), n);
        benchmark::DoNotOptimize(out.data());
    }
    bench.SetItemsProcessed(bench.iterations() * blockSize);
}

void upsample2x(benchmark::State& bench)
{
    TK::HalfbandState s;
    TK::halfbandStateInit(s);
    run(bench, s, TK::halfbandUpsample2x, blockSize, 2 * blockSize);
}

void downsample2x(benchmark::State& bench)
{
    TK::HalfbandState s;
    TK::halfbandStateInit(s);
    run(bench, s, TK::halfbandDownsample2x, 2 * blockSize, blockSize);
}

void upsample4x(benchmark::State& bench)
{
    TK::HalfbandState s;
    TK::halfbandStateInit(s);
    run(bench, s, TK::halfbandUpsample4x, blockSize, 4 * blockSize);
}

void downsample4x(benchmark::State& bench)
{
    TK::HalfbandState s;
    TK::halfbandStateInit(s);
    run(bench, s, TK::halfbandDownsample4x, 4 * blockSize, blockSize);
}

void iirUpsample2x(benchmark::State& bench)
{
    TK::IirHalfband2xState s;
    s.fill(0.0f);
    run(bench, s, TK::iirHalfbandUpsample2x, blockSize, 2 * blockSize);
}

void iirDownsample2x(benchmark::State& bench)
{
    TK::IirHalfband2xState s;
    s.fill(0.0f);
    run(bench, s, TK::iirHalfbandDownsample2x, 2 * blockSize, blockSize);
}

void fir35Upsample2x(benchmark::State& bench)
{
    TK::FirHalfband2xState s;
    s.fill(0.0f);
    run(bench, s, TK::firHalfbandUpsample2x, blockSize, 2 * blockSize);
}

void fir35Downsample2x(benchmark::State& bench)
{
    TK::FirHalfband2xState s;
    s.fill(0.0f);
    run(bench, s, TK::firHalfbandDownsample2x, 2 * blockSize, blockSize);
}

void fir59Upsample2x(benchmark::State& bench)
{
    TK::FirHalfband59State s;
    s.fill(0.0f);
    run(bench, s, TK::firHalfband59Upsample2x, blockSize, 2 * blockSize);
}

void fir59Downsample2x(benchmark::State& bench)
{
    TK::FirHalfband59State s;
    s.fill(0.0f);
    run(bench, s, TK::firHalfband59Downsample2x, 2 * blockSize, blockSize);
}

} // namespace

BENCHMARK(upsample2x);
BENCHMARK(downsample2x);
BENCHMARK(upsample4x);
BENCHMARK(downsample4x);
BENCHMARK(iirUpsample2x);
BENCHMARK(iirDownsample2x);
BENCHMARK(fir35Upsample2x);
BENCHMARK(fir35Downsample2x);
BENCHMARK(fir59Upsample2x);
BENCHMARK(fir59Downsample2x);
