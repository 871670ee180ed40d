#pragma once

#include "dsp/amps/framework/ThreeKnobToneStack.h"

#include <complex>
#include <numbers>

namespace QN::ZRB::FX::VN3
{
// |C (jw I - A)^-1 B + D| by Gaussian elimination on the complex N x N system.
template <int N> double magnitude(const ContinuousSystem<N>& s, double hz)
{
    using C = std::complex<double>;
    const C jw(0.0, 2.0 * std::numbers::pi * hz);
    C m[N][N + 1];
    for (int r = 0; r < N; ++r)
    {
        for (int c = 0; c < N; ++c)
            m[r][c] = (r == c ? jw : C(0.0)) - s.a[size_t(r)][size_t(c)];
        m[r][N] = s.b[size_t(r)];
    }
    for (int p = 0; p < N; ++p)
        for (int r = p + 1; r < N; ++r)
        {
            const C f = m[r][p] / m[p][p];
            for (int c = p; c <= N; ++c)
                m[r][c] -= f * m[p][c];
        }
    C x[N];
    for (int r = N - 1; r >= 0; --r)
    {
        C acc = m[r][N];
        for (int c = r + 1; c < N; ++c)
            acc -= m[r][c] * x[c];
        x[r] = acc / m[r][r];
    }
    C y = s.d;
    for (int r = 0; r < N; ++r)
        y += s.c[size_t(r)] * x[r];
    return std::abs(y);
}
} // namespace QN::ZRB::FX::VN3
