/*
 * Times the feedback killer on one second of a steady sine, with its notches switched on and with
 * or without a measurement in progress. The killer is configured once and keeps its state across
 * iterations, and each pass feeds it block by block.
 */
#include "dsp/engine/FeedbackKiller.h"

#include "bench/RealTimeCounter.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace TK = QN::ZRB::TK;

namespace
{

constexpr float fs = 44100.0f;
constexpr int block = 256;

// One second of the rig's feedback killer with four active notches; argument 1
// keeps a measurement running throughout (a transform every 8192 samples).
void feedbackKiller(benchmark::State& state)
{
    TK::FeedbackKiller killer;
    killer.configure(16384, 2, 2, 0.0f, -100.0f);
    killer.setSampleRate(fs);
    killer.setMaxBlockSize(block);
    for (int i = 0; i < TK::FeedbackKiller::notchCount; ++i)
    {
        killer.setNotchStatus(i, TK::FeedbackKiller::active);
        // Spaces the notches 500 Hz apart from 500 Hz upwards, which leaves the 1234 Hz test tone
        // between two of them.
        killer.setNotchFrequency(i, 500.0f * float(i + 1));
    }
    std::vector<float> x(static_cast<size_t>(fs));
    for (size_t i = 0; i < x.size(); ++i)
        x[i] = 0.3f * std::sin(6.2831855f * 1234.0f * float(i) / fs);
    std::vector<float> out(block);
    for (auto _ : state)
    {
        // Only whole blocks are run: 172 of them cover 44032 of the 44100 samples.
        for (size_t i = 0; i + block <= x.size(); i += block)
        {
            // Asked for again before every block, so that a measurement that ends is followed by
            // another and its cost stays in the timing.
            if (state.range(0) != 0) killer.startMeasurement(true);
            killer.process(x.data() + i, out.data(), block);
        }
        benchmark::DoNotOptimize(out.data());
    }
    reportRealTime(state);
}
BENCHMARK(feedbackKiller)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
