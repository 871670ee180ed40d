#include "testing/CatalogueModels.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace
{

// The audio thread's share of a knob change: the model of a built catalogue row (state.range(0) its
// position among them) brought up at the rig engine's defaults, then its parameter at declaration position
// state.range(1) moved between two values, each a quarter of the range from its ends. The main thread's
// share (setParameterNormalized, with what a kernel prepares there) is not timed; only the
// applyQueuedParameters that takes the value to the kernel on the audio thread is.
void knobChangeOnAudioThread(benchmark::State& state)
{
    CatalogueTest::registerBuiltPack();
    const auto rows = CatalogueTest::builtRows();
    const CatalogueTest::BuiltRow& built = rows[size_t(state.range(0))];
    auto model = CatalogueTest::bringUp(built);
    const int id = model->parameterIdAt(int(state.range(1)));
    bool high = false;
    for (auto _ : state)
    {
        high = !high;
        model->setParameterNormalized(id, high ? 0.75f : 0.25f);
        const auto begin = std::chrono::steady_clock::now();
        model->applyQueuedParameters();
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count());
    }
    state.SetLabel(built.label() + "/" + model->parameterDescriptor(id).name);
    model->releaseResources();
    model->destroyKernel();
}

// Every parameter but the bypass of every built row.
void everyKnob(benchmark::internal::Benchmark* b)
{
    const auto rows = CatalogueTest::builtRows();
    for (size_t r = 0; r < rows.size(); ++r)
    {
        auto model = rows[r].make();
        model->create();
        for (int p = 0; p < model->declaredParameterCount(); ++p)
            if (model->parameterIdAt(p) != model->bypassParameterId()) b->Args({int(r), p});
        model->destroyKernel();
    }
}

} // namespace

BENCHMARK(knobChangeOnAudioThread)
    ->Apply(everyKnob)
    ->UseManualTime()
    ->Iterations(16)
    ->Unit(benchmark::kMicrosecond);
