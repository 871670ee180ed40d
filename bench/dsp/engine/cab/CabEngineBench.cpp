#include "dsp/blocks/pack/ResourcePack.h"
#include "dsp/engine/cab/CabModel.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace
{

constexpr float rate = 48000.0f;

// A cabinet model at its defaults, its first rebuild done, on the synthesised library when there is one.
void startCab(Models::CabModel& cab, bool lowPower, int block)
{
#ifdef VANTOR_PACK_FILE
    QN::VNK::Pak::registerPackFile(VANTOR_PACK_FILE);
#endif
    cab.setLowPower(lowPower);
    cab.create();
    cab.prepare();
    cab.setSampleRate(rate);
    cab.setMaxBlockSize(block);
    cab.reset();
    cab.resetAllParametersToDefault();
    cab.applyQueuedParameters();
    cab.engine()->rebuild();
}

// The cabinet section on one block per iteration; "rtf" is the real-time factor (audio seconds per second).
void CabSection(benchmark::State& state)
{
    const int block = int(state.range(0));
    Models::CabModel cab;
    startCab(cab, state.range(1) != 0, block);
    std::vector<float> x(std::size_t(block), 0.25f);
    for (auto _ : state)
    {
        cab.process({x.data(), x.data()}, {x.data(), x.data()}, block);
        benchmark::DoNotOptimize(x.data());
    }
    state.counters["rtf"] =
        benchmark::Counter(double(state.iterations()) * block / rate, benchmark::Counter::kIsRate);
}
BENCHMARK(CabSection)
    ->ArgNames({"block", "lowPower"})
    ->Args({64, 0})
    ->Args({256, 0})
    ->Args({64, 1})
    ->Args({256, 1});

// One rebuild of the response from the library pieces (two microphones, amp link off and on).
void CabRebuild(benchmark::State& state)
{
    Models::CabModel cab;
    startCab(cab, state.range(0) != 0, 256);
    cab.setAmpLink(float(state.range(1)));
    for (auto _ : state)
        cab.engine()->rebuild();
}
BENCHMARK(CabRebuild)
    ->ArgNames({"lowPower", "ampLink"})
    ->Args({0, 0})
    ->Args({0, 1})
    ->Args({1, 0})
    ->Unit(benchmark::kMicrosecond);

} // namespace
