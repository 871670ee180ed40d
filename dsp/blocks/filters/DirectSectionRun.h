#pragma once

#include "dsp/blocks/filters/FilterSection.h"

#include <array>

namespace QN::ZRB::TK
{

// A section's last N inputs and outputs (the latest first), from which DirectSectionRun goes on.
template <int N> struct SectionMemory
{
    std::array<float, N> input{}, output{};
};
using FirstOrderMemory = SectionMemory<1>;
using BiquadMemory = SectionMemory<2>;

// A section of order N over a run of samples in direct form, the input's terms summed first and the
// outputs' taken from the oldest: y = (b0 x + b1 x' + ... + bN x^(N)) - aN y^(N) - ... - a1 y', so that an
// output waits on the last only through one multiply-add (in the transposed form, through N + 1). It goes
// on from the last inputs and outputs, which keep writes back, so that every sample takes the same sums
// wherever a block starts. Held in registers over the run.
template <int N> struct DirectSectionRun
{
    DirectSectionRun(const FilterSection<N, float>& f, const SectionMemory<N>& last)
        : b(std::to_array(f.b)), a(std::to_array(f.a)), last(last)
    {
    }

    [[gnu::always_inline]] float tick(float x)
    {
        float y = b[0] * x;
#pragma GCC unroll 4
        for (int k = 0; k < N; ++k)
            y += b[size_t(k + 1)] * last.input[size_t(k)];
#pragma GCC unroll 4
        for (int k = N - 1; k >= 0; --k)
            y -= a[size_t(k)] * last.output[size_t(k)];
#pragma GCC unroll 4
        for (int k = N - 1; k > 0; --k)
        {
            last.input[size_t(k)] = last.input[size_t(k - 1)];
            last.output[size_t(k)] = last.output[size_t(k - 1)];
        }
        last.input[0] = x;
        last.output[0] = y;
        return y;
    }

    void keep(SectionMemory<N>& memory) const
    {
        memory = last;
    }

    const std::array<float, N + 1> b;
    const std::array<float, N> a;
    SectionMemory<N> last;
};
using DirectFirstOrderRun = DirectSectionRun<1>;
using DirectBiquadRun = DirectSectionRun<2>;

} // namespace QN::ZRB::TK
