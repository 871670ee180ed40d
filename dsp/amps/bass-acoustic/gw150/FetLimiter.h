#pragma once

#include "dsp/amps/framework/StoredCurve.h"
#include "dsp/blocks/filters/TransferCurveTable.h"
#include "dsp/blocks/units/EnvelopeFollower.h"

namespace QN::ZRB::FX::VN3
{

// A FET limiter: the signal's rectified envelope lifts the gate of a FET above its bias, and the falling
// channel resistance, against a series resistor, divides the signal down. At rest the output is the input.
class FetLimiter
{
public:
    // The channel resistance in ohms over the gate voltage.
    static const StoredCurve channelResistance;
    static constexpr float bias = 1.75f;

    void prepare();
    void release();
    void setSampleRate(float fs) { envelope.setSampleRate(fs); }
    void setTimes(float attackMs, float releaseMs);
    void setSeriesScale(float x) { seriesScale = x; }
    // 0 (the limiter never acts) to 1.
    void setDrive(float x) { drive = x; }
    void reset();
    void process(float* samples, int n);

    float resistance() const { return lastResistance; }

private:
    static constexpr float driveGain = 11.372995f;
    static constexpr float seriesResistance = 100000.0f;

    TK::TransferCurveTable curve;
    TK::EnvelopeFollower envelope;
    float lastResistance = 0.0f;
    float drive = 0.5f;
    float seriesScale = 0.5f;
};

} // namespace QN::ZRB::FX::VN3
