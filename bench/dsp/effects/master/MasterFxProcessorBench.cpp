#include "bench/StereoToneLoop.h"
#include "dsp/blocks/filters/Decibels.h"
#include "dsp/effects/master/MasterFxProcessor.h"

#include <benchmark/benchmark.h>

namespace
{
constexpr float fs = 48000.0f;

// The master effects with both sends on the effect type state.range(0), the three bands and the
// compressor on, at 48 kHz in blocks of state.range(1) frames: audio seconds per second of CPU.
void masterFxProcessorRealTimeFactor(benchmark::State& state)
{
    const int block = int(state.range(1));
    MasterFxProcessor fx;
    fx.prepare();
    fx.setMaxBlockSize(block);
    fx.setSampleRate(fs);
    fx.reset();
    fx.outputStage().setAttack(1.0f);
    for (MasterSendUnit& unit : fx.sends)
    {
        unit.setTempo(120.0f);
        unit.setEnabled(true);
        unit.setMix(0.4f);
        unit.setEffect(int(state.range(0)));
    }
    fx.setEqEnabled(true);
    const float bands[MasterFxProcessor::bandCount][2] = {{100.0f, 3.0f}, {1000.0f, -4.0f}, {8000.0f, 2.0f}};
    for (int b = 0; b < MasterFxProcessor::bandCount; ++b)
    {
        fx.eqBands().band(b)->setFrequency(bands[b][0]);
        fx.eqBands().band(b)->setGain(bands[b][1]);
    }
    fx.setCompressorEnabled(true);
    fx.outputStage().threshold = QN::ZRB::TK::dbToGain(-18.0f);
    fx.outputStage().setRelease(100.0f);

    measureStereoToneRealTime(state, fs, block,
                              [&](const float* tone, float* const* out)
                              {
                                  const float* in[6] = {tone, tone, tone, tone, tone, tone};
                                  fx.process(in, out, block);
                              });
}
} // namespace

BENCHMARK(masterFxProcessorRealTimeFactor)->ArgsProduct({benchmark::CreateDenseRange(0, 7, 1), {64, 256}});
