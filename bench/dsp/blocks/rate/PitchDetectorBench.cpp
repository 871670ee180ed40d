/*
 * Times pitch detection and grain-based pitch shifting on the same plucked tone, fed in blocks of
 * 128 samples as an audio callback would. One iteration covers the whole tone apart from a tail
 * shorter than a block. The processing objects live across iterations, so only the first pass
 * starts from their initial state.
 */
#include "dsp/blocks/rate/GrainAnalyzer.h"
#include "dsp/blocks/rate/GrainSynthesizer.h"
#include "dsp/blocks/rate/PitchDetector.h"

#include "bench/PluckedTone.h"
#include "bench/RealTimeCounter.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace TK = QN::ZRB::TK;

namespace
{

constexpr float fs = 44100.0f;
constexpr int block = 128;

// Arguments: decimation, lowest frequency in Hz (the frame holds two of its periods).
void pitchDetector(benchmark::State& state)
{
    TK::PitchDetector detector;
    detector.setMaxBlockSize(block);
    detector.setDecimation(int(state.range(0)));
    // Two periods of the lowest frequency, truncated to whole samples: 70 Hz gives 2 * 44100 / 70
    // = 1260, and 20 Hz gives 4410.
    detector.setAnalysisLength(int(2.0f * fs / float(state.range(1))));
    // 1800 Hz is the upper pitch limit here: 44100 / 1800 = 24.5, truncated to a lag of 24
    // samples.
    detector.setMinLag(int(fs / 1800.0f));
    const std::vector<float> x = pluckedTone(fs);
    for (auto _ : state)
    {
        for (size_t i = 0; i + block <= x.size(); i += block)
            detector.process(x.data() + i, block);
        benchmark::DoNotOptimize(detector.period());
    }
    reportRealTime(state);
}
BENCHMARK(pitchDetector)
    ->Args({4, 109})
    ->Args({4, 70})
    ->Args({1, 70})
    ->Args({1, 20})
    ->Unit(benchmark::kMicrosecond);

// One voice of the pitch engine shifting a fifth up.
void grainShifter(benchmark::State& state)
{
    TK::GrainAnalyzer analyzer({80.0f, fs, 2.0f, block});
    TK::GrainSynthesizer synth(block);
    synth.setAnalyzer(&analyzer);
    analyzer.setPeriod(fs / 110.0f);
    // Grains set closer together than the source period raise the pitch: a period of about 400.9
    // samples divided by 1.5 gives a spacing of about 267.3, a frequency ratio of 3:2.
    synth.setGrainSpacing(fs / 110.0f / 1.5f);
    const std::vector<float> x = pluckedTone(fs);
    std::vector<float> out(block);
    for (auto _ : state)
    {
        for (size_t i = 0; i + block <= x.size(); i += block)
        {
            // The synthesizer works from this analyzer, so the analyzer takes in the block first.
            analyzer.process(x.data() + i, block);
            synth.process(out.data(), block);
        }
        benchmark::DoNotOptimize(out.data());
    }
    reportRealTime(state);
}
BENCHMARK(grainShifter)->Unit(benchmark::kMicrosecond);

} // namespace
