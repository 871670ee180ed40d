#pragma once

#include "dsp/blocks/filters/FilterSection.h"
#include "dsp/blocks/filters/SampleBuffer.h"
#include "dsp/blocks/filters/TransferCurveTable.h"
#include "dsp/blocks/rate/Halfband.h"
#include "dsp/blocks/units/KernelCapabilities.h"
#include "dsp/effects/common/EffectKernel.h"

// A bass overdrive: the band-limited input is rectified through a diode-like curve, optionally at twice
// the sample rate, freed of its DC and blended with the dry input. "Texture" scales the negative
// half-wave before the curve; "Balance" is the share of the shaped signal.
struct KVLODKernel : EffectKernel
{
    static constexpr QN::ZRB::TK::KernelCapabilities capabilities{.oversampling = true};

    bool oversampling = false;
    float balance = 0.0f;
    float texture = 0.0f;
    QN::ZRB::TK::BiquadSection inputFilter;
    QN::ZRB::TK::TransferCurveTable curve;
    QN::ZRB::TK::FirstOrderSection dcBlocker;
    QN::ZRB::TK::HalfbandState upsampler{};
    QN::ZRB::TK::HalfbandState downsampler{};
    QN::ZRB::TK::SampleBuffer work;   // the doubled-rate block
    QN::ZRB::TK::SampleBuffer shaped; // the block after the band limit and the curve

    // Loads the curve.
    void prepare();
    void release();
    void reset();
    // Each does nothing when the value is the one already held.
    void setSampleRate(float hz);
    void setMaxBlockSize(int32_t frames);
    // Switching on starts the half-band converters from rest.
    void setOversampling(bool on);
    // "Texture" 0..1.
    void storeKernelFloatSetting(float x) { texture = x; }
    // "Balance" 0..1.
    void setPedalPosition(float x) { balance = x; }
    // n must not exceed the block size; in may equal out.
    void process(const float* in, float* out, int n);

private:
    // Both half-waves come out positive: the negative one scaled by "Texture" before the curve.
    // On a float or on four at once.
    template <typename V> V shape(V v) const { return curve.lookup(v < 0.0f ? -texture * v : v); }
};
