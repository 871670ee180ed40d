#pragma once

#include "dsp/amps/framework/OversampledStageCurve.h"
#include "dsp/blocks/filters/Float4.h"
#include "dsp/blocks/rate/HalfbandOversampler.h"

namespace QN::ZRB::FX::VN3
{

// Two stage curves in series on one pass, sample by sample, each with its own 4x half-band states: the
// numbers of first.processFourAtOnce then second.processFourAtOnce (the base rate: the two tables one after
// the other), with the two stages' filter chains overlapping.
inline void processStagePair(OversampledStageCurve& first, OversampledStageCurve& second, float* samples, int n,
                             bool oversampled)
{
    if (!oversampled)
    {
        first.table.process(samples, samples, n);
        second.table.process(samples, samples, n);
        return;
    }
    struct Reads
    {
        const TK::TransferCurveTable& table;
        float operator()(float v) const { return table.lookup(v); }
        TK::Float4 operator()(TK::Float4 v) const { return table.lookup(v); }
    };
    TK::HalfbandOversampler4x a(first.up, first.down), b(second.up, second.down);
    const Reads readFirst{first.table}, readSecond{second.table};
    for (int i = 0; i < n; ++i)
        samples[i] = b.apply(a.apply(samples[i], readFirst), readSecond);
    a.store(first.up, first.down);
    b.store(second.up, second.down);
}

} // namespace QN::ZRB::FX::VN3
