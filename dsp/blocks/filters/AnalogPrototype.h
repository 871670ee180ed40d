#pragma once

#include "dsp/blocks/filters/FilterDesigners.h"
#include "dsp/blocks/filters/FilterSection.h"

namespace QN::ZRB::TK
{

// An analog transfer function H(s) = (num0 + num1 s + ...) / (den0 + den1 s + ...) of order N, the
// data a circuit's filter stage is given as.
template <int N> struct AnalogPrototype
{
    static_assert(N == 1 || N == 2, "first- and second-order prototypes");
    float num[N + 1];
    float den[N + 1];

    // Writes the bilinear map of H (K = 2 fs, no prewarping) into the section; its state is kept.
    void designInto(FilterSection<N, float>& section, float fs) const
    {
        float b[N + 1], a[N];
        if constexpr (N == 1)
            bilinearFirstOrder(b, a, num[0], num[1], den[0], den[1], fs);
        else
            bilinearSecondOrder(b, a, num[0], num[1], num[2], den[0], den[1], den[2], fs);
        section.setCoefficients(b, a);
    }
};

} // namespace QN::ZRB::TK
