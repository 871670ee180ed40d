#pragma once

#include "dsp/blocks/filters/StereoEqBand.h"
#include "dsp/blocks/units/KernelCapabilities.h"
#include "dsp/effects/common/EffectKernel.h"

// One fully adjustable peaking band (gain, frequency, Q) and an output level, held for two channels.
struct ParametricEQKernel : EffectKernel
{
    static constexpr QN::ZRB::TK::KernelCapabilities capabilities{.channelCounts = true,
                                                                  .channelLists = true};

    int32_t numInputChannels = 0;
    int32_t numOutputChannels = 0;

    void prepare(int inputs, int outputs);
    void release();
    void reset() { band.clearState(); }
    void setSampleRate(float hz);
    void setMaxBlockSize(int32_t frames);
    // n frames from the inputs to the outputs the channel counts name; in may equal out.
    void process(const float* const* in, float* const* out, int n);

    void setGain(float dB) { band.setGain(dB); }
    void setFrequency(float hz) { band.setFrequency(hz); }
    void setQ(float q) { band.setQ(q); }
    void setOutputLevel(float dB);

private:
    QN::ZRB::TK::StereoEqBand band;
};
