#include "dsp/engine/DspBridge.h"
#include "dsp/engine/ModelFactories.h"
#include "dsp/engine/io/OfflineAudioIO.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

namespace
{
// A rig at 48 kHz for blocks of `block` frames, out of its start-up mute.
std::unique_ptr<DspBridge> makeRig(int block)
{
    return std::make_unique<DspBridge>(
        std::make_unique<OfflineAudioIO>(48000, block), RigParts::Set{},
        ModelFactorySet{&Models::createEffectModel, &Models::createAmpModel, &Models::createCabModel});
}

// One audio callback of `rig` per iteration on a steady input; the real-time factor as a counter.
void runCallbacks(benchmark::State& state, DspBridge& rig)
{
    rig.endStartupMute();
    const int block = int(state.range(0));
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
    state.counters["realtime_factor"] =
        benchmark::Counter(double(state.iterations()) * block / 48000.0, benchmark::Counter::kIsRate);
}
} // namespace

// One audio callback of the default rig (what is built of it) per iteration.
static void DspBridgeCallback(benchmark::State& state)
{
    auto rig = makeRig(int(state.range(0)));
    rig->applyDefaultModels(DspBridge::defaultModels(), true);
    runCallbacks(state, *rig);
}
BENCHMARK(DspBridgeCallback)->Arg(64)->Arg(256)->Arg(1024);

// The rig's own floor: one audio callback with every section empty.
static void emptyRig(benchmark::State& state)
{
    auto rig = makeRig(int(state.range(0)));
    runCallbacks(state, *rig);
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
