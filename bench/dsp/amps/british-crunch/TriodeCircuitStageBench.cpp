#include "bench/PluckedTone.h"
#include "bench/RealTimeCounter.h"
#include "dsp/amps/british-crunch/TriodeCircuitStage.h"

#include <benchmark/benchmark.h>

#include <vector>

using QN::ZRB::FX::VN3::TriodeCircuitStage;

namespace
{
constexpr float rate = 48000.0f;
constexpr double supply = 280.0;

// A common-cathode stage: the signal through 22 nF onto a 1 MOhm grid leak, 1.5 kOhm with 22 uF at the
// cathode, a 100 kOhm plate load from the supply with 100 pF at the plate. States: the coupling
// capacitor (signal minus grid), the cathode and the plate; the output is the plate.
void writeCommonCathodeStage(TriodeCircuitStage<3>& stage)
{
    constexpr double rg = 1e6, cc = 22e-9, rk = 1500.0, ck = 22e-6, rp = 100e3, cp = 100e-12;
    auto& c = stage.circuit;
    c.clearSystem();
    c.a(0, 0) = -1.0 / (rg * cc);
    c.b(0, 0) = 1.0 / (rg * cc);
    c.c(0, 0) = 1.0 / cc;
    c.a(1, 1) = -1.0 / (rk * ck);
    c.c(1, 0) = c.c(1, 1) = 1.0 / ck;
    c.a(2, 2) = -1.0 / (rp * cp);
    c.b(2, 1) = 1.0 / (rp * cp);
    c.c(2, 1) = -1.0 / cp;
    c.d(0, 0) = c.d(0, 1) = -1.0; // Vgk = signal - coupling - cathode
    c.e(0, 0) = 1.0;
    c.d(1, 1) = -1.0; // Vpk = plate - cathode
    c.d(1, 2) = 1.0;
    c.Co[2] = 1.0;
}

// One second of a plucked tone of a few volts at the grid, in blocks of the argument's size.
void triodeCircuitStage(benchmark::State& state)
{
    const int block = int(state.range(0));
    TriodeCircuitStage<3> stage;
    stage.allocate();
    writeCommonCathodeStage(stage);
    stage.discretize(rate);
    stage.circuit.load({0.0, 1.5, 180.0}, {0.0, supply}, {});
    std::vector<float> rest(size_t(rate), 0.0f);
    stage.process(rest.data(), rest.data(), int(rest.size()), supply);
    std::vector<float> input = pluckedTone(rate);
    for (float& v : input)
        v *= 6.0f;
    std::vector<float> output(input.size());
    for (auto _ : state)
    {
        for (size_t at = 0; at + size_t(block) <= input.size(); at += size_t(block))
            stage.process(input.data() + at, output.data() + at, block, supply);
        benchmark::DoNotOptimize(output.data());
    }
    reportRealTime(state);
}
} // namespace

BENCHMARK(triodeCircuitStage)->Arg(64)->Arg(256)->Unit(benchmark::kMillisecond);
