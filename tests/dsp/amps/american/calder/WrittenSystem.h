#pragma once

#include "dsp/amps/framework/ThreeKnobToneStack.h"
#include "dsp/blocks/filters/StateSpaceFilter.h"

namespace QN::ZRB::FX::VN3
{
// The continuous system a writer puts into a fresh N-state filter (before any discretisation).
template <int N, typename Write> ContinuousSystem<N> writtenSystem(Write write)
{
    TK::LinearStateSpaceFilter<N, double> filter;
    filter.allocate();
    filter.clearSystem();
    write(filter);
    ContinuousSystem<N> s;
    for (int i = 0; i < N; ++i)
    {
        for (int j = 0; j < N; ++j)
            s.a[size_t(i)][size_t(j)] = filter.a(i, j);
        s.b[size_t(i)] = filter.b(i);
        s.c[size_t(i)] = filter.c(i);
    }
    s.d = filter.d();
    return s;
}
} // namespace QN::ZRB::FX::VN3
