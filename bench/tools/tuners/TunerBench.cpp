/*
 * Times the tuner step over one second of a synthetic 110 Hz tone with its octave, fed in blocks
 * of 256 frames. Both engines are set up before timing and share the same input. Each timed pass
 * hands the blocks to both and then empties what the precision engine has queued.
 */
#include "tools/tuners/PrecisionTunerEngine.h"
#include "tools/tuners/ProcessTuner.h"
#include "tools/tuners/TunerUnit.h"

#include "bench/RealTimeCounter.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace TK = QN::ZRB::TK;

namespace
{

constexpr float fs = 44100.0f;
constexpr int block = 256;

std::vector<float> oneSecondOfA2()
{
    std::vector<float> x(static_cast<size_t>(fs));
    for (size_t i = 0; i < x.size(); ++i)
    {
        const double t = double(i) / fs;
        x[i] = float(0.4 * std::sin(6.283185307179586 * 110.0 * t) +
                     0.2 * std::sin(6.283185307179586 * 220.0 * t));
    }
    return x;
}

// The rig's tuner step over one second; argument 0: basic tuner, 1: precision engine.
void tunerUnit(benchmark::State& state)
{
    TK::TunerUnit unit;
    TK::PrecisionTunerEngine precision;
    precision.init();
    unit.setSampleRate(fs);
    unit.setMaxBlockSize(block);
    precision.setSampleRate(fs);
    precision.setMaxBlockSize(block);
    unit.setActive(true);
    unit.setBypassBasicTuner(state.range(0) != 0);
    std::vector<float> x = oneSecondOfA2();
    for (auto _ : state)
    {
        // 44100 samples give 172 whole blocks (44032 frames); the last 68 are left out, as a full
        // block there would read past the vector.
        for (size_t i = 0; i + block <= x.size(); i += block)
            TK::processTuner(unit, precision, x.data() + i, block);
        // Emptied in every pass, so that results do not pile up from one iteration to the next.
        while (precision.popValue() != nullptr)
        {
        }
        while (precision.popFrame() != nullptr)
        {
        }
        benchmark::DoNotOptimize(x.data());
    }
    reportRealTime(state);
}
BENCHMARK(tunerUnit)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
