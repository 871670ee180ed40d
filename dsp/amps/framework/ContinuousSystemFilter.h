#pragma once

#include "dsp/blocks/filters/ContinuousSystem.h"
#include "dsp/blocks/filters/StateSpaceFilter.h"

namespace QN::ZRB::FX::VN3
{

// Writes a continuous system into a ready circuit record and discretises it
// by the bilinear rule at fs; the circuit's state is kept.
template <int N>
void discretizeInto(TK::LinearStateSpaceFilter<N, double>& circuit, const ContinuousSystem<N>& s, float fs)
{
    circuit.clearSystem();
    for (int r = 0; r < N; ++r)
    {
        for (int c = 0; c < N; ++c)
            circuit.a(r, c) = s.a[size_t(r)][size_t(c)];
        circuit.b(r) = s.b[size_t(r)];
        circuit.c(r) = s.c[size_t(r)];
    }
    circuit.d() = s.d;
    circuit.discretize(fs);
}

} // namespace QN::ZRB::FX::VN3
