#include "dsp/engine/DspBridge.h"
#include "dsp/engine/ModelFactories.h"
#include "dsp/engine/io/OfflineAudioIO.h"

#include <benchmark/benchmark.h>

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
