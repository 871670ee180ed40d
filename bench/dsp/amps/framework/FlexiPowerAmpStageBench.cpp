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

// The same stage with its table's second input summed from the second capacitor, the choke current and the
// previous sample's o2, the form some supplies take.
const FlexiPowerAmpMember summedJcm800 = []
{
    FlexiPowerAmpMember m = FlexiPowerAmpMembers::jcm800;
    m.summedState = 1;
    m.previousO2Weight = -470.0f;
    return m;
}();

struct SummedJcm800 final : FlexiPowerAmpStage<3>
{
    SummedJcm800() : FlexiPowerAmpStage<3>(summedJcm800) {}
};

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
BENCHMARK(powerStage<SummedJcm800>)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(powerStage<CordaAC30::PowerAmp>)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
