#pragma once

#include "dsp/blocks/filters/StateSpaceMatrix.h"

#include <array>

namespace QN::ZRB::TK
{

// A continuous linear circuit of N states with two inputs and two outputs, in double precision:
//   dx/dt = A x + B u,   y = C x + D u.
// The owner writes the continuous matrices, then discretize replaces them by the trapezoidal-rule ones;
// step runs one sample. Plain arrays: copying the record to a local gives the per-sample loop registers.
template <int N> struct TwoPortStateSpaceFilter
{
    using Matrix = std::array<std::array<double, N>, N>;
    Matrix A{};
    std::array<std::array<double, 2>, N> B{};
    std::array<std::array<double, N>, 2> C{};
    std::array<std::array<double, 2>, 2> D{};
    std::array<double, N> x{};

    // With k = 1/(2 fs) and M = (I - kA)^-1: Ad = M (I + kA), Bd = 2 M k B, Cd = C M, Dd = D + C M k B.
    // A singular or non-finite result leaves a pass-through of input 0 to output 0 and returns false.
    bool discretize(double fs)
    {
        const double k = 0.5 / fs;
        Matrix m{}, sum{};
        for (int r = 0; r < N; ++r)
            for (int c = 0; c < N; ++c)
            {
                const double identity = r == c ? 1.0 : 0.0;
                m[r][c] = identity - k * A[r][c];
                sum[r][c] = identity + k * A[r][c];
            }
        const bool inverted = invertMatrix<N, N>(m[0].data());
        Matrix ad{};
        std::array<std::array<double, 2>, N> mkb{};
        std::array<std::array<double, N>, 2> cm{};
        for (int r = 0; r < N; ++r)
            for (int j = 0; j < N; ++j)
            {
                for (int c = 0; c < N; ++c)
                    ad[r][c] += m[r][j] * sum[j][c];
                for (int i = 0; i < 2; ++i)
                    mkb[r][i] += m[r][j] * k * B[j][i];
            }
        for (int o = 0; o < 2; ++o)
            for (int j = 0; j < N; ++j)
            {
                for (int c = 0; c < N; ++c)
                    cm[o][c] += C[o][j] * m[j][c];
                for (int i = 0; i < 2; ++i)
                    D[o][i] += C[o][j] * mkb[j][i];
            }
        A = ad;
        for (int r = 0; r < N; ++r)
            for (int i = 0; i < 2; ++i)
                B[r][i] = 2.0 * mkb[r][i];
        C = cm;
        const bool usable = inverted && allFinite(A[0].data(), N * N) && allFinite(B[0].data(), 2 * N) &&
                            allFinite(C[0].data(), 2 * N) && allFinite(D[0].data(), 4);
        if (!usable) makePassThrough();
        return usable;
    }

    // One sample: y = C x + D u, then x = A x + B u. Column by column, so that the rows accumulate
    // side by side rather than one long sum after another.
    std::array<double, 2> step(double u0, double u1)
    {
        std::array<double, 2> y{D[0][0] * u0 + D[0][1] * u1, D[1][0] * u0 + D[1][1] * u1};
        std::array<double, N> next;
        for (int r = 0; r < N; ++r)
            next[r] = B[r][0] * u0 + B[r][1] * u1;
#pragma GCC unroll 8
        for (int c = 0; c < N; ++c)
        {
            const double xc = x[c];
            y[0] += C[0][c] * xc;
            y[1] += C[1][c] * xc;
#pragma GCC unroll 8
            for (int r = 0; r < N; ++r)
                next[r] += A[r][c] * xc;
        }
        x = next;
        return y;
    }

    void resetState()
    {
        x = {};
    }

private:
    void makePassThrough()
    {
        A = {};
        B = {};
        C = {};
        D = {};
        D[0][0] = 1.0;
    }
};

} // namespace QN::ZRB::TK
