#include "dsp/effects/dynamics/VolumeKernel.h"

#include "dsp/blocks/filters/Decibels.h"

using namespace QN::ZRB::TK;

void VolumeKernel::setSampleRate(float fs)
{
    if (fs == sampleRate) return;
    setSampleRateValue(fs);
    // The bilinear one-pole low-pass of unity DC gain with its pole at 71.43 rad/s.
    const float d = 1.0f - fs / (fs + 71.428566f);
    smoother.setCoefficientValues(d, d, 2.0f * d - 1.0f);
}

void VolumeKernel::process(const float* in, float* out, int n)
{
    const float target = volumeDb == 0.0f ? 1.0f : dbToGain(volumeDb / minimum);
    FirstOrderSection local = smoother;
    for (int i = 0; i < n; ++i)
        out[i] = in[i] * local.tick(target);
    smoother.s[0] = local.s[0];
}
