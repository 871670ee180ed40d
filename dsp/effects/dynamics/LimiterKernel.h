#pragma once

#include "dsp/effects/dynamics/FollowerKernel.h"

// A fast peak limiter: an input gain in dB, a gain that holds the peak envelope (0.1 ms attack, 80 ms
// release) at -1 dBFS, an output level in dB and a hard clip at full scale for what the attack misses.
struct LimiterKernel : FollowerKernel
{
    float inputGain = 1.0f;
    float outputGain = 1.0f;

    LimiterKernel();
    // in may equal out.
    void process(const float* in, float* out, int n);
    void setLimit(float dB);
    void setOutput(float dB);
};
