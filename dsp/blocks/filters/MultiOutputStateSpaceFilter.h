#pragma once

#include "dsp/blocks/filters/StateSpaceMatrix.h"

#include <algorithm>
#include <array>

namespace QN::ZRB::TK
{

// A continuous linear system dx/dt = A·x + B·u, y = C·x + D·u of N states, Inputs inputs and Outputs
// outputs in double precision, discretised in place by the bilinear rule and stepped one sample at a
// time by its owner through a stepper (a supply network whose inputs are computed per sample): each
// step gives y = C·x + D·u from the state before it, then x = A·x + B·u. The owner writes the
// continuous blocks, then calls discretize, which replaces them by the discrete ones.
template <int N, int Inputs, int Outputs> struct MultiOutputStateSpaceFilter
{
    using Vector = std::array<double, N>;
    using Input = std::array<double, Inputs>;
    using Output = std::array<double, Outputs>;

    std::array<Vector, N> A{};
    std::array<Input, N> B{};
    std::array<Vector, Outputs> C{};
    std::array<Input, Outputs> D{};
    Vector x{};

    void clearSystem()
    {
        A = {};
        B = {};
        C = {};
        D = {};
    }

    // With k = 1/(2 rate) and M = (I - kA)^-1: Ad = M·(I + kA), Bd = 2k·M·B, Cd = C·M, Dd = D + k·C·M·B;
    // the state is kept. When I - kA is singular or the result is not finite the network holds its state
    // still and reads nothing (every block zero), and false is returned.
    bool discretize(double rate)
    {
        const double k = 0.5 / rate;
        std::array<double, N * N> m{};
        for (int r = 0; r < N; ++r)
            for (int c = 0; c < N; ++c)
                m[size_t(r * N + c)] = (r == c ? 1.0 : 0.0) - k * A[size_t(r)][size_t(c)];
        if (!invertMatrix<N, N>(m.data()))
        {
            makeSilent();
            return false;
        }
        const auto M = [&m](int r, int c) { return m[size_t(r * N + c)]; };
        std::array<Vector, N> ad{};
        std::array<Input, N> mb{};
        for (int r = 0; r < N; ++r)
        {
            for (int c = 0; c < N; ++c)
            {
                double sum = M(r, c);
                for (int j = 0; j < N; ++j)
                    sum += M(r, j) * k * A[size_t(j)][size_t(c)];
                ad[size_t(r)][size_t(c)] = sum;
            }
            for (int u = 0; u < Inputs; ++u)
            {
                double sum = 0.0;
                for (int j = 0; j < N; ++j)
                    sum += M(r, j) * k * B[size_t(j)][size_t(u)];
                mb[size_t(r)][size_t(u)] = sum; // k·M·B
            }
        }
        for (int o = 0; o < Outputs; ++o)
        {
            Vector cm{};
            for (int c = 0; c < N; ++c)
                for (int j = 0; j < N; ++j)
                    cm[size_t(c)] += C[size_t(o)][size_t(j)] * M(j, c);
            for (int u = 0; u < Inputs; ++u)
                for (int j = 0; j < N; ++j)
                    D[size_t(o)][size_t(u)] += C[size_t(o)][size_t(j)] * mb[size_t(j)][size_t(u)];
            C[size_t(o)] = cm;
        }
        A = ad;
        for (int r = 0; r < N; ++r)
            for (int u = 0; u < Inputs; ++u)
                B[size_t(r)][size_t(u)] = 2.0 * mb[size_t(r)][size_t(u)];
        if (!finite())
        {
            makeSilent();
            return false;
        }
        return true;
    }

    // The matrices and the state copied out for a run of samples in which the first Held inputs stay
    // constant: their share of every step is summed once, and a local record keeps the rest in
    // registers. step takes the other inputs.
    template <int Held> struct Stepper
    {
        static constexpr int varying = Inputs - Held;
        std::array<double, N * N> a;
        std::array<double, N * varying> b;
        std::array<double, Outputs * N> c;
        std::array<double, Outputs * varying> d;
        Vector drive;  // B times the held inputs
        Output offset; // D times the held inputs
        Vector s;

        [[gnu::always_inline]] Output step(const std::array<double, varying>& u)
        {
            Output y = offset;
#pragma GCC unroll 8
            for (int o = 0; o < Outputs; ++o)
            {
                for (int j = 0; j < N; ++j)
                    y[size_t(o)] = multiplyAdd(c[size_t(o * N + j)], s[size_t(j)], y[size_t(o)]);
                for (int i = 0; i < varying; ++i)
                    y[size_t(o)] = multiplyAdd(d[size_t(o * varying + i)], u[size_t(i)], y[size_t(o)]);
            }
            Vector next = drive;
#pragma GCC unroll 8
            for (int r = 0; r < N; ++r)
            {
                for (int j = 0; j < N; ++j)
                    next[size_t(r)] = multiplyAdd(a[size_t(r * N + j)], s[size_t(j)], next[size_t(r)]);
                for (int i = 0; i < varying; ++i)
                    next[size_t(r)] = multiplyAdd(b[size_t(r * varying + i)], u[size_t(i)], next[size_t(r)]);
            }
            s = next;
            return y;
        }
    };

    template <int Held> Stepper<Held> stepper(const std::array<double, Held>& held) const
    {
        Stepper<Held> st;
        for (int r = 0; r < N; ++r)
        {
            st.drive[size_t(r)] = 0.0;
            for (int i = 0; i < Held; ++i)
                st.drive[size_t(r)] += B[size_t(r)][size_t(i)] * held[size_t(i)];
            for (int j = 0; j < N; ++j)
                st.a[size_t(r * N + j)] = A[size_t(r)][size_t(j)];
            for (int i = Held; i < Inputs; ++i)
                st.b[size_t(r * (Inputs - Held) + i - Held)] = B[size_t(r)][size_t(i)];
        }
        for (int o = 0; o < Outputs; ++o)
        {
            st.offset[size_t(o)] = 0.0;
            for (int i = 0; i < Held; ++i)
                st.offset[size_t(o)] += D[size_t(o)][size_t(i)] * held[size_t(i)];
            for (int j = 0; j < N; ++j)
                st.c[size_t(o * N + j)] = C[size_t(o)][size_t(j)];
            for (int i = Held; i < Inputs; ++i)
                st.d[size_t(o * (Inputs - Held) + i - Held)] = D[size_t(o)][size_t(i)];
        }
        st.s = x;
        return st;
    }

    template <int Held> void keep(const Stepper<Held>& st)
    {
        x = st.s;
    }

private:
    bool finite() const
    {
        const auto ok = [](const auto& rows)
        {
            return std::all_of(
                rows.begin(), rows.end(),
                [](const auto& row)
                { return std::all_of(row.begin(), row.end(), [](double v) { return v - v == 0.0; }); });
        };
        return ok(A) && ok(B) && ok(C) && ok(D);
    }

    void makeSilent()
    {
        clearSystem();
        for (int r = 0; r < N; ++r)
            A[size_t(r)][size_t(r)] = 1.0;
    }
};

} // namespace QN::ZRB::TK
