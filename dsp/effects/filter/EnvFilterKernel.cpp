/*
 * Sweeps a low-pass by looking up ready-made coefficients, so playing designs no filter.
 * setSampleRate fills the table; process cuts each block at control-period boundaries, picks a set
 * at the start of a period, then follows the input and filters it. The envelope and the period
 * counter carry over from block to block.
 */
#include "dsp/effects/filter/EnvFilterKernel.h"

#include "dsp/blocks/filters/Decibels.h"
#include "dsp/blocks/filters/FilterDesigners.h"
#include "dsp/effects/common/ChannelLayout.h"

#include <algorithm>
#include <cmath>

using namespace QN::ZRB::TK;

void EnvFilterKernel::prepare(int inputs, int outputs)
{
    numInputChannels = inputs;
    numOutputChannels = outputs;
    detector.activate();
    markPrepared();
}

void EnvFilterKernel::release()
{
    detector.deactivate();
    markReleased();
}

void EnvFilterKernel::reset()
{
    for (BiquadSection& f : filters)
        f.clearState();
    detector.envelope = 0.0f;
    // At zero, the next process call picks a set before it filters its first sample.
    controlCounter = 0;
}

void EnvFilterKernel::setSampleRate(float hz)
{
    setSampleRateValue(hz);
    detector.setSampleRate(hz);
    detector.setAttack(4.0f);
    detector.setRelease(2000.0f);
    const float gain = dbToGain(2.0f);
    for (int i = 0; i < rows; ++i)
        for (int r = 0; r < resonances; ++r)
        {
            CoefficientSet& set = coefficientTable[size_t(i)][size_t(r)];
            designBiquadLowpass(set.b, set.a, gain, frequencyOf(i), 2.0f * float(r + 1), hz);
        }
}

float EnvFilterKernel::frequencyOf(int row)
{
    return 100.0f + 4900.0f * float(row) / float(rows - 1);
}

// 34/49 of the table for the cutoff (100 Hz to 3500 Hz), up to the remaining 15/49 for the depth.
int EnvFilterKernel::rowFor(float envelope) const
{
    // With cutoff 0.5, depth 0.5 and envelope 1 the position is 0.347 + 0.153 = 0.5; 63 times that
    // is 31.5, cut to row 31, about 2511 Hz.
    const float position = 0.6938776f * cutoff + 0.30612242f * depth * envelope;
    return std::clamp(int(float(rows - 1) * position), 0, rows - 1);
}

// The envelope so far (0.05 to 0.5 mapped to 0..1) picks the set both filters play next.
void EnvFilterKernel::controlUpdate()
{
    // The factor is 1 / 0.45: a scaled level of 0.275 gives 0.225 / 0.45 = 0.5.
    const float e = std::clamp((detector.envelope * detector.outputGain - 0.05f) * 2.2222223f, 0.0f, 1.0f);
    const CoefficientSet& set =
        coefficientTable[size_t(rowFor(e))][size_t(std::clamp(resonanceIndex, 0, resonances - 1))];
    for (BiquadSection& f : filters)
        f.setCoefficients(set.b, set.a);
}

void EnvFilterKernel::follow(const float* const* in, int from, int m)
{
    if (numInputChannels != 2)
    {
        detector.followBlock(in[0] + from, m);
        return;
    }
    // Stereo follows the magnitude of the channels' mean, so equal signals of opposite sign cancel
    // and raise nothing.
    float envelope = detector.envelope;
    for (int i = from; i < from + m; ++i)
        envelope = EnvelopeFollower::follow(envelope, std::fabs((in[0][i] + in[1][i]) * 0.5f),
                                            detector.attackCoefficient, detector.releaseCoefficient);
    detector.envelope = envelope;
}

void EnvFilterKernel::process(const float* const* in, float* const* out, int n)
{
    const ChannelLayout layout = channelLayout(numInputChannels, numOutputChannels);
    // Returns without writing to the outputs or advancing the envelope.
    if (layout == ChannelLayout::none) return;
    const bool stereo = layout == ChannelLayout::stereo;
    for (int c = 0; c < n;)
    {
        if (controlCounter == 0) controlUpdate();
        // From a counter of 0, a block of 100 runs as 64 and 36 samples; the next block then
        // starts with at most 28.
        const int m = std::min(n - c, controlPeriod - controlCounter);
        controlCounter = (controlCounter + m) % controlPeriod;
        // The detector must read the input before the filters write, since both may share a
        // buffer.
        follow(in, c, m);
        filters[0].process(in[0] + c, out[0] + c, m);
        if (stereo) filters[1].process(in[1] + c, out[1] + c, m);
        c += m;
    }
    copyToSecondOutput(layout, out, n);
}
