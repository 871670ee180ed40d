#pragma once

#include "dsp/blocks/filters/StateSpaceFilter.h"

#include <array>

namespace QN::ZRB::TK
{

// Runs a discretised single-input double-precision state-space filter of an even order N with its states
// in pairs of SIMD lanes: the next state is summed column by column as a balanced tree, so that each
// sample's chain of dependent additions is about log2(N) long instead of N, and two rows share each
// operation.
// The filter's matrices and state are read at the start of a run and its state is written back at the
// end; the result equals the row-by-row process to double rounding (the sums are taken in another order).
template <int N> class PairedLaneStateSpace
{
    static_assert(N >= 2 && N % 2 == 0, "an even order");

public:
    using Lanes = double __attribute__((vector_size(16)));
    static constexpr int pairs = N / 2;

    // in times inputGain (a float product, as a block scaled before) into out; in may equal out.
    static void process(LinearStateSpaceFilter<N, double>& filter, const float* in, float* out, int n,
                        float inputGain = 1.0f)
    {
        PairedLaneStateSpace run(filter);
        for (int i = 0; i < n; ++i)
            out[i] = float(run.step(double(in[i] * inputGain)));
        for (int r = 0; r < N; ++r)
            filter.state(r) = run.s[size_t(r / 2)][r % 2];
    }

private:
    explicit PairedLaneStateSpace(LinearStateSpaceFilter<N, double>& f) : d(f.d())
    {
        for (int p = 0; p < pairs; ++p)
        {
            for (int j = 0; j < N; ++j)
                column[size_t(j)][size_t(p)] = Lanes{f.a(2 * p, j), f.a(2 * p + 1, j)};
            b[size_t(p)] = Lanes{f.b(2 * p), f.b(2 * p + 1)};
            c[size_t(p)] = Lanes{f.c(2 * p), f.c(2 * p + 1)};
            s[size_t(p)] = Lanes{f.state(2 * p), f.state(2 * p + 1)};
        }
    }

    // The sum of terms[from, from + count) as a balanced tree (the later half the larger when count is odd).
    template <int count, int from, typename Term> [[gnu::always_inline]] static Lanes tree(const Term& term)
    {
        if constexpr (count == 1)
            return term(from);
        else
            return tree<count / 2, from>(term) + tree<count - count / 2, from + count / 2>(term);
    }

    [[gnu::always_inline]] double step(double u)
    {
        const Lanes out = tree<pairs, 0>([&](int p) { return c[size_t(p)] * s[size_t(p)]; });
        const double y = d * u + (out[0] + out[1]);
        const Lanes uu = {u, u};
        std::array<Lanes, pairs> next;
#pragma GCC unroll 8
        for (int p = 0; p < pairs; ++p)
            next[size_t(p)] = b[size_t(p)] * uu + tree<N, 0>(
                                                      [&](int j)
                                                      {
                                                          const double x = s[size_t(j / 2)][j % 2];
                                                          return column[size_t(j)][size_t(p)] * Lanes{x, x};
                                                      });
        s = next;
        return y;
    }

    std::array<std::array<Lanes, pairs>, N> column{};
    std::array<Lanes, pairs> b{}, c{}, s{};
    double d;
};

} // namespace QN::ZRB::TK
