/*
 * Reads a delay line at a position swept by a table LFO, feeds part of the echo back and mixes it
 * with the input. The rate, depth and sync setters and setSampleRate all go through updateLfo,
 * which derives the per-sample values process uses.
 */
#include "dsp/effects/modulation/FlangerKernel.h"

#include "dsp/blocks/filters/Decibels.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace
{
const float outputGain = QN::ZRB::TK::dbToGain(4.0f);
constexpr int lfoPoints = 33;
constexpr float slowestSyncedHz = 0.1f;
} // namespace

void FlangerKernel::prepare()
{
    delayLine.allocate(1);
    // A raised cosine over 33 of its own 33rd parts: it ends just short of closing the cycle.
    float shape[lfoPoints];
    for (int i = 0; i < lfoPoints; ++i)
        shape[i] = 0.5f - 0.5f * std::cos(2.0f * std::numbers::pi_v<float> * float(i) / float(lfoPoints));
    lfoTable.release();
    lfoTable.setTable(shape, lfoPoints, -1.0f, 1.0f, 0.0f, 0.0f);
    markPrepared();
}

void FlangerKernel::release()
{
    delayLine.release();
    lfoTable.release();
    markReleased();
}

void FlangerKernel::reset()
{
    delayLine.clear();
    feedbackSample = 0.0f;
    lfoPhase.restart();
}

void FlangerKernel::setSampleRate(float fs)
{
    setSampleRateValue(fs);
    delayLine.release();
    // Room for 0.9 ms plus the widest 0.9 ms excursion; the 1 makes up for truncation, so 86.4
    // samples at 48 kHz become 87.
    delayLine.allocate(int(0.0018f * fs) + 1);
    updateLfo();
}

void FlangerKernel::setRate(float x)
{
    lfoRate.rate = 0.1f + 8.6f * x * x;
    updateLfo();
}

void FlangerKernel::setDepth(float x)
{
    depth = 0.9f * x;
    updateLfo();
}

void FlangerKernel::setTempoSync(int division, int type, float bpm)
{
    if (lfoRate.setTempoSync(division, type, bpm)) updateLfo();
}

void FlangerKernel::setBpmSync(float on)
{
    if (lfoRate.setBpmSync(on != 0.0f)) updateLfo();
}

// Synced: one cycle per note value, no slower than 0.1 Hz.
float FlangerKernel::lfoFrequency() const
{
    return lfoRate.frequency(slowestSyncedHz);
}

void FlangerKernel::updateLfo()
{
    const float f = lfoFrequency();
    lfoIncrement = f / sampleRate;
    // Above 1 Hz the depth shrinks as the rate grows, so the delay changes no faster: 0.9 ms at 4
    // Hz becomes 0.225 ms, or 5.4 samples here at 48 kHz.
    depthSamples = sampleRate * (depth / std::max(f, 1.0f)) * 0.001f * 0.5f;
    centreDelay = 0.0009f * sampleRate;
}

void FlangerKernel::process(const float* in, float* out, int n)
{
    const float increment = lfoIncrement, centre = centreDelay, excursion = depthSamples;
    const float feedback = feedbackGain, wetShare = mix, dryShare = 1.0f - mix;
    float fed = feedbackSample;
    for (int i = 0; i < n; ++i)
    {
        const float x = in[i];
        const float lfo = lfoTable.lookup(2.0f * lfoPhase.next(increment) - 1.0f);
        // The table's values lie between 0 and 1, so the delay runs from centre + excursion to
        // centre + 2 * excursion: about 64.8 to 86.4 samples at 48 kHz with full depth and a rate
        // up to 1 Hz.
        const float echo = delayLine.processSample(x + fed, centre + excursion * (1.0f + lfo));
        fed = echo * feedback;
        out[i] = outputGain * (wetShare * echo + dryShare * x);
    }
    feedbackSample = fed;
}
