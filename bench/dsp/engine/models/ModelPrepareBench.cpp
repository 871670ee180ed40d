#include "dsp/blocks/fft/FftPlanner.h"
#include "testing/CatalogueModels.h"

#include <benchmark/benchmark.h>

namespace
{

// Time to bring up the model of every built amp and the cabinet (state.range(0) is its position among the
// built rows) in the rig engine's calling order at 48 kHz, blocks of 256, and release it again, with the FFT
// wisdom of the user's cache as the application uses it. The first bring-up of a process plans its FFT sizes
// (from the wisdom when a run before saved it); the timed ones after it reuse the plans.
void modelPrepare(benchmark::State& state)
{
    CatalogueTest::registerBuiltPack();
    QN::ZRB::TK::FftPlanner::useWisdomFile(QN::ZRB::TK::FftPlanner::userCacheFile());
    const auto rows = CatalogueTest::builtRows();
    const CatalogueTest::BuiltRow& built = rows[size_t(state.range(0))];
    const auto bringUpAndRelease = [&]
    {
        auto model = CatalogueTest::bringUp(built);
        benchmark::DoNotOptimize(model.get());
        model->releaseResources();
        model->destroyKernel();
    };
    bringUpAndRelease();
    for (auto _ : state)
        bringUpAndRelease();
    state.SetLabel(built.label());
}

void everyAmpAndTheCabinet(benchmark::internal::Benchmark* b)
{
    const auto rows = CatalogueTest::builtRows();
    for (size_t row = 0; row < rows.size(); ++row)
        if (rows[row].factory != CatalogueTest::Factory::effect) b->Arg(int(row));
}

} // namespace

BENCHMARK(modelPrepare)->Apply(everyAmpAndTheCabinet)->Unit(benchmark::kMillisecond);
