/*
 * Measures how much faster than real time whole amp models render a steady sine. The amp is
 * created by index, configured, prepared and reset before the timed loop, then fed blocks of 256
 * samples and torn down afterwards. The three benchmark arguments choose the amp, oversampling and
 * the full circuit model.
 */
#include "dsp/blocks/convolution/ResourcePack.h"
#include "dsp/engine/ModelFactories.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace
{
constexpr float fs = 48000.0f;
constexpr int block = 256;

// Real-time factor of a stage-built amp (by factory index) at its default
// settings, with oversampling and the full circuit model on or off: audio
// seconds rendered per second of CPU.
void stageBuiltAmpRealTimeFactor(benchmark::State& state)
{
#ifdef VANTOR_PACK_FILE
    QN::VNK::Pak::registerPackFile(VANTOR_PACK_FILE);
#endif
    const int index = int(state.range(0));
    auto amp = Models::createAmpModel(index);
    if (!amp)
    {
        state.SkipWithError("amp not built");
        return;
    }
    amp->setModelIndex(index);
    amp->setLowPower(false);
    amp->create();
    amp->setFullQuality(state.range(2) != 0);
    amp->prepare();
    amp->setSampleRate(fs);
    amp->setMaxBlockSize(block);
    amp->setOversampling(state.range(1) != 0);
    amp->reset();
    amp->resetAllParametersToDefault();
    // The defaults are applied before timing begins, so the first timed block already runs with
    // them.
    amp->applyQueuedParameters();

    std::vector<float> in(block), out(block);
    int64_t phase = 0;
    for (auto _ : state)
    {
        // The phase runs on from block to block, so the sine has no jump at the block borders.
        for (int i = 0; i < block; ++i, ++phase)
            in[size_t(i)] = 0.3f * std::sin(2.0f * std::numbers::pi_v<float> * 196.0f * float(phase) / fs);
        // Both input channels read the same buffer, and both outputs write to one.
        amp->process({in.data(), in.data()}, {out.data(), out.data()}, block);
        benchmark::DoNotOptimize(out.data());
    }
    // 1000 iterations are 256000 samples or 5.33 s of audio; rendered in 0.5 s of CPU time, that
    // gives a factor of about 10.7.
    const double audioSeconds = double(state.iterations()) * block / fs;
    state.counters["realtime_factor"] = benchmark::Counter(audioSeconds, benchmark::Counter::kIsRate);
    state.SetLabel(std::string(amp->name()) + (state.range(1) ? ", oversampling" : ", base rate") +
                   (state.range(2) ? ", full circuit" : ", waveshaper"));
    amp->releaseResources();
    amp->destroyKernel();
}
} // namespace

// Seven amps, two oversampling settings and two circuit settings make 28 runs; the full circuit
// comes first in each pair.
BENCHMARK(stageBuiltAmpRealTimeFactor)
    ->ArgsProduct({{0, 1, 2, 3, 14, 16, 36}, {0, 1}, {1, 0}})
    ->Unit(benchmark::kMicrosecond);
