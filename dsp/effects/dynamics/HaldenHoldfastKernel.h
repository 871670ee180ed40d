#pragma once

#include "dsp/blocks/convolution/GatherFir.h"
#include "dsp/blocks/filters/SampleBuffer.h"
#include "dsp/blocks/units/DelayLine.h"
#include "dsp/blocks/units/EnvelopeFollower.h"
#include "dsp/blocks/units/KernelCapabilities.h"
#include "dsp/blocks/units/ParameterSmoother.h"
#include "dsp/effects/common/EffectKernel.h"

// A compressor whose detector follows the magnitude of the analytic signal: a 64-tap Hilbert-type FIR
// gives the quadrature part, a 33-sample delay the in-phase part, and their root sum of squares is a
// nearly ripple-free level that a peak follower (0.5 ms attack, 100 ms release) smooths. Above the
// threshold the gain holds the envelope at it; threshold and make-up glide over 20 ms. The output is
// the delayed in-phase signal: a latency of 33 samples. Publishes its gain.
struct HaldenHoldfastKernel : EffectKernel
{
    static constexpr QN::ZRB::TK::KernelCapabilities capabilities{.publishedMeter = true};

    static constexpr int latency = 33;
    static constexpr int tapCount = 64;

    float compression = 0.5f;
    float output = 0.5f;
    QN::ZRB::TK::DelayLine inPhaseDelay;
    QN::ZRB::TK::GatherFir quadratureFilter;
    QN::ZRB::TK::SampleBuffer inPhaseBuffer;
    QN::ZRB::TK::SampleBuffer quadratureBuffer;
    QN::ZRB::TK::EnvelopeFollower detector;
    QN::ZRB::TK::ParameterSmoother thresholdSmoother; // linear threshold
    float amount = 1.0f;
    float gain = 1.0f;                             // the gain of the last sample
    QN::ZRB::TK::ParameterSmoother makeupSmoother; // linear make-up gain

    // Builds the delay and the filter; the smoothed values start at the knobs' targets.
    void prepare();
    void release();
    void reset();
    void setSampleRate(float fs);
    void setMaxBlockSize(int32_t frames);
    // n must not exceed the block size; in may equal out.
    void process(const float* in, float* out, int n);
    // Make-up term 20·x - 10 dB.
    void setOutput(float x);
    // Threshold -50·x dB; make-up term 40·x^1.6 dB.
    void setCompression(float x);
    float runtimeValue() const { return gain; }

private:
    void updateTargets();
};
