#pragma once

#include "dsp/blocks/filters/FilterSection.h"

namespace QN::ZRB::FX::VN3
{

// One sample through a biquad section (direct form II transposed) with the input's terms summed before
// the output's enter, so that each state waits on one multiply-add on the output: the recursion is about
// half as long as the section's own tick, the sums the same to float rounding. For latency-bound loops
// that run a section's local copy sample by sample.
[[gnu::always_inline]] inline float shortRecursionTick(TK::BiquadSection& f, float x)
{
    const float y = f.b[0] * x + f.s[0];
    f.s[0] = (f.b[1] * x + f.s[1]) - f.a[0] * y;
    f.s[1] = f.b[2] * x - f.a[1] * y;
    return y;
}

} // namespace QN::ZRB::FX::VN3
