#pragma once

#include "dsp/blocks/filters/FilterSection.h"
#include "dsp/blocks/filters/SampleBuffer.h"

#include <cstdint>

namespace QN::ZRB::FX::VN3
{

// A gain that moves to a new target in two phases: a glide through a one-pole low-pass at 100 Hz until
// it is within 0.001 of the target, then a straight 1 ms ramp that lands on the target exactly, after
// which it holds. Block users call renderBlock then applyBlock with the same n; per-sample users call
// step then applySample. The glide's end is checked once per rendered block, so a glide ends on a block
// boundary.
class SmoothedGain
{
public:
    // Allocates the curve of the maximum block size (1 unless set).
    void prepare();
    void release();
    void setSampleRate(float fs);
    // 0 counts as 1; reallocates and zeroes the curve.
    void setMaxBlockSize(int n);

    // Starts a glide from where the gain stands.
    void setTarget(float x);
    // Settles at the target (or at v) and starts a glide from there.
    void reset() { resetTo(target); }
    void resetTo(float v);

    // The gain curve of the next n samples; a block longer than the maximum renders silence.
    void renderBlock(int n);
    // out = in x the rendered curve (x the target once it holds); zeros when n is not the rendered
    // length. in may equal out.
    void applyBlock(const float* in, float* out, int n) const;

    // Advances the gain by one sample.
    void step();
    float applySample(float x) const { return x * value(); }
    // The gain applySample applies.
    float value() const { return phase == Phase::hold ? target : curve.data[0]; }
    // True once the gain holds its target: steps change nothing until the next target or reset.
    bool isHolding() const { return phase == Phase::hold; }

private:
    enum class Phase : int32_t
    {
        glide,
        glideDone,
        ramp,
        rampDone,
        hold
    };

    float glideSample();
    void endGlideWhenClose();
    float rampSample();
    void endRampSample(float value);

    int32_t rampLength = 0; // round(1 ms x rate) samples
    int32_t maxBlockSize = 1;
    int32_t blockSize = 1;
    float target = 1.0f;
    float current = 0.0f; // where the ramp starts
    Phase phase = Phase::glide;
    int32_t rampCount = 0;
    TK::FirstOrderSection smoother;
    TK::SampleBuffer curve;
};

} // namespace QN::ZRB::FX::VN3
