#pragma once

#include "dsp/blocks/filters/LaneGroupStateSpace.h"

#include <array>

namespace QN::ZRB::TK
{

// Runs a discretised double-precision state-space filter of order N with K inputs in float, two samples
// per step: with x' = A x + B u and y = c·x + D u,
//   x(n+2) = A² x(n) + A B u(n) + B u(n+1),   y(n+1) = (c A)·x(n) + (c B) u(n) + D u(n+1),
// so that the chain from one state to the next is one balanced tree of sums (as in LaneGroupStateSpace)
// per two samples, and the state after the odd sample is never formed. The two-sample weights are
// folded in double by design, which the owner calls after every change of the filter's matrices; the
// state stays the filter's, read at the start of a run and written back at its end. A run of odd length
// ends on one single step. The result holds to float rounding of the folded weights and the state.
template <typename... Runs>
void runPairsInSeries(const float* in, float* out, int n, float inputGain, Runs&... runs);

template <int N, int K = 1> class TwoStepLaneStateSpace
{
    using Lanes4 = LaneGroupStateSpace<N, float, 4>;
    using Lanes = typename Lanes4::Lanes;
    static constexpr int groups = Lanes4::groups;
    using Column = std::array<Lanes, groups>;
    using Filter = LinearStateSpaceFilter<N, double, K>;

public:
    using Inputs = std::array<float, K>;

    // Folds the filter's discrete matrices into the one- and two-sample weights.
    void design(Filter& f)
    {
        const auto A = [&f](int r, int k) { return f.a(r, k); };
        const auto cRow = [&f](int, int k) { return f.c(k); };
        for (int r = 0; r < N; ++r)
        {
            for (int j = 0; j < N; ++j)
            {
                set(once[size_t(j)], r, f.a(r, j));
                set(twice[size_t(j)], r, inner(A, [&](int k) { return f.a(k, j); }, r));
            }
            set(c, r, f.c(r));
            set(cAfter, r, inner(cRow, [&](int k) { return f.a(k, r); }, r));
        }
        for (int input = 0; input < K; ++input)
        {
            for (int r = 0; r < N; ++r)
            {
                set(b[size_t(input)], r, f.b(r, input));
                set(bAfter[size_t(input)], r, inner(A, [&](int k) { return f.b(k, input); }, r));
            }
            d[size_t(input)] = float(f.d(input));
            dAfter[size_t(input)] = float(inner(cRow, [&](int k) { return f.b(k, input); }, 0));
        }
    }

    // A run over a block: the state held in registers, read from the filter and stored back by keep.
    class Run
    {
    public:
        Run(const TwoStepLaneStateSpace& weights, Filter& filter) : w(weights)
        {
            for (int r = 0; r < N; ++r)
                s[size_t(r / 4)][r % 4] = float(filter.state(r));
        }

        // Two samples in, their two outputs out.
        [[gnu::always_inline]] void pair(const Inputs& u0, const Inputs& u1, float& y0, float& y1)
        {
            const float first = direct(w.d, u0), second = direct(w.d, u1) + direct(w.dAfter, u0);
            y0 = first + Lanes4::laneSum(dot(w.c, s));
            y1 = second + Lanes4::laneSum(dot(w.cAfter, s));
            s = advance(w.twice, s, [&](int g) { return drive(w.bAfter, u0, g) + drive(w.b, u1, g); });
        }
        [[gnu::always_inline]] void pair(float u0, float u1, float& y0, float& y1) requires(K == 1)
        {
            pair(Inputs{u0}, Inputs{u1}, y0, y1);
        }

        // One sample, for a block of odd length.
        [[gnu::always_inline]] float single(const Inputs& u)
        {
            const float y = direct(w.d, u) + Lanes4::laneSum(dot(w.c, s));
            s = advance(w.once, s, [&](int g) { return drive(w.b, u, g); });
            return y;
        }
        [[gnu::always_inline]] float single(float u) requires(K == 1) { return single(Inputs{u}); }

        void keep(Filter& filter) const
        {
            for (int r = 0; r < N; ++r)
                filter.state(r) = double(s[size_t(r / 4)][r % 4]);
        }

    private:
        const TwoStepLaneStateSpace& w;
        Column s{};
    };

    // in times inputGain (a float product, as a block scaled before) into out; in may equal out.
    void process(Filter& filter, const float* in, float* out, int n, float inputGain = 1.0f) const
        requires(K == 1)
    {
        Run run(*this, filter);
        runPairsInSeries(in, out, n, inputGain, run);
        run.keep(filter);
    }

    // The inputs from one array each into out.
    void process(Filter& filter, const std::array<const float*, K>& in, float* out, int n) const
    {
        const auto at = [&in](int i)
        {
            Inputs u;
            for (int input = 0; input < K; ++input)
                u[size_t(input)] = in[size_t(input)][i];
            return u;
        };
        Run run(*this, filter);
        int i = 0;
        for (; i + 1 < n; i += 2)
            run.pair(at(i), at(i + 1), out[i], out[i + 1]);
        if (i < n) out[i] = run.single(at(i));
        run.keep(filter);
    }

private:
    // Σk row(r, k) column(k), in double.
    template <typename Row, typename Col> static double inner(const Row& row, const Col& column, int r)
    {
        double sum = 0.0;
        for (int k = 0; k < N; ++k)
            sum += row(r, k) * column(k);
        return sum;
    }

    static void set(Column& column, int r, double value) { column[size_t(r / 4)][r % 4] = float(value); }

    // weights · u, the inputs' sum in their order.
    [[gnu::always_inline]] static float direct(const Inputs& weights, const Inputs& u)
    {
        float sum = weights[0] * u[0];
        for (int input = 1; input < K; ++input)
            sum += weights[size_t(input)] * u[size_t(input)];
        return sum;
    }

    // Group g of the inputs' columns times u.
    [[gnu::always_inline]] static Lanes drive(const std::array<Column, K>& columns, const Inputs& u, int g)
    {
        Lanes sum = columns[0][size_t(g)] * u[0];
        for (int input = 1; input < K; ++input)
            sum += columns[size_t(input)][size_t(g)] * u[size_t(input)];
        return sum;
    }

    [[gnu::always_inline]] static Lanes dot(const Column& row, const Column& s)
    {
        return Lanes4::template tree<groups, 0>([&](int g) { return row[size_t(g)] * s[size_t(g)]; });
    }

    // The matrix by columns times s, plus what inputsOf(g) gives group g.
    template <typename Drive>
    [[gnu::always_inline]] static Column advance(const std::array<Column, N>& matrix, const Column& s,
                                                 const Drive& inputsOf)
    {
        Column next;
#pragma GCC unroll 8
        for (int g = 0; g < groups; ++g)
            next[size_t(g)] = inputsOf(g) + Lanes4::template tree<N, 0>(
                                             [&](int j) {
                                                 return matrix[size_t(j)][size_t(g)] *
                                                        Lanes4::broadcast(s[size_t(j / 4)][j % 4]);
                                             });
        return next;
    }

    std::array<Column, N> once{}, twice{};      // A and A² by columns
    std::array<Column, K> b{}, bAfter{};        // B and A B by input
    Column c{}, cAfter{};                       // c and c A
    Inputs d{}, dAfter{};                       // D and c B
};

// Runs n samples from in times inputGain (a float product) to out (in may equal out) through the runs
// in series, two samples at a time through all of them: their chains overlap instead of each run
// waiting for its own.
template <typename... Runs>
void runPairsInSeries(const float* in, float* out, int n, float inputGain, Runs&... runs)
{
    int i = 0;
    for (; i + 1 < n; i += 2)
    {
        float a = in[i] * inputGain, b = in[i + 1] * inputGain;
        (runs.pair(a, b, a, b), ...);
        out[i] = a;
        out[i + 1] = b;
    }
    if (i < n)
    {
        float x = in[i] * inputGain;
        ((x = runs.single(x)), ...);
        out[i] = x;
    }
}

} // namespace QN::ZRB::TK
