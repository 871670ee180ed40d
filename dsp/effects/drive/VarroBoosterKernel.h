#pragma once

#include "dsp/effects/common/EffectKernel.h"

// A clean gain whose level glides: the remaining distance to a new level falls to a tenth in 10 ms.
struct VarroBoosterKernel : EffectKernel
{
    float targetGain = 1.0f;
    float levelDb = 0.0f;
    float smoothing = 0.0f;
    float currentGain = 0.0f;

    // The gain jumps to its target.
    void reset() { currentGain = targetGain; }
    void setSampleRate(float hz);
    // "Level" in dB.
    void setLevelDb(float dB);
    // in may equal out.
    void process(const float* in, float* out, int n);
};
