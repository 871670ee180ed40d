#pragma once

#include "dsp/blocks/filters/ContinuousSystem.h"
#include "dsp/blocks/filters/StateSpaceFilter.h"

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
// The record, its matrix inversion (Gauss-Jordan with full pivoting) and its per-sample loop
// (y = C x + D u, then x = A x + B u) are those of the float single-input linear filter of the blocks,
// whose strides are the same; this template gives them the names the tube bass kernels use. A singular
// K I - A (which the networks never give) leaves a pass-through.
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
