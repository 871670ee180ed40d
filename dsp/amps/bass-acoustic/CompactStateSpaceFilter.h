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
// Its per-sample loop (y = C x + D u, then x = A x + B u) for five to seven states is its own: the state
// and the output in two four-lane halves, so that the chain from one sample to the next is a few
// operations deep.
template <int N> class CompactStateSpaceFilter : public TK::LinearStateSpaceFilter<N, float>
{
    static_assert(N >= 4 && N <= 7);
    using Linear = TK::LinearStateSpaceFilter<N, float>;

public:
    // Every block zero-filled, ready set; a held allocation is freed first.
    void allocateCompact() { this->allocate(); }

    // Frees every block and clears ready; harmless when nothing is held.
    void releaseCompact() { this->release(); }

    // The continuous A, B, C, D become the discrete ones at fs.
    void discretizeCompact(float fs) { Linear::discretizeCompact(double(fs)); }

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

    // Runs n samples from in to out (may be the same buffer). Four states keep the blocks' loop, whose
    // chains of four multiply-adds, one per row, are as short as the halves'.
    void process(const float* in, float* out, int n)
    {
        if constexpr (N == 4)
            Linear::process(in, out, n);
        else
            processInHalves(in, out, n);
    }

    // Runs two filters of five to seven states over n samples each in one loop, sample by sample the
    // same as two process calls: their chains from one sample to the next are independent, so they
    // overlap.
    VANTOR_SIMD_KERNEL static void processTogether(CompactStateSpaceFilter& first, const float* firstIn,
                                                   float* firstOut, CompactStateSpaceFilter& second,
                                                   const float* secondIn, float* secondOut, int n)
    {
        static_assert(N > 4);
        Halves sa = first.loadState(), sb = second.loadState();
        const Loaded a = first.loaded(), b = second.loaded();
        for (int i = 0; i < n; ++i)
        {
            firstOut[i] = a.step(sa, firstIn[i]);
            secondOut[i] = b.step(sb, secondIn[i]);
        }
        first.storeState(sa);
        second.storeState(sb);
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

    VANTOR_SIMD_KERNEL void processInHalves(const float* in, float* out, int n)
    {
        Halves s = loadState();
        const Loaded l = loaded();
        for (int i = 0; i < n; ++i)
            out[i] = l.step(s, in[i]);
        storeState(s);
    }

    // State lane j in every lane of a half.
    template <int j> [[gnu::always_inline]] static Half spread(const Halves& s)
    {
        return __builtin_shufflevector(s[j / 4], s[j / 4], j % 4, j % 4, j % 4, j % 4);
    }
    [[gnu::always_inline]] static Halves times(const Halves& a, Half b) { return {a[0] * b, a[1] * b}; }
    [[gnu::always_inline]] static Halves plus(const Halves& a, const Halves& b)
    {
        return {a[0] + b[0], a[1] + b[1]};
    }
    // The columns from j on, each into partial sum j mod 4.
    template <int j>
    [[gnu::always_inline]] static void addTimes(std::array<Halves, 4>& sum,
                                                const std::array<Halves, N>& column, const Halves& s)
    {
        if constexpr (j < N)
        {
            const Half v = spread<j>(s);
            Halves& into = sum[j % 4];
            into = {into[0] + column[j][0] * v, into[1] + column[j][1] * v};
            addTimes<j + 1>(sum, column, s);
        }
    }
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
