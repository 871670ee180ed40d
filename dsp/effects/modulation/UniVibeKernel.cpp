#include "dsp/effects/modulation/UniVibeKernel.h"

#include "dsp/blocks/filters/FilterDesigners.h"
#include "dsp/blocks/filters/SectionsInSeries.h"

#include <algorithm>
#include <cmath>
#include <numbers>

using namespace QN::ZRB::TK;

namespace
{
constexpr float restingDrive = 2.12f; // the lamp's drive with the LFO at zero
constexpr float chorusMix = 0.707f;

// Per stage: the capacitor and the resistance in series with the photocell.
struct Stage
{
    float farads, ohms;
};
constexpr Stage stageValues[] = {
    {15e-9f, 2480.02f + 4700.0f},
    {220e-9f, 67.9561f + 4700.0f},
    {470e-9f, 67.9561f + 4700.0f},
    {470e-12f, 67.9561f + 4700.0f},
};
} // namespace

void UniVibeKernel::prepare()
{
    std::array<float, lfoSize> sine{};
    for (int i = 0; i < lfoSize; ++i)
        sine[size_t(i)] = std::sin(2.0f * std::numbers::pi_v<float> * float(i) / float(lfoSize - 1));
    lfoTable.release();
    lfoTable.setTable(sine.data(), lfoSize, 0.0f, 1.0f, 0.0f, 0.0f);
    lightTable.release();
    lightTable.setTable(lightValues.data(), lightSize, lightLow, lightHigh, 0.0f, 0.0f);
    markPrepared();
}

void UniVibeKernel::release()
{
    lfoTable.release();
    lightTable.release();
    markReleased();
}

// Clears the stages and filters too, so that what follows a reset does not depend on what played
// before it; the next sample starts a new group and designs the stages.
void UniVibeKernel::reset()
{
    lfoCounter = 0;
    subBlockPosition = 0;
    for (FirstOrderSection& stage : stages)
        stage.clearState();
    toneFilterA.clearState();
    toneFilterB.clearState();
    chorusFilter.clearState();
}

void UniVibeKernel::setSampleRate(float hz)
{
    sampleRate = hz;
    designBiquadPeak(toneFilterA.b, toneFilterA.a, 1.0f, 3.2f, 1700.0f, 0.7f, hz);
    designBiquadPeak(toneFilterB.b, toneFilterB.a, 1.0f, -2.5f, 40.0f, 0.3f, hz);
    designBiquadPeak(chorusFilter.b, chorusFilter.a, 1.0f, 5.5f, 1100.0f, 0.5f, hz);
    updateIncrement();
}

void UniVibeKernel::setRate(float x)
{
    rateSetting = x;
    rate = 1.0f + 7.0f * x;
    updateIncrement();
}

// A rate that arrives before the sample rate holds the LFO until the sample rate is known.
void UniVibeKernel::updateIncrement()
{
    lfoIncrement = sampleRate > 0.0f ? rate / sampleRate : 0.0f;
}

// Each stage is the all-pass (1 - s tau) / (1 + s tau).
void UniVibeKernel::designStages(float r)
{
    for (size_t k = 0; k < stages.size(); ++k)
    {
        const float tau = stageValues[k].farads * (r + stageValues[k].ohms);
        bilinearFirstOrder(stages[k].b, stages[k].a, 1.0f, -tau, 1.0f, tau, sampleRate);
    }
}

// Advances the LFO by `steps` samples and returns the phase of the last; the cycle restarts once the
// phase passes 1.
float UniVibeKernel::advanceLfo(int steps)
{
    float p = 0.0f;
    for (int i = 0; i < steps; ++i)
    {
        p = lfoIncrement * float(lfoCounter);
        if (p > 1.0f)
        {
            lfoCounter = 0;
            p = 0.0f;
        }
        else
            ++lfoCounter;
    }
    return p;
}

void UniVibeKernel::processChunk(const float* in, float* out, int n)
{
    float shifted[grid];
    processInSeries(in, shifted, n, stages[0], stages[1], stages[2], stages[3]);
    if (chorusMode)
        for (int i = 0; i < n; ++i)
            out[i] = chorusMix * volume * (in[i] + shifted[i]);
    else
        for (int i = 0; i < n; ++i)
            out[i] = volume * shifted[i];
}

// The block runs in groups of four samples on a grid that carries over from block to block. At the
// start of each group the LFO advances over the whole group and the stages are designed from its last
// phase, so that every group plays with one design however the blocks split it.
void UniVibeKernel::process(const float* in, float* out, int n)
{
    for (int pos = 0; pos < n;)
    {
        if (subBlockPosition == 0)
        {
            const float swing = (0.765f + 0.00999999f * rateSetting) * intensity;
            designStages(lightTable.lookup(restingDrive + lfoTable.lookup(advanceLfo(grid)) * swing));
        }
        const int chunk = std::min(n - pos, grid - subBlockPosition);
        processChunk(in + pos, out + pos, chunk);
        subBlockPosition = (subBlockPosition + chunk) % grid;
        pos += chunk;
    }
    if (chorusMode)
        processInSeries(out, out, n, toneFilterA, toneFilterB, chorusFilter);
    else
        processInSeries(out, out, n, toneFilterA, toneFilterB);
}
