#pragma once

#include "dsp/blocks/filters/FilterSection.h"

namespace QN::ZRB::TK
{

// A biquad section's last two inputs and outputs, from which DirectBiquadRun goes on.
struct BiquadMemory
{
    float input1 = 0.0f, input2 = 0.0f, output1 = 0.0f, output2 = 0.0f;
};

// A biquad section over a run of samples in direct form, y = ((b0 x + b1 x' + b2 x'') - a2 y'') - a1 y':
// the input's terms are summed first, so that an output waits on the last only through one multiply-add
// and on the one before through two (in the transposed form, through two and three). It goes on from the
// last inputs and outputs, which keep writes back, so that every sample takes the same sums wherever a
// block starts. Held in registers over the run.
struct DirectBiquadRun
{
    DirectBiquadRun(const BiquadSection& f, const BiquadMemory& last)
        : b0(f.b[0]), b1(f.b[1]), b2(f.b[2]), a1(f.a[0]), a2(f.a[1]), last(last)
    {
    }

    [[gnu::always_inline]] float tick(float x)
    {
        const float y =
            ((b0 * x + b1 * last.input1 + b2 * last.input2) - a2 * last.output2) - a1 * last.output1;
        last = {x, last.input1, y, last.output1};
        return y;
    }

    void keep(BiquadMemory& memory) const { memory = last; }

    const float b0, b1, b2, a1, a2;
    BiquadMemory last;
};

} // namespace QN::ZRB::TK
