#include "bench/PluckedTone.h"
#include "bench/RealTimeCounter.h"
#include "dsp/amps/high-gain/RateAdaptiveConvolver.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

using QN::ZRB::FX::VN3::RateAdaptiveConvolver;

namespace
{
constexpr float rate = 48000.0f;

std::vector<float> decayingNoise(int length)
{
    std::mt19937 random(3);
    std::uniform_real_distribution<float> d(-1.0f, 1.0f);
    std::vector<float> v(static_cast<size_t>(length));
    for (int i = 0; i < length; ++i)
        v[size_t(i)] = d(random) * std::exp(-5.0f * float(i) / float(length));
    return v;
}

// One second at 48 kHz in blocks of range(0), a response of range(1) samples recorded at 1/range(2) of
// the engine rate, so that the convolution runs at that fraction of it.
void rateAdaptiveConvolver(benchmark::State& state)
{
    const int block = int(state.range(0)), length = int(state.range(1)), factor = int(state.range(2));
    const std::vector<float> ir = decayingNoise(length);
    RateAdaptiveConvolver c;
    c.prepare();
    c.setImpulse(ir.data(), length, 0, 0, rate / float(factor));
    c.setSampleRate(rate);
    c.setMaxBlockSize(block);
    c.reset();
    const std::vector<float> input = pluckedTone(rate);
    std::vector<float> output(input.size());
    for (auto _ : state)
    {
        for (size_t at = 0; at + size_t(block) <= input.size(); at += size_t(block))
            c.process(input.data() + at, output.data() + at, block);
        benchmark::DoNotOptimize(output.data());
    }
    reportRealTime(state);
    c.release();
}
} // namespace

BENCHMARK(rateAdaptiveConvolver)
    ->ArgsProduct({{64, 256}, {7256, 100000}, {1, 2, 4}})
    ->Unit(benchmark::kMillisecond);
