#pragma once

#include "dsp/blocks/filters/FilterDesigners.h"
#include "dsp/blocks/filters/FilterSection.h"

#include <array>

namespace QN::ZRB::FX::VN3
{

// H(s) in ascending powers, mapped by the bilinear rule (K = 2 fs, unwarped) into a section of order N
// (up to 4), in double precision. Where the top coefficients of both polynomials are 0 the response is
// mapped at its true order and the section padded, so that no pole lands on z = -1. The state is kept.
template <int N, typename T>
void mapAnalog(TK::FilterSection<N, T>& section, const std::array<double, N + 1>& p,
               const std::array<double, N + 1>& q, float fs)
{
    static_assert(N >= 1 && N <= 4);
    int order = N;
    while (order > 1 && p[size_t(order)] == 0.0 && q[size_t(order)] == 0.0)
        --order;
    double b[5] = {}, a[4] = {};
    const auto at = [](const std::array<double, N + 1>& v, int k) { return k <= N ? v[size_t(k)] : 0.0; };
    switch (order)
    {
    case 1:
        TK::bilinearFirstOrderD(b, a, p[0], p[1], q[0], q[1], fs);
        break;
    case 2:
        TK::bilinearSecondOrderD(b, a, p[0], p[1], at(p, 2), q[0], q[1], at(q, 2), fs);
        break;
    case 3:
        TK::bilinearThirdOrderD(b, a, p[0], p[1], at(p, 2), at(p, 3), q[0], q[1], at(q, 2), at(q, 3), fs);
        break;
    default:
        TK::bilinearFourthOrderD(b, a, p[0], p[1], at(p, 2), at(p, 3), at(p, 4), q[0], q[1], at(q, 2),
                                 at(q, 3), at(q, 4), fs);
    }
    T bs[N + 1], as[N];
    for (int k = 0; k <= N; ++k)
        bs[k] = T(b[k]);
    for (int k = 0; k < N; ++k)
        as[k] = T(a[k]);
    section.setCoefficients(bs, as);
}

} // namespace QN::ZRB::FX::VN3
