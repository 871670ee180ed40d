/*
 * Computes figures for a linear system x' = A x + B u, y = C x + D u straight from its matrices:
 * the gain at one frequency and the poles. Both functions only read the system they are given and
 * keep nothing between calls. The gain comes from solving one complex linear system, the poles
 * from turning A into a polynomial and finding its roots.
 */
#pragma once

#include "dsp/amps/framework/ThreeKnobToneStack.h"

#include <algorithm>
#include <array>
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
    // Pivots are taken from the diagonal with no row exchange, so a zero pivot would divide by
    // zero. Column N carries B through the elimination.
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

// The eigenvalues of A (the system's poles, rad/s), sorted by magnitude: the characteristic polynomial
// by the Faddeev-LeVerrier recursion on A / scale, its roots by the Durand-Kerner iteration.
template <int N> std::array<std::complex<double>, N> poles(const ContinuousSystem<N>& s, double scale)
{
    using R = long double;
    using C = std::complex<R>;
    std::array<std::array<R, N>, N> a{}, m{}, am{};
    for (int r = 0; r < N; ++r)
        for (int c = 0; c < N; ++c)
            a[size_t(r)][size_t(c)] = R(s.a[size_t(r)][size_t(c)]) / R(scale);
    std::array<R, N + 1> coefficient{}; // of lambda^(N - k)
    coefficient[0] = 1;
    for (int k = 1; k <= N; ++k)
    {
        // M starts as I. For A = diag(-1, -3): c1 = 4, then M = A + 4 I = diag(3, 1), the trace of
        // A M is -6 and c2 = 3, giving lambda^2 + 4 lambda + 3.
        for (int r = 0; r < N; ++r)
            for (int c = 0; c < N; ++c)
                m[size_t(r)][size_t(c)] =
                    (k == 1 ? R(0) : am[size_t(r)][size_t(c)]) + (r == c ? coefficient[size_t(k - 1)] : R(0));
        R trace = 0;
        for (int r = 0; r < N; ++r)
            for (int c = 0; c < N; ++c)
            {
                R sum = 0;
                for (int j = 0; j < N; ++j)
                    sum += a[size_t(r)][size_t(j)] * m[size_t(j)][size_t(c)];
                am[size_t(r)][size_t(c)] = sum;
            }
        for (int r = 0; r < N; ++r)
            trace += am[size_t(r)][size_t(r)];
        coefficient[size_t(k)] = -trace / R(k);
    }
    std::array<C, N> root;
    // The starting points must differ, since their differences are divided by; the complex ones
    // let the iteration reach conjugate pairs, which real starts never would.
    for (int k = 0; k < N; ++k)
        root[size_t(k)] = std::pow(C(0.4L, 0.9L), k);
    for (int iteration = 0; iteration < 2000; ++iteration)
        for (int k = 0; k < N; ++k)
        {
            C value = 1, denominator = 1;
            for (int j = 1; j <= N; ++j)
                value = value * root[size_t(k)] + coefficient[size_t(j)];
            for (int j = 0; j < N; ++j)
                if (j != k) denominator *= root[size_t(k)] - root[size_t(j)];
            root[size_t(k)] -= value / denominator;
        }
    std::array<std::complex<double>, N> out;
    // Dividing A by scale divided its eigenvalues by it too, so this returns them to rad/s.
    for (int k = 0; k < N; ++k)
        out[size_t(k)] = std::complex<double>(root[size_t(k)]) * scale;
    std::sort(out.begin(), out.end(), [](auto x, auto y) { return std::abs(x) < std::abs(y); });
    return out;
}

} // namespace QN::ZRB::FX::VN3
