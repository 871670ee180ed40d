#pragma once

#include "dsp/blocks/filters/StateSpaceMatrix.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace QN::ZRB::TK
{

// The modes of an N x N matrix whose eigenvalues are real and distinct, as the step of an RC network's
// states has them: M = V diag(l) V^-1, V's columns the modes' shapes at unit length. The values come from
// shifted QR steps on M's Hessenberg form, the shapes from inverse iteration on M, V^-1 from an
// elimination; then l is read back as the diagonal of V^-1 M V. Works on the stack: it may run when a
// setting changes.
template <int N> struct RealModes
{
    using Square = std::array<std::array<double, N>, N>;
    std::array<double, N> l{};
    Square v{}, inverse{};

    // False when the values do not come out real and apart, V is singular, or V^-1 M V is not diagonal
    // to `tolerance` of M's largest entry.
    bool find(const Square& m, double tolerance)
    {
        if (!values(m) || !shapes(m) || !invert(v, inverse)) return false;
        double size = 0.0;
        for (const auto& row : m)
            for (const double x : row)
                size = std::max(size, std::fabs(x));
        const Square d = product(inverse, product(m, v));
        for (int r = 0; r < N; ++r)
            for (int c = 0; c < N; ++c)
                if (r != c && !(std::fabs(d[r][c]) <= tolerance * size)) return false;
        for (int r = 0; r < N; ++r)
            l[size_t(r)] = d[r][r];
        return true;
    }

private:
    static Square product(const Square& a, const Square& b)
    {
        Square p{};
        for (int r = 0; r < N; ++r)
            for (int k = 0; k < N; ++k)
                for (int c = 0; c < N; ++c)
                    p[r][c] += a[r][k] * b[k][c];
        return p;
    }

    // The eigenvalues into l: Householder reflections to Hessenberg form, then single-shift QR steps by
    // plane rotations on the unreduced window, deflating from the bottom.
    bool values(Square h)
    {
        for (int k = 0; k + 2 < N; ++k)
        {
            std::array<double, N> u{};
            double norm = 0.0;
            for (int r = k + 1; r < N; ++r)
                norm += h[r][k] * h[r][k];
            norm = std::sqrt(norm);
            if (norm == 0.0) continue;
            const double alpha = h[k + 1][k] > 0.0 ? -norm : norm;
            double uu = 0.0;
            for (int r = k + 1; r < N; ++r)
            {
                u[size_t(r)] = h[r][k] - (r == k + 1 ? alpha : 0.0);
                uu += u[size_t(r)] * u[size_t(r)];
            }
            if (uu == 0.0) continue;
            for (int c = 0; c < N; ++c) // H = P H
            {
                double s = 0.0;
                for (int r = k + 1; r < N; ++r)
                    s += u[size_t(r)] * h[r][c];
                for (int r = k + 1; r < N; ++r)
                    h[r][c] -= 2.0 * s / uu * u[size_t(r)];
            }
            for (int r = 0; r < N; ++r) // H = H P
            {
                double s = 0.0;
                for (int c = k + 1; c < N; ++c)
                    s += h[r][c] * u[size_t(c)];
                for (int c = k + 1; c < N; ++c)
                    h[r][c] -= 2.0 * s / uu * u[size_t(c)];
            }
        }
        constexpr double epsilon = 1e-15;
        int hi = N - 1;
        for (int iteration = 0; hi > 0; ++iteration)
        {
            if (iteration > 60 * N) return false;
            int lo = hi;
            while (lo > 0 &&
                   std::fabs(h[lo][lo - 1]) > epsilon * (std::fabs(h[lo][lo]) + std::fabs(h[lo - 1][lo - 1])))
                --lo;
            if (lo == hi)
            {
                l[size_t(hi)] = h[hi][hi];
                --hi;
                continue;
            }
            step(h, lo, hi, shift(h, hi));
        }
        l[0] = h[0][0];
        std::array<double, N> sorted = l;
        std::sort(sorted.begin(), sorted.end());
        for (int k = 1; k < N; ++k)
            if (!(sorted[size_t(k)] - sorted[size_t(k - 1)] > 1e-9 * std::fabs(sorted[size_t(k)])))
                return false;
        return true;
    }

    // The eigenvalue of the trailing 2x2 block nearer its last diagonal entry; false for a complex pair.
    static double shift(const Square& h, int hi)
    {
        const double a = h[hi - 1][hi - 1], b = h[hi - 1][hi], c = h[hi][hi - 1], d = h[hi][hi];
        const double mean = 0.5 * (a + d), half = 0.5 * (a - d), square = half * half + b * c;
        if (square < 0.0) return d;
        const double root = std::sqrt(square);
        return std::fabs(mean + root - d) < std::fabs(mean - root - d) ? mean + root : mean - root;
    }

    // H - s I = Q R, H = R Q + s I over rows and columns lo..hi.
    static void step(Square& h, int lo, int hi, double s)
    {
        std::array<double, N> cs{}, sn{};
        for (int k = lo; k <= hi; ++k)
            h[k][k] -= s;
        for (int k = lo; k < hi; ++k)
        {
            const double x = h[k][k], y = h[k + 1][k], r = std::hypot(x, y);
            const double c = r == 0.0 ? 1.0 : x / r, t = r == 0.0 ? 0.0 : y / r;
            cs[size_t(k)] = c;
            sn[size_t(k)] = t;
            for (int j = k; j <= hi; ++j)
            {
                const double p = h[k][j], q = h[k + 1][j];
                h[k][j] = c * p + t * q;
                h[k + 1][j] = -t * p + c * q;
            }
        }
        for (int k = lo; k < hi; ++k)
        {
            const double c = cs[size_t(k)], t = sn[size_t(k)];
            for (int i = lo; i <= std::min(k + 1, hi); ++i)
            {
                const double p = h[i][k], q = h[i][k + 1];
                h[i][k] = c * p + t * q;
                h[i][k + 1] = -t * p + c * q;
            }
        }
        for (int k = lo; k <= hi; ++k)
            h[k][k] += s;
    }

    // Each value's shape by inverse iteration from a generic start, M - l I shifted a hair off the value.
    bool shapes(const Square& m)
    {
        double size = 0.0;
        for (const auto& row : m)
            for (const double x : row)
                size = std::max(size, std::fabs(x));
        for (int k = 0; k < N; ++k)
        {
            Square a = m;
            const double s = l[size_t(k)] + 1e-13 * size;
            for (int r = 0; r < N; ++r)
                a[r][r] -= s;
            std::array<int, N> pivot;
            const Square lu = factor(a, pivot);
            std::array<double, N> x;
            for (int r = 0; r < N; ++r)
                x[size_t(r)] = 1.0 + 0.1 * r;
            for (int pass = 0; pass < 3; ++pass)
            {
                x = solve(lu, pivot, x);
                double norm = 0.0;
                for (const double e : x)
                    norm += e * e;
                norm = std::sqrt(norm);
                if (!(norm > 0.0) || !std::isfinite(norm)) return false;
                for (double& e : x)
                    e /= norm;
            }
            for (int r = 0; r < N; ++r)
                v[r][k] = x[size_t(r)];
        }
        return true;
    }

    // A = P^-1 L U with partial pivoting; a zero pivot is replaced by a tiny one, as inverse iteration
    // wants the nearly singular factors.
    static Square factor(Square a, std::array<int, N>& pivot)
    {
        for (int k = 0; k < N; ++k)
        {
            int best = k;
            for (int r = k + 1; r < N; ++r)
                if (std::fabs(a[r][k]) > std::fabs(a[best][k])) best = r;
            std::swap(a[k], a[best]);
            pivot[size_t(k)] = best;
            if (a[k][k] == 0.0) a[k][k] = 1e-300;
            for (int r = k + 1; r < N; ++r)
            {
                a[r][k] /= a[k][k];
                for (int c = k + 1; c < N; ++c)
                    a[r][c] -= a[r][k] * a[k][c];
            }
        }
        return a;
    }

    static std::array<double, N> solve(const Square& lu, const std::array<int, N>& pivot,
                                       std::array<double, N> b)
    {
        for (int k = 0; k < N; ++k)
            std::swap(b[size_t(k)], b[size_t(pivot[size_t(k)])]);
        for (int r = 1; r < N; ++r)
            for (int c = 0; c < r; ++c)
                b[size_t(r)] -= lu[r][c] * b[size_t(c)];
        for (int r = N - 1; r >= 0; --r)
        {
            for (int c = r + 1; c < N; ++c)
                b[size_t(r)] -= lu[r][c] * b[size_t(c)];
            b[size_t(r)] /= lu[r][r];
        }
        return b;
    }

    // a^-1; false when a is singular.
    static bool invert(Square a, Square& out)
    {
        if (!invertMatrix<N, N>(&a[0][0])) return false;
        out = a;
        return true;
    }
};

} // namespace QN::ZRB::TK
