#pragma once

#include "dsp/blocks/filters/ParametricEqBand.h"

namespace QN::ZRB::TK
{

// A left and a right peaking band driven by one set of parameters.
struct StereoEqBand
{
    bool active = false;
    float fs = 44100.0f;
    int32_t blockSize = 0;
    ParametricEqBand left;
    ParametricEqBand right;

    StereoEqBand() = default;
    StereoEqBand(const StereoEqBand&) = delete;
    StereoEqBand& operator=(const StereoEqBand&) = delete;
    ~StereoEqBand()
    {
        if (active) deactivate();
    }

    void activate()
    {
        active = true;
        left.activate();
        right.activate();
    }
    void deactivate()
    {
        active = false;
        left.deactivate();
        right.deactivate();
    }
    void setSampleRate(float sampleRate)
    {
        fs = sampleRate;
        left.setSampleRate(sampleRate);
        right.setSampleRate(sampleRate);
    }
    void setBlockSize(int n)
    {
        blockSize = n;
        left.setBlockSize(n);
        right.setBlockSize(n);
    }
    void setFrequency(float hz)
    {
        left.setFrequency(hz);
        right.setFrequency(hz);
    }
    void setQ(float q)
    {
        left.setQ(q);
        right.setQ(q);
    }
    void setGain(float dB)
    {
        left.setGain(dB);
        right.setGain(dB);
    }
    void clearState()
    {
        left.clearState();
        right.clearState();
    }
    void process(const float* const* in, float* const* out, int n)
    {
        left.process(in[0], out[0], n);
        right.process(in[1], out[1], n);
    }
};

} // namespace QN::ZRB::TK
