#pragma once

#include "dsp/blocks/filters/SampleBuffer.h"
#include "dsp/blocks/rate/Halfband.h"
#include "dsp/effects/common/EffectKernel.h"

// A clean-to-crunchy boost: the input scaled by pi/2 runs through an offset sine clipper at twice the
// sample rate, then the level gain. The clipper passes 0 through 0 and saturates at 1 + sin(pi/16)
// above and at -1 + sin(pi/16) below, so the boost grows asymmetric as it is driven.
struct HaldenBoosterKernel : EffectKernel
{
    float gain = 1.0f;
    QN::ZRB::TK::HalfbandState upsampler{};
    QN::ZRB::TK::HalfbandState downsampler{};
    QN::ZRB::TK::SampleBuffer work; // the doubled-rate block

    void release();
    // Clears the half-band states, so that a reset kernel plays as a fresh one.
    void reset();
    void setSampleRate(float hz) { setSampleRateValue(hz); }
    void setMaxBlockSize(int32_t frames);
    // "Level" in dB.
    void setGainDb(float dB);
    // n must not exceed the block size; in may equal out.
    void process(const float* in, float* out, int n);
};
