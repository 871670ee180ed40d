#pragma once

#include "dsp/amps/framework/FusedCircuitStep.h"

#include <array>

namespace QN::ZRB::FX::VN3
{

// A triode stage's linear step (FusedCircuitStep<N, 2, 2, double, 1>, the signal its one moving input)
// at a size fixed when compiled: every column of the step in index order, each unrolled, so that a run
// holds the terms and the sums where the compiler can keep them in registers in place of the step's own
// arrays. The sums are the step's, in its order; the columns it leaves out (zero at every row, or a
// current at zero) add a zero. Its weights are copied from a built step; a run takes up that step's terms
// and gives them back, so the step keeps and loads the circuit as before.
template <int N> class FixedFusedStep
{
public:
    using Fused = FusedCircuitStep<N, 2, 2, double, 1>;
    using Lanes = typename Fused::Lanes;
    static constexpr int pairs = Fused::pairs;
    static constexpr int terms = Fused::columns - 1; // z, u, u prev, the two currents (not the constant)
    static constexpr int signal = N, signalBefore = N + 1, firstCurrent = N + 2;

    // The terms of a run, and the sums of its sample between predict and complete.
    struct State
    {
        std::array<double, terms> t;
        std::array<Lanes, pairs> sum;
    };

    // The weights of a built step.
    void build(const Fused& step)
    {
        for (int c = 0; c <= terms; ++c)
            for (int k = 0; k < pairs; ++k)
                for (int l = 0; l < Fused::width; ++l)
                {
                    const int lane = Fused::width * k + l;
                    const double w = lane < Fused::rows ? step.weightOf(rowOf(lane), c) : 0.0;
                    (c < terms ? weights[size_t(c)][size_t(k)] : constant[size_t(k)])[l] = w;
                }
        currentOutput = {step.currentWeight(0), step.currentWeight(1)};
    }

    // The step's terms as a run's state, and back.
    static State take(Fused& step)
    {
        State s{};
        for (int c = 0; c < terms; ++c)
            s.t[size_t(c)] = step.term(c);
        return s;
    }
    static void give(const State& s, Fused& step)
    {
        for (int c = 0; c < terms; ++c)
            step.term(c) = s.t[size_t(c)];
    }

    // The open port voltages [Vgk, Vpk] of the signal u from the state, as the step's predict.
    [[gnu::always_inline]] std::array<double, 2> predict(double u, State& s) const
    {
        s.t[signal] = u;
        s.sum = constant;
#pragma GCC unroll 32
        for (int c = 0; c < terms; ++c)
        {
            const double t = s.t[size_t(c)];
            const Lanes tt{t, t};
#pragma GCC unroll 16
            for (int k = 0; k < pairs; ++k)
                s.sum[size_t(k)] += weights[size_t(c)][size_t(k)] * tt;
        }
        return {s.sum[0][0], s.sum[0][1]};
    }

    // Ends the step with this sample's currents, as the step's complete: the state advances; returns the
    // output.
    [[gnu::always_inline]] double complete(const std::array<double, 2>& i, State& s) const
    {
        double y = lane(s, N + 2);
#pragma GCC unroll 2
        for (int j = 0; j < 2; ++j)
        {
            y += currentOutput[size_t(j)] * i[size_t(j)];
            s.t[size_t(firstCurrent + j)] = i[size_t(j)];
        }
#pragma GCC unroll 32
        for (int r = 0; r < N; ++r)
            s.t[size_t(r)] = lane(s, r + 2);
        s.t[signalBefore] = s.t[signal];
        return y;
    }

private:
    std::array<std::array<Lanes, pairs>, terms> weights{};
    std::array<Lanes, pairs> constant{};
    std::array<double, 2> currentOutput{};

    // The step's lanes: the port voltages, then z', then the output's free part.
    static constexpr int rowOf(int lane)
    {
        return lane < 2 ? lane + N : lane < N + 2 ? lane - 2 : lane;
    }
    [[gnu::always_inline]] static double lane(const State& s, int l)
    {
        return s.sum[size_t(l / Fused::width)][l % Fused::width];
    }
};

} // namespace QN::ZRB::FX::VN3
