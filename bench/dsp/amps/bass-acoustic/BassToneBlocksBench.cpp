/*
 * Measures what five tone blocks cost on one second of audio at 48 kHz, in blocks of 64 and 256
 * samples. Each benchmark function builds its own block object, configures it ahead of the timed
 * loop and hands it to one shared template, which runs it in place and reports the real-time
 * factor. The template asks only for a process(pointer, count) member, so the blocks need no
 * common base class here.
 */
#include "dsp/amps/bass-acoustic/NineBandGraphicEq.h"
#include "dsp/amps/bass-acoustic/PhotocellCompressor.h"
#include "dsp/amps/bass-acoustic/SelectableMidEq.h"
#include "dsp/amps/bass-acoustic/UltraHighSwitchFilter.h"
#include "dsp/amps/bass-acoustic/UltraLowSwitchFilter.h"

#include "bench/PluckedTone.h"
#include "bench/RealTimeCounter.h"

#include <benchmark/benchmark.h>

#include <vector>

using namespace QN::ZRB::FX::VN3;

namespace
{

constexpr float fs = 48000.0f;

// One second of a plucked tone through the block in blocks of state.range(0) samples; the counter
// "RealTime" is the real-time factor.
template <typename Block> void runOneSecond(benchmark::State& state, Block& block, float level)
{
    const int blockSize = int(state.range(0));
    std::vector<float> x = pluckedTone(fs);
    for (float& v : x)
        v *= level;
    const std::vector<float> input = x;
    for (auto _ : state)
    {
        state.PauseTiming();
        // process overwrites x, so each iteration starts from the saved input; otherwise it would
        // run on the previous output. The copy sits between the pause and resume calls to stay out
        // of the measured time.
        x = input;
        state.ResumeTiming();
        // Only whole blocks run: 48000 samples give 750 calls at 64, but 187 at 256, which leaves
        // the last 128 samples untouched.
        for (size_t i = 0; i + size_t(blockSize) <= x.size(); i += size_t(blockSize))
            block.process(x.data() + i, blockSize);
        benchmark::DoNotOptimize(x.data());
    }
    reportRealTime(state);
}

void selectableMidEq(benchmark::State& state)
{
    SelectableMidEq eq;
    eq.prepare();
    eq.setSampleRate(fs);
    eq.setPosition(2);
    eq.setLevel(0.8f);
    runOneSecond(state, eq, 1.0f);
}

void ultraLowSwitchFilter(benchmark::State& state)
{
    UltraLowSwitchFilter f;
    f.prepare(kvlclUltraLow);
    f.setSampleRate(fs);
    f.setEnabled(true);
    runOneSecond(state, f, 1.0f);
}

void ultraHighSwitchFilter(benchmark::State& state)
{
    UltraHighSwitchFilter f;
    f.prepare();
    f.setSampleRate(fs);
    f.setEnabled(true);
    runOneSecond(state, f, 1.0f);
}

void nineBandGraphicEq(benchmark::State& state)
{
    NineBandGraphicEq eq;
    eq.setComponents(kvl500GraphicEq);
    eq.setSampleRate(fs);
    // Even bands get 0.8 and odd bands 0.3, so neighbouring bands never share a setting.
    for (int j = 0; j < NineBandGraphicEq::bandCount; ++j)
        eq.setBandGain(j, j % 2 == 0 ? 0.8f : 0.3f);
    runOneSecond(state, eq, 1.0f);
}

// The compressor lit: the tone is loud enough to drive the LED through its whole range.
void photocellCompressor(benchmark::State& state)
{
    PhotocellCompressor c;
    c.prepare();
    c.setSampleRate(fs);
    c.setSmoothingFrequency(500.0f);
    c.setAmount(1.0f);
    c.setDetectorScale(0.4f);
    c.setMakeupDb(10.0f);
    runOneSecond(state, c, 20.0f);
}

} // namespace

BENCHMARK(selectableMidEq)->Arg(64)->Arg(256)->Unit(benchmark::kMicrosecond);
BENCHMARK(ultraLowSwitchFilter)->Arg(64)->Arg(256)->Unit(benchmark::kMicrosecond);
BENCHMARK(ultraHighSwitchFilter)->Arg(64)->Arg(256)->Unit(benchmark::kMicrosecond);
BENCHMARK(nineBandGraphicEq)->Arg(64)->Arg(256)->Unit(benchmark::kMicrosecond);
BENCHMARK(photocellCompressor)->Arg(64)->Arg(256)->Unit(benchmark::kMicrosecond);
