#pragma once

#include "dsp/blocks/filters/FilterSection.h"
#include "dsp/effects/common/EffectKernel.h"

// A lo-fi effect: the input gain drives a hard clipper, the clipped signal is rounded to a grid of
// 2^-16 and only every k-th sample is kept (the others become 0), then two equal resonant low-pass
// sections and the output gain.
struct CrusherKernel : EffectKernel
{
    // The gains the model starts with, linear.
    static constexpr float defaultGain = 52.32991f;
    static constexpr float defaultOutputGain = 0.244062f;
    static constexpr float resonance = 1.7545092f; // the Q of both sections
    static constexpr float step = 1.0f / 65536.0f; // the quantisation grid
    static constexpr int32_t maxDecimation = 16;

    float cutoff = 14467.883f;
    int32_t decimation = 1;
    float gainDb;
    float outputDb;
    float gain = defaultGain;
    float outputGain = defaultOutputGain;
    int32_t counter = 1; // samples since the last kept one
    QN::ZRB::TK::BiquadSection lowpass1;
    QN::ZRB::TK::BiquadSection lowpass2;

    CrusherKernel();

    void reset();
    void setSampleRate(float hz);
    // "Cutoff" in Hz.
    void setCutoff(float hz);
    // "Decim": keep every k-th sample, k truncated and held to 1..16 (a k below 1 would never keep
    // one); restarts the count.
    void setDecimation(float k);
    // "Gain" and "Out" in dB.
    void setGainDb(float dB);
    void setOutputDb(float dB);
    // in may equal out.
    void process(const float* in, float* out, int n);

private:
    void designLowpass();
};
