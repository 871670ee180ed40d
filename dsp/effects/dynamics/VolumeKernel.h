#pragma once

#include "dsp/blocks/filters/FilterSection.h"
#include "dsp/effects/common/EffectKernel.h"

// A volume pedal: a gain of volume/min dB (1 at 0 dB whatever the minimum), smoothed by a one-pole
// low-pass of about 23 Hz so that pedal moves do not click.
struct VolumeKernel : EffectKernel
{
    float volumeDb = 0.0f;
    float minimum = 0.0f; // the divisor of volumeDb: 1 spans -120 .. 0 dB, 15 spans -8 .. 0 dB
    QN::ZRB::TK::FirstOrderSection smoother;

    void reset() { smoother.clearState(); }
    // Keeps the smoother's coefficients and state when the rate is the one already stored.
    void setSampleRate(float fs);
    void setMaxBlockSize(int32_t) {}
    // in may equal out.
    void process(const float* in, float* out, int n);
    void setVolume(float dB) { volumeDb = dB; }
    void setMin(float m) { minimum = m; }
};
