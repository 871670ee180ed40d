#include "dsp/blocks/fft/FftPlanner.h"
#include "testing/CatalogueModels.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <utility>

namespace
{

using CatalogueTest::BuiltRow;

double millisecondsOf(const std::function<void()>& work)
{
    const auto begin = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
}

// Time to bring up a fresh model of a built row (state.range(0) its factory, state.range(1) its index in
// it) in the rig engine's calling order at 48 kHz, blocks of 256, and release it again, with the FFT
// wisdom of the user's cache as the application uses it. "first_ms" is the process's first bring-up, which
// also makes what the process shares (FFT plans, tables); run alone with a fresh VANTOR_HOME it is the
// model's cold start, e.g. --benchmark_filter='modelPrepare/1/2$'.
void modelPrepare(benchmark::State& state)
{
    CatalogueTest::registerBuiltPack();
    QN::ZRB::TK::FftPlanner::useWisdomFile(QN::ZRB::TK::FftPlanner::userCacheFile());
    const auto factory = CatalogueTest::Factory(state.range(0));
    const auto rows = CatalogueTest::builtRows();
    const auto built = std::find_if(rows.begin(), rows.end(), [&](const BuiltRow& row)
                                    { return row.factory == factory && row.row->index == state.range(1); });
    const auto bringUpAndRelease = [&]
    {
        auto model = CatalogueTest::bringUp(*built);
        benchmark::DoNotOptimize(model.get());
        model->releaseResources();
        model->destroyKernel();
    };
    // The benchmark may run this more than once; the first of them brings the model up first.
    static std::map<std::pair<std::int64_t, std::int64_t>, double> firstMilliseconds;
    const auto [first, isFirst] = firstMilliseconds.try_emplace({state.range(0), state.range(1)}, 0.0);
    if (isFirst) first->second = millisecondsOf(bringUpAndRelease);
    state.counters["first_ms"] = first->second;
    for (auto _ : state)
        bringUpAndRelease();
    state.SetLabel(built->label());
}

void everyBuiltModel(benchmark::internal::Benchmark* b)
{
    for (const BuiltRow& row : CatalogueTest::builtRows())
        b->Args({int(row.factory), row.row->index});
}

} // namespace

BENCHMARK(modelPrepare)->Apply(everyBuiltModel)->Unit(benchmark::kMillisecond);
