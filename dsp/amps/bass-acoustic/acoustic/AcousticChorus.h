#pragma once

#include "dsp/blocks/filters/TransferCurveTable.h"
#include "dsp/blocks/units/ModulatedDelayLine.h"
#include "dsp/blocks/units/ParameterSmoother.h"

namespace QN::ZRB::FX::VN3
{

// The chorus of the acoustic amps: a delay of 12 ms plus a sweep of up to the depth (0..8 ms, narrowed
// as 1/f above 1 Hz), moved by a triangle LFO of 0.1 + 8.6 x² Hz, mixed with the dry signal at a wet share
// of half the mix knob and raised by 2 dB. Mix, LFO step and sweep glide to their targets in 20 ms.
class AcousticChorus
{
public:
    void prepare();
    void release();
    void reset();
    void setSampleRate(float fs);
    // in may equal out.
    void process(const float* in, float* out, int n);

    void setRate(float x);
    void setDepth(float x);
    void setMix(float x) { mixSmoother.target = 0.5f * x; }

    float rate() const { return rateHz; }
    // The shortest and longest delay of the sweep, in samples, at the targets.
    float shortestDelay() const { return centreDelay; }
    float longestDelay() const { return centreDelay + 2.0f * sweepSmoother.target; }

    static constexpr float outputGain = 1.2589254f; // +2 dB

private:
    void updateTargets();

    float sampleRate = 0.0f;
    static constexpr float minDepthMs = 0.0f, maxDepthMs = 8.0f;
    float rateHz = 0.1f;
    float depthMs = 0.0f;
    float phase = 0.0f;
    float centreDelay = 0.0f;
    TK::ParameterSmoother mixSmoother, incrementSmoother, sweepSmoother;
    TK::TransferCurveTable lfoTable;
    TK::ModulatedDelayLine line;
};

} // namespace QN::ZRB::FX::VN3
