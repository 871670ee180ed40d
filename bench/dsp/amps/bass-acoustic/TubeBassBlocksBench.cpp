#include "dsp/amps/bass-acoustic/AmblerTubePowerAmps.h"
#include "dsp/amps/bass-acoustic/CompactStateSpaceFilter.h"
#include "dsp/amps/bass-acoustic/TubePowerAmpCircuit.h"

#include "bench/RealTimeCounter.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

using namespace QN::ZRB::FX::VN3;

namespace
{

constexpr float fs = 48000.0f;

// One second of a loud bass note (A1 with its octave).
std::vector<float> oneSecondOfBass(float level)
{
    std::vector<float> x(static_cast<size_t>(fs));
    for (size_t i = 0; i < x.size(); ++i)
    {
        const double t = double(i) / fs;
        x[i] = float(
            level * (std::sin(6.283185307179586 * 55.0 * t) + 0.4 * std::sin(6.283185307179586 * 110.0 * t)));
    }
    return x;
}

// A compact filter of N states (a random stable network) over one second; argument: the block length.
template <int N> void compactFilter(benchmark::State& state)
{
    CompactStateSpaceFilter<N> f;
    f.allocateCompact();
    for (int r = 0; r < N; ++r)
    {
        f.a(r, r) = -300.0f * float(r + 1);
        if (r > 0) f.a(r, r - 1) = 150.0f;
        f.b(r) = 100.0f;
        f.c(r) = 0.1f;
    }
    f.discretizeCompact(fs);
    const int block = int(state.range(0));
    std::vector<float> x = oneSecondOfBass(0.3f);
    for (auto _ : state)
    {
        for (size_t i = 0; i + size_t(block) <= x.size(); i += size_t(block))
            f.process(x.data() + i, x.data() + i, block);
        benchmark::DoNotOptimize(x.data());
    }
    reportRealTime(state);
}
BENCHMARK(compactFilter<4>)->Arg(64)->Arg(256)->Unit(benchmark::kMicrosecond);
BENCHMARK(compactFilter<7>)->Arg(64)->Arg(256)->Unit(benchmark::kMicrosecond);

// The tube power amp of the four-tube head, oversampled as its kernel runs it, at a level that drives it
// into grid conduction; arguments: the block length and 1 for the six-tube head.
void tubePowerAmp(benchmark::State& state)
{
    const int block = int(state.range(0));
    TubePowerAmpCircuit circuit;
    circuit.prepare(state.range(1) != 0 ? amblerSVTVRPowerAmp : amblerV4BRPowerAmp);
    circuit.setOversampling(true);
    circuit.setSampleRate(fs);
    circuit.reset();
    const std::vector<float> source = oneSecondOfBass(2.0f);
    std::vector<float> x(source.size()), work(size_t(2 * block));
    for (auto _ : state)
    {
        x = source;
        for (size_t i = 0; i + size_t(block) <= x.size(); i += size_t(block))
            circuit.process(x.data() + i, block, work.data());
        benchmark::DoNotOptimize(x.data());
    }
    reportRealTime(state);
}
BENCHMARK(tubePowerAmp)
    ->Args({64, 0})
    ->Args({256, 0})
    ->Args({64, 1})
    ->Args({256, 1})
    ->Unit(benchmark::kMillisecond);

} // namespace
