#pragma once

#include "dsp/blocks/units/EnvelopeFollower.h"
#include "dsp/effects/common/EffectKernel.h"

// A fast peak limiter: an input gain in dB, a gain that holds the peak envelope (0.1 ms attack, 80 ms
// release) at -1 dBFS, an output level in dB and a hard clip at full scale for what the attack misses.
struct LimiterKernel : EffectKernel
{
    float gain = 0.0f; // the gain of the last sample
    float inputGain = 1.0f;
    float outputGain = 1.0f;
    QN::ZRB::TK::EnvelopeFollower detector;

    LimiterKernel();
    void prepare();
    void release();
    // Clears the gain and the envelope: a reset kernel plays as a fresh one.
    void reset();
    void setSampleRate(float fs);
    // in may equal out.
    void process(const float* in, float* out, int n);
    void setLimit(float dB);
    void setOutput(float dB);
};
