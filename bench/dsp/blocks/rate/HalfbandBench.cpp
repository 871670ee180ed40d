#include "dsp/amps/framework/OversampledStageCurve.h"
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

// Runs a design over blocks of blockSize base-rate samples (a zeroed state, as after its init or fill);
// reports base-rate samples per second.
template <typename State, auto op, int inFactor, int outFactor> void resample(benchmark::State& bench)
{
    State state{};
    const std::vector<float> in = signal(blockSize * inFactor);
    std::vector<float> out(static_cast<size_t>(blockSize * outFactor));
    for (auto _ : bench)
    {
        int n = blockSize * inFactor;
        op(state, in.data(), out.data(), n);
        benchmark::DoNotOptimize(out.data());
    }
    bench.SetItemsProcessed(bench.iterations() * blockSize);
}

// A stage curve at 4x over blocks of 64 samples, five stages in a row as an amp's preamp runs them, the
// four values of each input sample read at once; reports base-rate samples per second.
void stageCurves4x(benchmark::State& bench)
{
    constexpr int stages = 5, block = 64;
    QN::ZRB::FX::VN3::OversampledStageCurve curves[stages];
    for (auto& stage : curves)
    {
        stage.table.allocate(1024, -4.0f, 4.0f);
        stage.table.fillArctangent(0.0f, 0.0f);
    }
    std::vector<float> in = signal(block);
    for (float& v : in)
        v *= 3.0f;
    std::vector<float> samples(block);
    for (auto _ : bench)
    {
        samples = in;
        for (auto& stage : curves)
            stage.processFourAtOnce(samples.data(), block, true);
        benchmark::DoNotOptimize(samples.data());
    }
    bench.SetItemsProcessed(bench.iterations() * block);
}

} // namespace

BENCHMARK(stageCurves4x);
BENCHMARK(resample<TK::HalfbandState, TK::halfbandUpsample2x, 1, 2>)->Name("upsample2x");
BENCHMARK(resample<TK::HalfbandState, TK::halfbandDownsample2x, 2, 1>)->Name("downsample2x");
BENCHMARK(resample<TK::HalfbandState, TK::halfbandUpsample4x, 1, 4>)->Name("upsample4x");
BENCHMARK(resample<TK::HalfbandState, TK::halfbandDownsample4x, 4, 1>)->Name("downsample4x");
BENCHMARK(resample<TK::IirHalfband2xState, TK::iirHalfbandUpsample2x, 1, 2>)->Name("iirUpsample2x");
BENCHMARK(resample<TK::IirHalfband2xState, TK::iirHalfbandDownsample2x, 2, 1>)->Name("iirDownsample2x");
BENCHMARK(resample<TK::FirHalfband2xState, TK::firHalfbandUpsample2x, 1, 2>)->Name("fir35Upsample2x");
BENCHMARK(resample<TK::FirHalfband2xState, TK::firHalfbandDownsample2x, 2, 1>)->Name("fir35Downsample2x");
BENCHMARK(resample<TK::FirHalfband59State, TK::firHalfband59Upsample2x, 1, 2>)->Name("fir59Upsample2x");
BENCHMARK(resample<TK::FirHalfband59State, TK::firHalfband59Downsample2x, 2, 1>)->Name("fir59Downsample2x");
