#include "dsp/effects/pitch/PitchEngine.h"

#include "bench/RealTimeCounter.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace
{

constexpr float fs = 48000.0f;

// One second of a plucked-string-like tone at 110 Hz.
std::vector<float> oneSecond()
{
    std::vector<float> x(static_cast<size_t>(fs));
    for (size_t i = 0; i < x.size(); ++i)
    {
        const double t = double(i) / fs;
        double v = 0.0;
        for (int k = 1; k <= 12; ++k)
            v += std::exp(-t * k) * std::sin(6.283185307179586 * 110.0 * k * t) / k;
        x[i] = float(0.4 * v);
    }
    return x;
}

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
    const std::vector<float> x = oneSecond();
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
