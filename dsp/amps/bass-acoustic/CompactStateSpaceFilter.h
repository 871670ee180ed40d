#pragma once

#include "dsp/blocks/convolution/SimdKernel.h"
#include "dsp/blocks/filters/ContinuousSystem.h"
#include "dsp/blocks/filters/StateSpaceFilter.h"

#include <array>

namespace QN::ZRB::FX::VN3
{

// A linear single-input, single-output network of N = 4 to 7 states in single precision, in the compact
// layout of the tube bass preamps: A with rows of 4 floats (N = 4) or 8 floats (N = 5 to 7, the entries
// beyond N zero), the input column B, the output row C, the direct term D and the state x. The owner
// writes the continuous A, B, C, D (a circuit at its pot and switch positions) and calls
// discretizeCompact, which replaces them by the bilinear-rule matrices with K = 2 fs, no prewarping:
// M = (K I - A)^-1, A' = M (K I + A), B' = M B, C' = C (I + A'), D' = D + C M B. The state is kept across
// a redesign (only process and resetState touch it), so a knob moves the filter without a click.
//
// The record and its matrix inversion (Gauss-Jordan with full pivoting) are those of the float
// single-input linear filter of the blocks, whose strides are the same; this template gives them the names
// the tube bass kernels use. A singular K I - A (which the networks never give) leaves a pass-through.
// Its loop (y = C x + D u, then x = A x + B u) is its own: the state and the output in two four-lane
// halves, so that the chain from one step to the next is a few operations deep, and two samples to a step
// (from the squared system, worked out with each design), so that the chain is one step's for two samples.
template <int N> class CompactStateSpaceFilter : public TK::LinearStateSpaceFilter<N, float>
{
    static_assert(N >= 4 && N <= 7);
    using Linear = TK::LinearStateSpaceFilter<N, float>;

public:
    // Every block zero-filled, ready set; a held allocation is freed first.
    void allocateCompact()
    {
        this->allocate();
        pairs = {};
    }

    // Frees every block and clears ready; harmless when nothing is held.
    void releaseCompact()
    {
        this->release();
        pairs = {};
    }

    // The continuous A, B, C, D become the discrete ones at fs.
    void discretizeCompact(float fs)
    {
        Linear::discretizeCompact(double(fs));
        pairs = paired();
    }

    // Writes the continuous system s (rounded to float) and discretises it at fs.
    void design(const ContinuousSystem<N>& s, float fs)
    {
        this->clearSystem();
        for (int r = 0; r < N; ++r)
        {
            for (int c = 0; c < N; ++c)
                this->a(r, c) = float(s.a[size_t(r)][size_t(c)]);
            this->b(r) = float(s.b[size_t(r)]);
            this->c(r) = float(s.c[size_t(r)]);
        }
        this->d() = float(s.d);
        discretizeCompact(fs);
    }

    // Runs n samples from in to out (may be the same buffer): pairs of samples, an odd last one alone.
    VANTOR_SIMD_KERNEL void process(const float* in, float* out, int n)
    {
        Halves s = loadState();
        const Paired p = pairs;
        int i = 0;
        for (; i + 2 <= n; i += 2)
            p.step(s, in + i, out + i);
        if (i < n) out[i] = loaded().step(s, in[i]);
        storeState(s);
    }

private:
    using Half = float __attribute__((vector_size(16)));
    using Halves = std::array<Half, 2>;

    // The next state and the output in two four-lane halves (the output in the last lane): A's columns
    // with C beside them times the state, B with D beside it times the input, summed in four partial sums.
    // Each state lane is spread over its half within the half, so that the chain from one sample to the
    // next is a few operations deep. The sums run in another order than the one-row-at-a-time loop of the
    // blocks, which changes the result only by float rounding.
    struct Loaded
    {
        std::array<Halves, N> column{};
        Halves input{};

        // One sample u: s becomes the next state and output; returns the output.
        [[gnu::always_inline]] float step(Halves& s, float u) const
        {
            const Half spreadU{u, u, u, u};
            std::array<Halves, 4> sum{times(input, spreadU), times(column[0], spread<0>(s)),
                                      times(column[1], spread<1>(s)), times(column[2], spread<2>(s))};
            addTimes<3>(sum, column, s);
            s = plus(plus(sum[0], sum[1]), plus(sum[2], sum[3]));
            return s[1][3];
        }
    };

    // Two samples at once, so that the chain from one pair to the next is one step's: from the state x and
    // the inputs u0, u1 the state two samples on, A^2 x + A B u0 + B u1, and both outputs, C x + D u0 and
    // C A x + C B u0 + D u1, from A^2, A B, C A and C B worked out in double. The state and the second
    // output fill the two halves as in Loaded (the output in the last lane); the first output takes a
    // lane of its own, beside the state or in a third half where the state leaves none.
    struct Paired
    {
        static constexpr int spare = N < 7 ? N : 8; // the first output's lane
        static constexpr int parts = spare / 4 + 1;
        using Parts = std::array<Half, parts>;
        std::array<Parts, N> column{};
        Parts first{}, second{}; // the columns of u0 and u1
        // Two samples from in to out; s becomes the state two samples on.
        [[gnu::always_inline]] void step(Halves& s, const float* in, float* out) const
        {
            const Half u0{in[0], in[0], in[0], in[0]}, u1{in[1], in[1], in[1], in[1]};
            std::array<Parts, 4> sum{times(first, u0), times(second, u1), times(column[0], spread<0>(s)),
                                     times(column[1], spread<1>(s))};
            addTimes<2>(sum, column, s);
            const Parts next = plus(plus(sum[0], sum[1]), plus(sum[2], sum[3]));
            out[0] = next[spare / 4][spare % 4];
            out[1] = next[1][3];
            s = {next[0], next[1]};
        }
    };
    Paired paired() const
    {
        const auto a = [this](int r, int c) { return double(this->A[r * Linear::rowStride + c]); };
        Paired p;
        for (int j = 0; j < N; ++j)
        {
            double ca = 0.0;
            for (int r = 0; r < N; ++r)
            {
                double square = 0.0;
                for (int k = 0; k < N; ++k)
                    square += a(r, k) * a(k, j);
                p.column[size_t(j)][size_t(r / 4)][r % 4] = float(square);
                ca += double(this->C[r]) * a(r, j);
            }
            p.column[size_t(j)][1][3] = float(ca);
            p.column[size_t(j)][size_t(Paired::spare / 4)][Paired::spare % 4] = this->C[j];
        }
        double cb = 0.0;
        for (int r = 0; r < N; ++r)
        {
            double ab = 0.0;
            for (int k = 0; k < N; ++k)
                ab += a(r, k) * double(this->B[k]);
            p.first[size_t(r / 4)][r % 4] = float(ab);
            p.second[size_t(r / 4)][r % 4] = this->B[r];
            cb += double(this->C[r]) * double(this->B[r]);
        }
        p.first[1][3] = float(cb);
        p.first[size_t(Paired::spare / 4)][Paired::spare % 4] = this->D[0];
        p.second[1][3] = this->D[0];
        return p;
    }
    [[gnu::always_inline]] Loaded loaded() const
    {
        Loaded l;
        for (int j = 0; j < N; ++j)
        {
            for (int r = 0; r < N; ++r)
                l.column[size_t(j)][size_t(r / 4)][r % 4] = this->A[r * Linear::rowStride + j];
            l.column[size_t(j)][1][3] = this->C[j];
            l.input[size_t(j / 4)][j % 4] = this->B[j];
        }
        l.input[1][3] = this->D[0];
        return l;
    }
    [[gnu::always_inline]] Halves loadState() const
    {
        Halves s{};
        for (int j = 0; j < N; ++j)
            s[size_t(j / 4)][j % 4] = this->x[j];
        return s;
    }
    [[gnu::always_inline]] void storeState(const Halves& s)
    {
        for (int j = 0; j < N; ++j)
            this->x[j] = s[size_t(j / 4)][j % 4];
    }

    // State lane j in every lane of a half.
    template <int j> [[gnu::always_inline]] static Half spread(const Halves& s)
    {
        return __builtin_shufflevector(s[j / 4], s[j / 4], j % 4, j % 4, j % 4, j % 4);
    }
    template <size_t parts>
    [[gnu::always_inline]] static std::array<Half, parts> times(const std::array<Half, parts>& a, Half b)
    {
        std::array<Half, parts> out;
        for (size_t h = 0; h < parts; ++h)
            out[h] = a[h] * b;
        return out;
    }
    template <size_t parts>
    [[gnu::always_inline]] static std::array<Half, parts> plus(const std::array<Half, parts>& a,
                                                               const std::array<Half, parts>& b)
    {
        std::array<Half, parts> out;
        for (size_t h = 0; h < parts; ++h)
            out[h] = a[h] + b[h];
        return out;
    }
    // The columns from j on, each into partial sum j mod 4.
    template <int j, size_t parts>
    [[gnu::always_inline]] static void addTimes(std::array<std::array<Half, parts>, 4>& sum,
                                                const std::array<std::array<Half, parts>, N>& column,
                                                const Halves& s)
    {
        if constexpr (j < N)
        {
            const Half v = spread<j>(s);
            std::array<Half, parts>& into = sum[j % 4];
            for (size_t h = 0; h < parts; ++h)
                into[h] += column[j][h] * v;
            addTimes<j + 1>(sum, column, s);
        }
    }

    Paired pairs{}; // the discrete system's pair step, worked out with it
};

// The names of the compact records, kept in a namespace of their own: StateSpaceFilter4f to 7f name other
// layouts among the blocks (the circuit records with a port) and the framework (the supply networks).
namespace Compact
{
using StateSpaceFilter4f = CompactStateSpaceFilter<4>;
using StateSpaceFilter5f = CompactStateSpaceFilter<5>;
using StateSpaceFilter6f = CompactStateSpaceFilter<6>;
using StateSpaceFilter7f = CompactStateSpaceFilter<7>;
} // namespace Compact

} // namespace QN::ZRB::FX::VN3
