#pragma once

#include "dsp/blocks/filters/SampleBuffer.h"
#include "dsp/blocks/rate/Halfband.h"
#include "dsp/effects/common/EffectKernel.h"

// The head and the 4x frame of the kernels that step a circuit model per sample. The circuits run at
// the processing rate: four times the sample rate with oversampling on, else the sample rate. The work
// buffer is sized for 4x whether oversampling is on or not, so switching it needs no allocation.
struct OversampledCircuitKernel : EffectKernel
{
    int32_t oversampling = 0;
    QN::ZRB::TK::HalfbandState upsamplerState{};
    QN::ZRB::TK::HalfbandState downsamplerState{};
    QN::ZRB::TK::SampleBuffer oversampleBuffer;

    explicit OversampledCircuitKernel(bool oversampled) : oversampling(oversampled ? 1 : 0)
    {
        clearConverters();
    }

    void setMaxBlockSize(int32_t frames)
    {
        maxBlockSize = frames;
        oversampleBuffer.init();
        QN::ZRB::TK::allocateSampleBuffer(oversampleBuffer, 4 * frames);
    }

    void releaseBuffer() { oversampleBuffer.init(); }

    void clearConverters()
    {
        QN::ZRB::TK::halfbandStateInit(upsamplerState);
        QN::ZRB::TK::halfbandStateInit(downsamplerState);
    }

    double processingRate() const { return oversampling != 0 ? 4.0 * double(sampleRate) : double(sampleRate); }

    // Runs chain(samples, count) over out[0..n) in place, at the processing rate: with oversampling on
    // over the 4n samples of the work buffer between the half-band interpolator and decimator.
    template <typename Chain> void runOversampled(float* out, int n, Chain chain)
    {
        if (oversampling == 0)
        {
            chain(out, n);
            return;
        }
        int count = n;
        QN::ZRB::TK::halfbandUpsample4x(upsamplerState, out, oversampleBuffer.data.get(), count);
        chain(oversampleBuffer.data.get(), count);
        QN::ZRB::TK::halfbandDownsample4x(downsamplerState, oversampleBuffer.data.get(), out, count);
    }
};
