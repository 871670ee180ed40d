/*
 * Times three sample rate converters on a sine: a multi-stage one on a whole second of audio, a
 * rational one on a tenth of a second, and a block one on a short fixed block. Buffers and
 * converters are set up before the timed loop, so the figures cover conversion alone. All three
 * count output samples, which makes their throughputs comparable although their buffer lengths
 * differ.
 */
#include "dsp/blocks/rate/BlockResampler.h"
#include "dsp/blocks/rate/MultiStageResampler.h"
#include "dsp/blocks/rate/RationalResampler.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace TK = QN::ZRB::TK;

namespace
{

// The step is 0.01 radians per sample whatever the rate, so the tone is about 70 Hz at 44.1 kHz
// and about 76 Hz at 48 kHz.
std::vector<float> signal(int n)
{
    std::vector<float> x(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        x[static_cast<size_t>(i)] = std::sin(0.01f * static_cast<float>(i));
    return x;
}

// One second of audio (an impulse-response sized buffer) per conversion; reports output samples per second.
void multiStage(benchmark::State& bench)
{
    const auto rateIn = static_cast<float>(bench.range(0));
    const auto rateOut = static_cast<float>(bench.range(1));
    // A buffer length equal to the rate is one second, so input and output span the same time:
    // 44100 samples in and 48000 out for the first argument pair.
    const std::vector<float> in = signal(static_cast<int>(rateIn));
    std::vector<float> out(static_cast<size_t>(rateOut));
    TK::MultiStageResampler r;
    r.prepare(rateIn, rateOut);
    for (auto _ : bench)
    {
        r.convert(in.data(), static_cast<int>(in.size()), out.data(), static_cast<int>(out.size()), true,
                  true, rateIn, rateOut);
        benchmark::DoNotOptimize(out.data());
    }
    bench.SetItemsProcessed(bench.iterations() * static_cast<int64_t>(out.size()));
}

void rational(benchmark::State& bench)
{
    const auto rateIn = static_cast<float>(bench.range(0));
    const auto rateOut = static_cast<float>(bench.range(1));
    // Both lengths are divided by 10 so that their ratio still matches the rates: 4410 samples in
    // and 4800 out for 44100 to 48000.
    const std::vector<float> in = signal(static_cast<int>(rateIn) / 10);
    std::vector<float> out(static_cast<size_t>(rateOut) / 10);
    TK::RationalResampler r;
    r.init(16, rateOut);
    for (auto _ : bench)
    {
        r.process(in.data(), static_cast<int>(in.size()), out.data(), static_cast<int>(out.size()), rateIn,
                  rateOut);
        benchmark::DoNotOptimize(out.data());
    }
    bench.SetItemsProcessed(bench.iterations() * static_cast<int64_t>(out.size()));
}

// Audio-rate blocks of 256 inputs stretched to 279 outputs (about 44.1k -> 48k per block).
void block(benchmark::State& bench)
{
    const std::vector<float> in = signal(256);
    // 256 * 48000 / 44100 is about 278.6, rounded up to 279 whole samples.
    std::vector<float> out(279);
    TK::BlockResampler r;
    r.reset();
    for (auto _ : bench)
    {
        r.process(in.data(), 256, out.data(), 279);
        benchmark::DoNotOptimize(out.data());
    }
    bench.SetItemsProcessed(bench.iterations() * 279);
}

} // namespace

BENCHMARK(multiStage)
    ->Args({44100, 48000})
    ->Args({48000, 44100})
    ->Args({44100, 96000})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(rational)->Args({44100, 48000})->Args({48000, 44100})->Unit(benchmark::kMillisecond);
BENCHMARK(block);
