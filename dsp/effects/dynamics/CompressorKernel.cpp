/*
 * Levels the channels with a gain driven by the boosted signal and meters each block's peak before
 * and after. The channel counts given to prepare choose the leveller's layout, which process
 * checks before it touches a meter or a buffer.
 */
#include "dsp/effects/dynamics/CompressorKernel.h"

#include "dsp/blocks/filters/Decibels.h"

#include <algorithm>

using namespace QN::ZRB::TK;

namespace
{
// The larger block reading of the meters over the first `count` channels.
float readMeters(PeakMeter* meters, const float* const* channels, int count, int n)
{
    // Starting from 0 makes a count of 0 read as silence; count must not exceed the two meters
    // held for each side.
    float peak = 0.0f;
    for (int c = 0; c < count; ++c)
    {
        meters[c].process(channels[c], n);
        peak = std::max(peak, meters[c].readPeak());
    }
    return peak;
}
} // namespace

void CompressorKernel::prepare(int inputs, int outputs)
{
    leveller.setLayout(inputs, outputs);
    leveller.detector.activate();
    for (PeakMeter& meter : inputMeters)
        meter.prepare();
    for (PeakMeter& meter : outputMeters)
        meter.prepare();
    markPrepared();
}

void CompressorKernel::release()
{
    leveller.detector.deactivate();
    for (PeakMeter& meter : inputMeters)
        meter.release();
    for (PeakMeter& meter : outputMeters)
        meter.release();
    markReleased();
}

void CompressorKernel::reset()
{
    leveller.gain = 0.0f;
    leveller.detector.envelope = 0.0f;
}

void CompressorKernel::setSampleRate(float fs)
{
    setSampleRateValue(fs);
    leveller.detector.setSampleRate(fs);
    leveller.detector.setAttack(3.0f);
    leveller.detector.setRelease(450.0f);
    for (PeakMeter& meter : inputMeters)
        meter.setSampleRate(fs);
    for (PeakMeter& meter : outputMeters)
        meter.setSampleRate(fs);
}

void CompressorKernel::setSensitivity(float x)
{
    // The gain is linear in dB over the knob: x = 0.6 gives 19.8 dB, a factor of about 9.77, the
    // value inputGain starts with.
    inputGain = dbToGain(33.0f * x);
}

void CompressorKernel::process(const float* const* in, float* const* out, int n)
{
    // Any other layout returns with out unwritten and both peak readings left at the last block's
    // values.
    if (!leveller.isMono() && !leveller.isLinkedStereo()) return;
    // Read ahead of the leveller, so that the reading stays the input's even where in and out
    // share buffers.
    inputPeak = readMeters(inputMeters, in, leveller.numInputChannels, n);
    const float boost = inputGain;
    leveller.process(in, out, n, 1.0f, outputGain,
                     [boost](int, float x) {
                         return LinkedLeveller::Parts{boost * x, 0.0f};
                     });
    outputPeak = readMeters(outputMeters, out, leveller.numOutputChannels, n);
}
