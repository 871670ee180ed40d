#include "testing/CatalogueModels.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace
{
constexpr float fs = 48000.0f;

// Real-time factor of the model of every built catalogue row (state.range(0)
// is its position among them) at its default settings and the rig engine's,
// at 48 kHz in blocks of state.range(1) frames: audio seconds per second of CPU.
void catalogueModelRealTimeFactor(benchmark::State& state)
{
    CatalogueTest::registerBuiltPack();
    const auto rows = CatalogueTest::builtRows();
    if (size_t(state.range(0)) >= rows.size())
    {
        state.SkipWithError("no such built row");
        return;
    }
    const CatalogueTest::BuiltRow& built = rows[size_t(state.range(0))];
    const int block = int(state.range(1));
    auto model = CatalogueTest::bringUp(built, {.sampleRate = fs, .maxBlock = block});
    CatalogueTest::settle(*model, block);

    // One second of a 196 Hz tone, made before timing so that only the model is measured; it holds a
    // whole number of periods and so plays on seamlessly when read in a loop.
    std::vector<float> tone(static_cast<size_t>(fs) + static_cast<size_t>(block)), out(static_cast<size_t>(block));
    for (size_t i = 0; i < tone.size(); ++i)
        tone[i] = 0.3f * std::sin(2.0f * std::numbers::pi_v<float> * 196.0f * float(i % size_t(fs)) / fs);
    size_t position = 0;
    for (auto _ : state)
    {
        float* in = tone.data() + position;
        model->applyQueuedParameters();
        model->process({in, in}, {out.data(), out.data()}, block);
        benchmark::DoNotOptimize(out.data());
        position = (position + size_t(block)) % size_t(fs);
    }
    const double audioSeconds = double(state.iterations()) * block / fs;
    state.counters["realtime_factor"] = benchmark::Counter(audioSeconds, benchmark::Counter::kIsRate);
    state.SetLabel(built.label());
    model->releaseResources();
    model->destroyKernel();
}

void everyBuiltRow(benchmark::internal::Benchmark* b)
{
    const int count = int(CatalogueTest::builtRows().size());
    for (int row = 0; row < count; ++row)
        for (const int block : {64, 256})
            b->Args({row, block});
}
} // namespace

BENCHMARK(catalogueModelRealTimeFactor)->Apply(everyBuiltRow)->Unit(benchmark::kMicrosecond);
