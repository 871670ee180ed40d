#pragma once

#include "dsp/blocks/filters/Float4.h"
#include "dsp/blocks/filters/TransferCurveTable.h"

namespace QN::ZRB::FX::VN3
{

// A stored curve over a block in place, four samples a read (lane for lane the one-value read): each
// sample becomes curve(sample + offset) - less, so that a stage biased at `offset` reads less = its
// value there and stays silent on silence.
inline void readCurveBlock(const TK::TransferCurveTable& curve, float* samples, int n, float offset = 0.0f,
                           float less = 0.0f)
{
    int i = 0;
    for (; i + 4 <= n; i += 4)
        TK::storeFloat4(samples + i, curve.lookup(TK::loadFloat4(samples + i) + offset) - less);
    for (; i < n; ++i)
        samples[i] = curve.lookup(samples[i] + offset) - less;
}

} // namespace QN::ZRB::FX::VN3
