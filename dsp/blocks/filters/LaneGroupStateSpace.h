#pragma once

#include "dsp/blocks/filters/StateSpaceFilter.h"

#include <array>

namespace QN::ZRB::TK
{

// Runs a discretised single-input double-precision state-space filter of order N with its states in
// groups of Width SIMD lanes of type T: the next state is summed column by column as a balanced tree, so
// that each sample's chain of dependent additions is about log2(N) long instead of N, and Width rows share
// each operation. A last group that N does not fill is padded with states that stay 0.
// The filter's matrices and state are read (as T) at the start of a run and its state is written back at
// the end. In double the result equals the row-by-row process to double rounding (the sums are taken in
// another order); in float it holds to float rounding of the matrices and the state, which an owner
// checks against the double run for its network.
template <typename T, int Width> struct StateLanes;
template <> struct StateLanes<double, 2>
{
    using Type = double __attribute__((vector_size(16)));
};
template <> struct StateLanes<float, 4>
{
    using Type = float __attribute__((vector_size(16)));
};

template <int N, typename T, int Width> class LaneGroupStateSpace
{
    static_assert(N >= 2);

public:
    using Lanes = typename StateLanes<T, Width>::Type;
    static constexpr int groups = (N + Width - 1) / Width;

    // in times inputGain (a float product, as a block scaled before) into out; in may equal out.
    static void process(LinearStateSpaceFilter<N, double>& filter, const float* in, float* out, int n,
                        float inputGain = 1.0f)
    {
        LaneGroupStateSpace run(filter);
        for (int i = 0; i < n; ++i)
            out[i] = float(run.step(T(in[i] * inputGain)));
        for (int r = 0; r < N; ++r)
            filter.state(r) = double(run.s[size_t(r / Width)][r % Width]);
    }

    // The sum of terms[from, from + count) as a balanced tree (the later half the larger when count is odd).
    template <int count, int from, typename Term> [[gnu::always_inline]] static Lanes tree(const Term& term)
    {
        if constexpr (count == 1)
            return term(from);
        else
            return tree<count / 2, from>(term) + tree<count - count / 2, from + count / 2>(term);
    }

    [[gnu::always_inline]] static T laneSum(Lanes v)
    {
        if constexpr (Width == 2)
            return v[0] + v[1];
        else
            return (v[0] + v[1]) + (v[2] + v[3]);
    }

    [[gnu::always_inline]] static Lanes broadcast(T x)
    {
        if constexpr (Width == 2)
            return Lanes{x, x};
        else
            return Lanes{x, x, x, x};
    }

private:
    explicit LaneGroupStateSpace(LinearStateSpaceFilter<N, double>& f) : d(T(f.d()))
    {
        const auto at = [](int r, auto value) { return r < N ? T(value(r)) : T(0); };
        for (int g = 0; g < groups; ++g)
            for (int w = 0; w < Width; ++w)
            {
                const int r = g * Width + w;
                for (int j = 0; j < N; ++j)
                    column[size_t(j)][size_t(g)][w] = at(r, [&](int row) { return f.a(row, j); });
                b[size_t(g)][w] = at(r, [&](int row) { return f.b(row); });
                c[size_t(g)][w] = at(r, [&](int row) { return f.c(row); });
                s[size_t(g)][w] = at(r, [&](int row) { return f.state(row); });
            }
    }

    [[gnu::always_inline]] T step(T u)
    {
        const Lanes out = tree<groups, 0>([&](int g) { return c[size_t(g)] * s[size_t(g)]; });
        const T y = d * u + laneSum(out);
        const Lanes uu = broadcast(u);
        std::array<Lanes, groups> next;
#pragma GCC unroll 8
        for (int g = 0; g < groups; ++g)
            next[size_t(g)] = b[size_t(g)] * uu + tree<N, 0>(
                                                      [&](int j) {
                                                          return column[size_t(j)][size_t(g)] *
                                                                 broadcast(s[size_t(j / Width)][j % Width]);
                                                      });
        s = next;
        return y;
    }

    std::array<std::array<Lanes, groups>, N> column{};
    std::array<Lanes, groups> b{}, c{}, s{};
    T d;
};

// Pairs of double lanes: the reference run of a double network, to double rounding.
template <int N> using PairedLaneStateSpace = LaneGroupStateSpace<N, double, 2>;
// Groups of four float lanes: for networks whose response float holds.
template <int N> using QuadLaneStateSpace = LaneGroupStateSpace<N, float, 4>;

} // namespace QN::ZRB::TK
