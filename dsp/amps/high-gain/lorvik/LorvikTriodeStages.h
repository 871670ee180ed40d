#pragma once

#include "dsp/blocks/filters/FlatEndCurve.h"
#include "dsp/blocks/filters/Float4.h"
#include "dsp/blocks/filters/TransferCurveTable.h"
#include "dsp/blocks/rate/LookaheadOversampler4x.h"

#include <array>

namespace QN::ZRB::FX::VN3
{

// One triode stage's place and setting: which of the six stages (A to F, 0 to 5) it is, its gain and
// level in dB and the bias point it works at on the shared curve.
struct LorvikStage
{
    int stage;
    float gainDb, bias, levelDb;
};

// The six triode stages of a Lorvik preamp: one shared inverting curve, each stage its own 4x half-band
// filters. A stage computes G L (f(x / L + bias) - f(bias)), so that silence stays silence
// whatever the bias, at the base rate or at four times it.
class LorvikTriodeStages
{
public:
    static constexpr int stageCount = 6;

    LorvikTriodeStages() { clear(); }

    void build();
    void release()
    {
        curve.release();
        reads.release();
    }
    // Zeroes every stage's half-band states.
    void clear();

    // One stage in place on samples[0..n), inGain = 1 / L and outGain = G L.
    void run(int stage, float bias, float inGain, float outGain, float* samples, int n, bool oversampled)
    {
        const Shape shape{reads,
                          inGain * curve.scale,
                          (bias - curve.xMin) * curve.scale,
                          float(curve.lastIndex) - 0.01f,
                          curve.lookup(bias),
                          outGain};
        if (!oversampled)
        {
            for (int i = 0; i < n; ++i)
                samples[i] = shape(samples[i]);
            return;
        }
        rates[size_t(stage)].process(samples, n, shape);
    }

private:
    // out (f(in x + bias) - f(bias)), one value or four at once; the gains are linear, so at 4x they are
    // taken inside the half-band filters. The drive goes to its position on the curve's grid,
    // (in x + bias - xMin) scale, in one multiply-add. The curve is flat beyond its range, so a drive
    // beyond it is read at its edge, inside the last cell: the reads stay on the table's fast path when
    // the stage is driven hard. The reads take the curve's entries beside their steps.
    struct Shape
    {
        const TK::FlatEndCurve& curve;
        float gain, offset, top, rest, outGain;

        float operator()(float x) const
        {
            return outGain * (curve.atPosition(gain * x + offset, top) - rest);
        }
        TK::Float4 operator()(TK::Float4 x) const
        {
            return outGain * (curve.atPosition(gain * x + offset, top) - rest);
        }
    };

    TK::TransferCurveTable curve;
    TK::FlatEndCurve reads;
    std::array<TK::LookaheadOversampler4x, stageCount> rates{};
};

} // namespace QN::ZRB::FX::VN3
