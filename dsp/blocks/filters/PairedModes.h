#pragma once

#include "dsp/blocks/filters/StateSpaceMatrix.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <optional>

namespace QN::ZRB::TK
{

// The modes of an N x N real matrix with distinct eigenvalues, real or in complex pairs, as a real
// block-diagonal form M = V B V^-1: a pair a +- ib with shape x +- iy takes the columns x, y of V and the
// block [[a, b], [-b, a]] of B, a real value its own column and diagonal entry. The pairs come first, each
// on an even place; the blocks are read back from V^-1 M V. The values come from shifted QR steps in
// complex arithmetic on M's Hessenberg form, the shapes from inverse iteration. Works on the stack: it may
// run when a setting changes.
template <int N> struct PairedModes
{
    using Square = std::array<std::array<double, N>, N>;
    Square v{}, inverse{}, blocks{};
    int pairs = 0; // modes 2k and 2k + 1 for k < pairs are a pair's block

    // False when the values are not apart, V is singular or further from orthogonal than `condition`
    // allows (its largest entry of V^-1 against 1, the columns being of unit length), or V^-1 M V is not
    // block diagonal to `tolerance` of M's largest entry.
    bool find(const Square& m, double tolerance, double condition)
    {
        std::array<Complex, N> l{};
        if (!values(m, l)) return false;
        std::sort(l.begin(), l.end(), [](Complex a, Complex b) { return a.imag() > b.imag(); });
        pairs = 0;
        while (pairs < N && l[size_t(pairs)].imag() > 0.0)
            ++pairs;
        int column = 0;
        for (int k = 0; k < N && column < N; ++k)
        {
            if (l[size_t(k)].imag() < 0.0) continue;
            const auto x = shape(m, l[size_t(k)]);
            if (!x) return false;
            for (int r = 0; r < N; ++r)
                v[r][column] = (*x)[size_t(r)].real();
            if (l[size_t(k)].imag() > 0.0)
                for (int r = 0; r < N; ++r)
                    v[r][column + 1] = (*x)[size_t(r)].imag();
            column += l[size_t(k)].imag() > 0.0 ? 2 : 1;
        }
        if (column != N || !invert(v, inverse)) return false;
        double size = 0.0, largest = 0.0;
        for (int r = 0; r < N; ++r)
            for (int c = 0; c < N; ++c)
            {
                size = std::max(size, std::fabs(m[r][c]));
                largest = std::max(largest, std::fabs(inverse[r][c]));
            }
        if (!(largest <= condition)) return false;
        blocks = inModes(m);
        for (int r = 0; r < N; ++r)
            for (int c = 0; c < N; ++c)
                if (c != r && c != partner(r) && !(std::fabs(blocks[r][c]) <= tolerance * size)) return false;
        for (int r = 0; r < N; ++r)
            for (int c = 0; c < N; ++c)
                if (c != r && c != partner(r)) blocks[r][c] = 0.0;
        return true;
    }

    // The other mode of mode r's block (r itself for a real mode).
    int partner(int r) const { return r < 2 * pairs ? r ^ 1 : r; }

private:
    using Complex = std::complex<double>;
    using ComplexSquare = std::array<std::array<Complex, N>, N>;

    // V^-1 M V.
    Square inModes(const Square& m) const
    {
        Square mv{}, out{};
        for (int r = 0; r < N; ++r)
            for (int c = 0; c < N; ++c)
                for (int k = 0; k < N; ++k)
                    mv[r][c] += m[r][k] * v[k][c];
        for (int r = 0; r < N; ++r)
            for (int c = 0; c < N; ++c)
                for (int k = 0; k < N; ++k)
                    out[r][c] += inverse[r][k] * mv[k][c];
        return out;
    }

    // Rotation G = [[c, s], [-conj(s), c]] (c real) of rows or columns i, j of h.
    static void rotateRows(ComplexSquare& h, int i, int j, double c, Complex s, int from, int to)
    {
        for (int k = from; k <= to; ++k)
        {
            const Complex p = h[i][k], q = h[j][k];
            h[i][k] = c * p + s * q;
            h[j][k] = -std::conj(s) * p + c * q;
        }
    }
    static void rotateColumns(ComplexSquare& h, int i, int j, double c, Complex s, int from, int to)
    {
        for (int k = from; k <= to; ++k)
        {
            const Complex p = h[k][i], q = h[k][j];
            h[k][i] = c * p + std::conj(s) * q;
            h[k][j] = -s * p + c * q;
        }
    }
    // The rotation that takes (x, y) to (r, 0).
    static void rotation(Complex x, Complex y, double& c, Complex& s)
    {
        const double r = std::hypot(std::abs(x), std::abs(y));
        if (r == 0.0)
        {
            c = 1.0;
            s = 0.0;
            return;
        }
        if (std::abs(x) == 0.0)
        {
            c = 0.0;
            s = std::conj(y) / std::abs(y);
            return;
        }
        c = std::abs(x) / r;
        s = (x / std::abs(x)) * std::conj(y) / r;
    }

    // The eigenvalues: plane rotations to Hessenberg form, then single-shift QR steps (the shift the
    // trailing 2 x 2 block's value nearer its last entry) on the unreduced window, deflating from the
    // bottom. False when they do not settle or two come out closer than a part in 10^9.
    static bool values(const Square& m, std::array<Complex, N>& l)
    {
        ComplexSquare h;
        for (int r = 0; r < N; ++r)
            for (int c = 0; c < N; ++c)
                h[r][c] = m[r][c];
        for (int k = 0; k + 2 < N; ++k)
            for (int r = N - 1; r > k + 1; --r)
            {
                double c;
                Complex s;
                rotation(h[r - 1][k], h[r][k], c, s);
                rotateRows(h, r - 1, r, c, s, 0, N - 1);
                rotateColumns(h, r - 1, r, c, s, 0, N - 1);
                h[r][k] = 0.0;
            }
        // Whether h's subdiagonal entry at row k is negligible against its neighbours on the diagonal.
        const auto split = [&h](int k)
        { return std::abs(h[k][k - 1]) <= 1e-15 * (std::abs(h[k][k]) + std::abs(h[k - 1][k - 1])); };
        for (int hi = N - 1, iteration = 0; hi >= 0;)
        {
            int lo = hi;
            for (; lo > 0 && !split(lo); --lo)
                ;
            if (lo == hi)
            {
                l[size_t(hi--)] = h[lo][lo];
                continue;
            }
            if (++iteration > 100 * N) return false;
            const Complex a = h[hi - 1][hi - 1], b = h[hi - 1][hi], c = h[hi][hi - 1], d = h[hi][hi];
            const Complex mean = 0.5 * (a + d), root = std::sqrt(0.25 * (a - d) * (a - d) + b * c);
            Complex shift = std::abs(mean + root - d) < std::abs(mean - root - d) ? mean + root : mean - root;
            if (iteration % 11 == 10) shift += std::abs(c); // an exceptional shift breaks a cycle
            for (int k = lo; k <= hi; ++k)
                h[k][k] -= shift;
            std::array<double, N> cs{};
            std::array<Complex, N> sn{};
            for (int k = lo; k < hi; ++k)
            {
                rotation(h[k][k], h[k + 1][k], cs[size_t(k)], sn[size_t(k)]);
                rotateRows(h, k, k + 1, cs[size_t(k)], sn[size_t(k)], k, hi);
            }
            for (int k = lo; k < hi; ++k)
                rotateColumns(h, k, k + 1, cs[size_t(k)], sn[size_t(k)], lo, std::min(k + 2, hi));
            for (int k = lo; k <= hi; ++k)
                h[k][k] += shift;
        }
        for (auto& x : l)
            if (std::fabs(x.imag()) <= 1e-12 * std::abs(x)) x = x.real();
        for (int a = 0; a < N; ++a)
            for (int b = a + 1; b < N; ++b)
                if (!(std::abs(l[size_t(a)] - l[size_t(b)]) > 1e-9 * std::abs(l[size_t(a)]))) return false;
        return true;
    }

    // Value x's shape by inverse iteration from a generic start, M - x I shifted a hair off the value; a
    // real value's shape is real. Empty when the iteration fails.
    static std::optional<std::array<Complex, N>> shape(const Square& m, Complex x)
    {
        double size = 0.0;
        for (const auto& row : m)
            for (const double e : row)
                size = std::max(size, std::fabs(e));
        Triangular a;
        for (int r = 0; r < N; ++r)
            for (int c = 0; c < N; ++c)
                a.r[r][c] = m[r][c] - (r == c ? x + 1e-13 * size : 0.0);
        a.triangulate();
        std::array<Complex, N> y;
        for (int r = 0; r < N; ++r)
            y[size_t(r)] = 1.0 + 0.1 * r;
        for (int pass = 0; pass < 3; ++pass)
        {
            a.solve(y);
            // Unit length, turned so that its largest entry is real (x, y of a pair then apart).
            int top = 0;
            double norm = 0.0;
            for (int r = 0; r < N; ++r)
            {
                norm += std::norm(y[size_t(r)]);
                if (std::abs(y[size_t(r)]) > std::abs(y[size_t(top)])) top = r;
            }
            if (!(norm > 0.0) || !std::isfinite(norm)) return std::nullopt;
            const Complex turn = std::conj(y[size_t(top)]) / (std::abs(y[size_t(top)]) * std::sqrt(norm));
            for (auto& e : y)
                e *= turn;
        }
        if (x.imag() == 0.0)
            for (auto& e : y)
                e = e.real();
        return y;
    }

    // A system a x = y by plane rotations of a's rows to upper triangular form, the rotations kept for
    // the right-hand sides, and back substitution. A zero pivot is replaced by a tiny one, as inverse
    // iteration wants the nearly singular system.
    struct Triangular
    {
        ComplexSquare r;
        std::array<std::array<double, N>, N> cs{};
        std::array<std::array<Complex, N>, N> sn{};

        void triangulate()
        {
            for (int k = 0; k < N; ++k)
                for (int j = k + 1; j < N; ++j)
                {
                    rotation(r[k][k], r[j][k], cs[k][j], sn[k][j]);
                    rotateRows(r, k, j, cs[k][j], sn[k][j], k, N - 1);
                }
            for (int k = 0; k < N; ++k)
                if (std::abs(r[k][k]) == 0.0) r[k][k] = 1e-300;
        }

        void solve(std::array<Complex, N>& y) const
        {
            for (int k = 0; k < N; ++k)
                for (int j = k + 1; j < N; ++j)
                {
                    const Complex p = y[size_t(k)], q = y[size_t(j)];
                    y[size_t(k)] = cs[k][j] * p + sn[k][j] * q;
                    y[size_t(j)] = -std::conj(sn[k][j]) * p + cs[k][j] * q;
                }
            for (int k = N - 1; k >= 0; --k)
            {
                for (int c = k + 1; c < N; ++c)
                    y[size_t(k)] -= r[k][c] * y[size_t(c)];
                y[size_t(k)] /= r[k][k];
            }
        }
    };

    // a^-1; false when a is singular.
    static bool invert(Square a, Square& out)
    {
        if (!invertMatrix<N, N>(&a[0][0])) return false;
        out = a;
        return true;
    }
};

} // namespace QN::ZRB::TK
