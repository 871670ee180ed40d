#pragma once

#include "dsp/blocks/filters/TransferCurveTable.h"
#include "dsp/blocks/units/CountedPhase.h"

#include <array>

namespace QN::ZRB::FX::VN3
{

// The tremolo of the two-channel amp's second channel: a sine between 1 - ds and 1 (ds the shaped
// depth) drives a gain curve, so the gain swings from a deep dip to a little under unity with the
// curve's shape rather than a pure sine. The rate follows the speed along a square law.
class SilverTwelveTremolo
{
public:
    static constexpr int curvePoints = 200;
    static constexpr float curveStart = 0.5339197516441345f;
    static const std::array<float, curvePoints> curve;
    static constexpr float rateRange[2] = {4.0f, 10.0f};

    // Stores the rate range (the rate starts at its low end) and builds the gain curve over
    // [start, 1], flat beyond both ends.
    void prepare(const float range[2], const float* values, int count, float start);
    void release();
    void setSampleRate(float fs);
    // Depth 0 also restarts the period.
    void setDepth(float depth);
    // Speed 0..1: rate = low + speed^2 (high - low).
    void setSpeed(float speed);
    void reset() { phase.restart(); }
    // in may equal out.
    void process(const float* in, float* out, int n);

    bool isPrepared() const { return prepared; }
    float rateHz() const { return rate; }
    float shapedDepth() const { return shaped; }
    float gainAt(float m) const { return 2.0f * gainCurve.lookup(m) - 1.0f; }

private:
    void updateIncrement() { increment = fs > 0.0f ? rate / fs : 0.0f; }

    bool prepared = false;
    float fs = 0.0f;
    float rate = 0.0f, low = 0.0f, high = 0.0f;
    float depth = 0.0f, shaped = 0.0f;
    float increment = 0.0f;
    TK::CountedPhase phase;
    TK::TransferCurveTable gainCurve;
};

} // namespace QN::ZRB::FX::VN3
