/*
 * Multiplies the signal by a gain that closes on its dB target by a fixed factor per sample and
 * carries over between blocks.
 */
#include "dsp/effects/drive/VarroBoosterKernel.h"

#include "dsp/blocks/filters/Decibels.h"

using namespace QN::ZRB::TK;

void VarroBoosterKernel::setSampleRate(float hz)
{
    sampleRate = hz;
    // Until this runs, smoothing is 0 and the gain jumps to its target at the first sample.
    smoothing = decayCoefficient(0.01f, 0.1f, hz);
}

void VarroBoosterKernel::setLevelDb(float dB)
{
    levelDb = dB;
    targetGain = dbToGain(dB);
}

void VarroBoosterKernel::process(const float* in, float* out, int n)
{
    float g = currentGain;
    for (int i = 0; i < n; ++i)
    {
        g = targetGain + smoothing * (g - targetGain);
        out[i] = in[i] * g;
    }
    currentGain = g;
}
