#include "dsp/engine/DspBridge.h"
#include "dsp/engine/ModelFactories.h"
#include "dsp/engine/io/OfflineAudioIO.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

// One audio callback of the default rig (what is built of it) per iteration.
static void DspBridgeCallback(benchmark::State& state)
{
    const int block = int(state.range(0));
    DspBridge rig(std::make_unique<OfflineAudioIO>(48000, block), {},
                  {&Models::createEffectModel, &Models::createAmpModel, &Models::createCabModel});
    rig.applyDefaultModels(DspBridge::defaultModels(), true);
    rig.endStartupMute();
    const auto frames = static_cast<size_t>(block);
    std::vector<float> in(frames, 0.25f), left(frames, 0.0f), right(frames, 0.0f);
    float* inputs[1] = {in.data()};
    float* outputs[2] = {left.data(), right.data()};
    for (auto _ : state)
    {
        rig.process(inputs, outputs, 1, 2, block, nullptr);
        benchmark::DoNotOptimize(left.data());
    }
    state.SetItemsProcessed(state.iterations() * block);
}
BENCHMARK(DspBridgeCallback)->Arg(64)->Arg(256)->Arg(1024);

// The rig's own floor: one audio callback with every section empty, as real time per CPU second.
static void emptyRig(benchmark::State& state)
{
    const int block = int(state.range(0));
    DspBridge rig(std::make_unique<OfflineAudioIO>(48000, block), {},
                  {&Models::createEffectModel, &Models::createAmpModel, &Models::createCabModel});
    rig.endStartupMute();
    const auto frames = static_cast<size_t>(block);
    std::vector<float> in(frames, 0.25f), left(frames, 0.0f), right(frames, 0.0f);
    float* inputs[1] = {in.data()};
    float* outputs[2] = {left.data(), right.data()};
    for (auto _ : state)
    {
        rig.process(inputs, outputs, 1, 2, block, nullptr);
        benchmark::DoNotOptimize(left.data());
    }
    state.counters["realtime_factor"] =
        benchmark::Counter(double(state.iterations()) * block / 48000.0, benchmark::Counter::kIsRate);
}
BENCHMARK(emptyRig)->Arg(64)->Arg(256);

// What the same harness costs around a callback that only copies its input to both outputs: the
// yardstick of the rig's floor.
static void passThrough(benchmark::State& state)
{
    const auto frames = static_cast<size_t>(state.range(0));
    std::vector<float> in(frames, 0.25f), left(frames, 0.0f), right(frames, 0.0f);
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(in.data());
        std::copy_n(in.data(), frames, left.data());
        std::copy_n(in.data(), frames, right.data());
        benchmark::DoNotOptimize(left.data());
        benchmark::DoNotOptimize(right.data());
    }
    state.counters["realtime_factor"] =
        benchmark::Counter(double(state.iterations()) * double(frames) / 48000.0, benchmark::Counter::kIsRate);
}
BENCHMARK(passThrough)->Arg(64)->Arg(256);
