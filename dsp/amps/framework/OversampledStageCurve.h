#pragma once

#include "dsp/blocks/filters/FilterSection.h"
#include "dsp/blocks/filters/TransferCurveTable.h"
#include "dsp/blocks/rate/Halfband.h"

namespace QN::ZRB::FX::VN3
{

// A triode stage's memoryless curve with its own 4x half-band states: read at the base rate, or at
// four times the rate between the half-band interpolator and decimator.
struct OversampledStageCurve
{
    TK::TransferCurveTable table;
    TK::HalfbandState up{}, down{};

    OversampledStageCurve() { clear(); }

    void clear()
    {
        TK::halfbandStateInit(up);
        TK::halfbandStateInit(down);
    }

    // In place. The oversampled values are read eight at a time, lane for lane the one-value reads.
    void process(float* samples, int n, bool oversampled);

    // The samples of `in` through the first-order section `input`, then the curve, into out (which may
    // be in): the section runs sample by sample beside the interpolator.
    void process(const float* in, float* out, int n, bool oversampled, TK::FirstOrderSection& input);

    // The same, under the name of the chains that read four values at once before every stage did.
    void processFourAtOnce(float* samples, int n, bool oversampled) { process(samples, n, oversampled); }

private:
    struct FourLaneReads
    {
        const TK::TransferCurveTable& table;
        float operator()(float v) const { return table.lookup(v); }
        TK::Float4 operator()(TK::Float4 v) const { return table.lookup(v); }
    };
};

} // namespace QN::ZRB::FX::VN3
