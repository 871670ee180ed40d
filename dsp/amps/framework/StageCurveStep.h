#pragma once

#include "dsp/amps/framework/OversampledStageCurve.h"
#include "dsp/blocks/filters/Float4.h"
#include "dsp/blocks/rate/HalfbandOversampler.h"

namespace QN::ZRB::FX::VN3
{

// A stage curve as one step of TK::processInSeries: its table at the base rate, or at 4x between its own
// half-band interpolator and decimator, the four values of each input sample read at once. The states
// are loaded at construction; keep() stores them back into the stage. Run among a chain's other sections
// sample by sample, it gives the numbers of the stage's own block pass (processFourAtOnce).
class StageCurveStep
{
public:
    StageCurveStep(OversampledStageCurve& stage, bool oversampled)
        : stage(&stage), rate(stage.up, stage.down), oversampled(oversampled)
    {
    }

    [[gnu::always_inline]] float tick(float x)
    {
        return oversampled ? rate.apply(x, Reads{stage->table}) : stage->table.lookup(x);
    }

    // tick's three parts at 4x, in the order a sample passes them, for a loop that has three samples at
    // different parts at once.
    [[gnu::always_inline]] TK::Float4 raise(float x) { return rate.raise(x); }
    [[gnu::always_inline]] TK::Float4 shape(TK::Float4 v) const
    {
        return TK::HalfbandOversampler4x::shape(v, Reads{stage->table});
    }
    [[gnu::always_inline]] float lower(TK::Float4 v) { return rate.lower(v); }
    bool isOversampled() const { return oversampled; }

    void keep() const
    {
        if (oversampled) rate.store(stage->up, stage->down);
    }

private:
    struct Reads
    {
        const TK::TransferCurveTable& table;
        float operator()(float v) const { return table.lookup(v); }
        TK::Float4 operator()(TK::Float4 v) const { return table.lookup(v); }
    };

    OversampledStageCurve* stage;
    TK::HalfbandOversampler4x rate;
    bool oversampled;
};

} // namespace QN::ZRB::FX::VN3
