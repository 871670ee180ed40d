#pragma once

#include "dsp/blocks/filters/FilterSection.h"

#include <array>
#include <cstddef>

namespace QN::ZRB::TK
{

// A float section of order N stepped on its own state words with the output taken beside them: with
// c_k = b_k - a_k b0 (formed in double),
//   y = b0 x + s1,   s_k' = -a_k s1 + (c_k x + s_(k+1)),
// which is the transposed direct form's step rearranged, so that the recursion waits on one multiply-add a
// sample (s1 to s1'; the product on s1 is written first, so that it is the one fused), where
// FilterSection::tick's waits on the output and two more. The same words and, but for rounding, the same
// numbers; keep writes them back. Held in registers over a run.
template <int N> struct ShortChainSectionRun
{
    explicit ShortChainSectionRun(const FilterSection<N, float>& f) : b0(f.b[0]), s(std::to_array(f.s))
    {
        for (size_t k = 0; k < size_t(N); ++k)
        {
            minusA[k] = -f.a[k];
            c[k] = float(double(f.b[k + 1]) - double(f.a[k]) * double(f.b[0]));
        }
    }

    [[gnu::always_inline]] float tick(float x)
    {
        const float first = s[0];
        const float y = b0 * x + first;
#pragma GCC unroll 4
        for (size_t k = 0; k + 1 < size_t(N); ++k)
            s[k] = minusA[k] * first + (c[k] * x + s[k + 1]);
        s[size_t(N - 1)] = minusA[size_t(N - 1)] * first + c[size_t(N - 1)] * x;
        return y;
    }

    void keep(FilterSection<N, float>& f) const
    {
        for (size_t k = 0; k < size_t(N); ++k)
            f.s[k] = s[k];
    }

    float b0;
    std::array<float, N> minusA{}, c{};
    std::array<float, N> s;
};
using ShortChainFirstOrderRun = ShortChainSectionRun<1>;
using ShortChainBiquadRun = ShortChainSectionRun<2>;

} // namespace QN::ZRB::TK
