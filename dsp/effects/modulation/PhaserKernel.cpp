#include "dsp/effects/modulation/PhaserKernel.h"

#include "dsp/blocks/filters/Decibels.h"
#include "dsp/effects/common/ChannelLayout.h"

#include <algorithm>
#include <cmath>
#include <numbers>

using namespace QN::ZRB::TK;

namespace
{
const float outputGain = dbToGain(-3.0f);
constexpr int lfoPoints = 33;
constexpr float slowestHz = 0.1f;
} // namespace

void PhaserKernel::prepare(int inputs, int outputs)
{
    numInputChannels = inputs;
    numOutputChannels = outputs;
    // One raised-cosine cycle over the phase 2p - 1.
    float points[lfoPoints];
    for (int i = 0; i < lfoPoints; ++i)
        points[i] =
            0.5f - 0.5f * std::cos(2.0f * std::numbers::pi_v<float> * float(i) / float(lfoPoints - 1));
    lfoTable.setTable(points, lfoPoints, -1.0f, 1.0f, 0.0f, 0.0f);
    markPrepared();
}

void PhaserKernel::release()
{
    lfoTable.release();
    markReleased();
}

void PhaserKernel::reset()
{
    lfo.restart();
    subBlockPosition = 0;
    for (Stages* stages : {&stagesA, &stagesB})
        for (FirstOrderSection& stage : *stages)
            stage.clearState();
}

void PhaserKernel::setSampleRate(float fs)
{
    sampleRate = fs;
    updateLfo();
    // Entry i: 40 kohm x (i/66)^2 of the light-dependent resistor plus 7180.02 ohm fixed, through 15 nF.
    coefficientTable.fill(
        [](int i)
        {
            const float position = float(i) / float(entryCount - 1);
            return 1.5e-8f * (40000.0f * position * position + 2480.02f + 4700.0f);
        },
        fs);
}

void PhaserKernel::setSpeed(float x)
{
    lfoRate.rate = 0.1f + 6.9f * x * x;
    updateLfo();
}

void PhaserKernel::setTempoSync(int division, int type, float bpm)
{
    if (lfoRate.setTempoSync(division, type, bpm)) updateLfo();
}

void PhaserKernel::setBpmSync(float v)
{
    if (lfoRate.setBpmSync(v != 0.0f)) updateLfo();
}

// Synced: one cycle per note value, no slower than 0.1 Hz.
void PhaserKernel::updateLfo()
{
    if (sampleRate > 0.0f) lfoIncrement = lfoRate.frequency(slowestHz) / sampleRate;
}

void PhaserKernel::chain(Stages& stages, const float* in, float* out, int n)
{
    float* buffer = chainBuffer.data();
    stages[0].process(in, buffer, n);
    for (size_t s = 1; s < stages.size(); ++s)
        stages[s].process(buffer, buffer, n);
    for (int i = 0; i < n; ++i)
        out[i] = outputGain * (in[i] + buffer[i]);
}

// Each update period takes the coefficients of the LFO at its last sample when it begins, so that the
// output does not depend on how the blocks split the periods.
void PhaserKernel::process(const float* const* in, float* const* out, int n)
{
    const ChannelLayout layout = channelLayout(numInputChannels, numOutputChannels);
    if (layout == ChannelLayout::none) return;
    const bool stereoOut = layout != ChannelLayout::mono;
    for (int done = 0; done < n;)
    {
        if (subBlockPosition == 0)
        {
            float phase = 0.0f;
            for (int step = 0; step < updatePeriod; ++step)
                phase = lfo.next(lfoIncrement);
            const float value = lfoTable.lookup(2.0f * phase - 1.0f);
            for (FirstOrderSection& stage : stagesA)
                coefficientTable.applyTo(int(float(entryCount - 1) * value), stage);
            for (FirstOrderSection& stage : stagesB)
                coefficientTable.applyTo(int(float(entryCount - 1) * (1.0f - value)), stage);
        }
        const int chunk = std::min(n - done, updatePeriod - subBlockPosition);
        // The second channel first: from one input it reads input 0 before output 0 may overwrite it.
        if (stereoOut) chain(stagesB, in[numInputChannels - 1] + done, out[1] + done, chunk);
        chain(stagesA, in[0] + done, out[0] + done, chunk);
        subBlockPosition = (subBlockPosition + chunk) % updatePeriod;
        done += chunk;
    }
}
