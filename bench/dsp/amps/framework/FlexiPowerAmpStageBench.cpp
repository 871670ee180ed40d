#include "bench/PluckedTone.h"
#include "bench/RealTimeCounter.h"
#include "dsp/amps/framework/FlexiPowerAmpStage.h"

#include <benchmark/benchmark.h>

#include <vector>

using namespace QN::ZRB::FX::VN3;

namespace
{
constexpr float rate = 48000.0f;
constexpr int block = 256;

// One second of a plucked tone, loud enough to sag the supply, through the power stage's circuit step
// in blocks of 256, at the base rate (argument 0) or oversampled (1).
template <class Stage> void powerStage(benchmark::State& state)
{
    Stage stage;
    stage.prepare();
    stage.setSampleRate(rate);
    stage.setMaxBlockSize(block);
    stage.setOversampling(state.range(0) != 0);
    stage.reset();
    std::vector<float> input = pluckedTone(rate);
    for (float& v : input)
        v *= 8.0f;
    std::vector<float> work(input.size());
    for (auto _ : state)
    {
        work = input;
        for (size_t at = 0; at + size_t(block) <= work.size(); at += size_t(block))
            stage.process(work.data() + at, block);
        benchmark::DoNotOptimize(work.data());
    }
    reportRealTime(state);
}
} // namespace

BENCHMARK(powerStage<PelhamZMT5150::PowerAmp>)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(powerStage<MarlowJCM800::PowerAmp>)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(powerStage<CordaAC30::PowerAmp>)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
