#pragma once

#include "dsp/blocks/filters/FilterSection.h"

namespace QN::ZRB::TK
{

// A first-order section's last input and output, from which DirectFirstOrderRun goes on.
struct FirstOrderMemory
{
    float input = 0.0f, output = 0.0f;
};

// A first-order section over a run of samples in direct form, y = (b0 x + b1 x') - a1 y': the input's
// terms are summed first, so that an output waits on the last only through one multiply-add (in the
// transposed form, through two). It goes on from the last input and output, which keep writes back, so
// that every sample takes the same sums wherever a block starts. Held in registers over the run.
struct DirectFirstOrderRun
{
    DirectFirstOrderRun(const FirstOrderSection& f, const FirstOrderMemory& last)
        : b0(f.b[0]), b1(f.b[1]), a1(f.a[0]), input(last.input), output(last.output)
    {
    }

    [[gnu::always_inline]] float tick(float x)
    {
        output = (b0 * x + b1 * input) - a1 * output;
        input = x;
        return output;
    }

    void keep(FirstOrderMemory& last) const { last = {input, output}; }

    const float b0, b1, a1;
    float input, output;
};

} // namespace QN::ZRB::TK
