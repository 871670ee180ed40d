#include "dsp/effects/pitch/PitchEngine.h"

#include "bench/PluckedTone.h"
#include "bench/RealTimeCounter.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace
{

constexpr float fs = 48000.0f;

// The engine running one effect type in slot 0 (the single voice a fifth up), in the caller's blocks.
// Arguments: effect type, block size.
void pitchEngine(benchmark::State& state)
{
    PitchEngine engine;
    engine.initDefaults();
    engine.setSampleRate(fs);
    engine.setBlockSize(PitchEngine::pieceFrames);
    const int type = int(state.range(0)), block = int(state.range(1));
    engine.setFxSlot(0, type);
    engine.setMorphOffset(7.0f);
    const std::vector<float> x = pluckedTone(fs);
    std::vector<float> out(x.size());
    for (auto _ : state)
    {
        for (size_t i = 0; i + size_t(block) <= x.size(); i += size_t(block))
            engine.processMono(0, type, x.data() + i, out.data() + i, block);
        benchmark::DoNotOptimize(out.data());
    }
    reportRealTime(state);
}
BENCHMARK(pitchEngine)
    ->ArgsProduct({{PitchEngine::correction, PitchEngine::singleVoice, PitchEngine::doubling,
                    PitchEngine::choir},
                   {64, 256}})
    ->Unit(benchmark::kMicrosecond);

} // namespace
