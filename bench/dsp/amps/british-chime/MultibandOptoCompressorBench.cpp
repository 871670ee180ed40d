#include "dsp/amps/british-chime/MultibandOptoCompressor.h"

#include "bench/PluckedTone.h"
#include "bench/RealTimeCounter.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

using QN::ZRB::FX::VN3::MultibandOptoCompressor;

namespace
{
constexpr float fs = 48000.0f;

// One second of a plucked tone through the compressor in the small battery amp's setting (four bands at
// 200, 1260 and 15000 Hz, the two upper bands compressed), in blocks of the argument's length.
void multibandOptoCompressor(benchmark::State& state)
{
    const int block = int(state.range(0));
    MultibandOptoCompressor c;
    c.prepare();
    c.setSampleRate(fs);
    c.setMaxBlockSize(block);
    c.setCrossoverMode(2);
    c.setBandCount(4);
    c.setLowCrossover(200.0f);
    c.setMidCrossover(1260.0f);
    c.setHighCrossover(15000.0f);
    c.setOutputGain(2.0f);
    c.setBandEnabled(0, false);
    c.setBandEnabled(1, false);
    c.setBandThreshold(2, 0.65548015f);
    c.setBandSeriesResistance(2, 0.18f);
    c.setBandRelease(2, 1000.0f);
    c.setBandThreshold(3, 0.51096964f);
    c.setBandSeriesResistance(3, 0.1680354f);
    c.setBandRelease(3, 1084.3802f);
    c.reset();
    const std::vector<float> x = pluckedTone(fs);
    std::vector<float> y(x.size());
    for (auto _ : state)
    {
        for (size_t i = 0; i < x.size(); i += size_t(block))
            c.process(x.data() + i, y.data() + i, int(std::min(size_t(block), x.size() - i)));
        benchmark::DoNotOptimize(y.data());
        benchmark::ClobberMemory();
    }
    reportRealTime(state);
}
BENCHMARK(multibandOptoCompressor)->Arg(64)->Arg(256)->Unit(benchmark::kMillisecond);

} // namespace
