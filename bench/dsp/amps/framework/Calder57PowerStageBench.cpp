#include "bench/PluckedTone.h"
#include "dsp/amps/american/calder53/Calder53BrolloPowerStage.h"
#include "dsp/amps/american/calder57/Calder57CorvaneAmpPowerStage.h"
#include "dsp/amps/american/calder57/Calder57PellinPowerStage.h"
#include "dsp/amps/american/calder57/Calder57RookleyPowerStage.h"
#include "dsp/amps/american/calder57/Calder57TessaAmpPowerStage.h"
#include "dsp/amps/american/calder57/Calder57VardenPowerStage.h"
#include "dsp/amps/american/calder65/Calder65OrielReverbPowerStage.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

using namespace QN::ZRB::FX::VN3;

namespace
{
constexpr float rate = 96000.0f; // the circuit's rate at 48 kHz with oversampling on
constexpr int block = 128;       // a divisor of the second at the rate

// A plucked tone at the member's input limit (its attack clipped), one second played in a loop, through
// its power stage in blocks of 128 steps; "step" is the time of one circuit step.
template <class Member> void calder57PowerStage(benchmark::State& state)
{
    Calder57PowerStage<Member> stage;
    stage.prepare();
    stage.setSampleRate(rate);
    stage.reset();
    std::vector<float> input = pluckedTone(rate);
    for (float& v : input)
        v *= Member::inputLimit;
    std::vector<float> work(block);
    size_t position = 0;
    for (auto _ : state)
    {
        std::copy_n(input.begin() + long(position), block, work.begin());
        stage.process(work.data(), block);
        benchmark::DoNotOptimize(work.data());
        position = (position + size_t(block)) % input.size();
    }
    state.counters["step"] = benchmark::Counter(double(block), benchmark::Counter::kIsIterationInvariantRate |
                                                                   benchmark::Counter::kInvert);
}
} // namespace

BENCHMARK(calder57PowerStage<Calder57TessaAmpMember>)->Unit(benchmark::kMicrosecond);
BENCHMARK(calder57PowerStage<Calder57RookleyMember>)->Unit(benchmark::kMicrosecond);
BENCHMARK(calder57PowerStage<Calder57PellinMember>)->Unit(benchmark::kMicrosecond);
BENCHMARK(calder57PowerStage<Calder57VardenMember>)->Unit(benchmark::kMicrosecond);
BENCHMARK(calder57PowerStage<Calder57CorvaneAmpMember>)->Unit(benchmark::kMicrosecond);
BENCHMARK(calder57PowerStage<Calder65OrielReverbMember>)->Unit(benchmark::kMicrosecond);
BENCHMARK(calder57PowerStage<Calder53BrolloMember>)->Unit(benchmark::kMicrosecond);
