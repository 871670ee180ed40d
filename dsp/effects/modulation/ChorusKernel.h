#pragma once

#include "dsp/blocks/units/KernelCapabilities.h"
#include "dsp/blocks/units/StereoChorus.h"
#include "dsp/effects/common/EffectKernel.h"

#include <cstdint>

// A delay line swept by a triangle between 12 ms and at most 20 ms, mixed with the dry signal and
// raised by 2 dB. Mono as the model prepares it (one in, one out); prepared for one input and two
// outputs, or two and two, a second line swept in opposite phase feeds the second output. Other
// channel counts write nothing.
struct ChorusKernel : EffectKernel
{
    static constexpr QN::ZRB::TK::KernelCapabilities capabilities{.channelCounts = true,
                                                                  .channelLists = true};

    int32_t numInputChannels = 0;
    int32_t numOutputChannels = 0;
    QN::ZRB::TK::StereoChorus chorus;

    void prepare(int inputs, int outputs);
    void release();
    void reset() { chorus.clear(); }
    void setSampleRate(float fs);
    void process(const float* const* in, float* const* out, int n);

    // Wet share x/2.
    void setMix(float x) { chorus.setMix(x); }
    // Sweep depth 8·x ms, narrowed as 1/rate above 1 Hz.
    void setDepth(float x) { chorus.setDepth(x); }
    // 0.1 + 8.6·x² Hz.
    void setRate(float x) { chorus.setRate(x); }
};
