/*
 * Checks a state-space network with several read-outs against one-output networks built from the
 * same matrices. The network is discretised once, then steppers taken from it carry the running
 * state sample by sample, and keep() writes that state back. The same network is also run with its
 * first input held constant, and a system that cannot be discretised is stepped to see that it
 * stays put.
 */
#include "dsp/blocks/filters/MultiOutputStateSpaceFilter.h"
#include "dsp/blocks/filters/StateSpaceFilter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace QN::ZRB::TK;

namespace
{
constexpr int N = 3, Inputs = 3, Outputs = 2;
constexpr double rate = 48000.0;
// A stable continuous system with two read-outs and a direct term.
constexpr double a[N][N] = {{-300, 40, 0}, {-40, -500, 90}, {10, 0, -2000}};
constexpr double b[N][Inputs] = {{100, 0, -30}, {0, 250, 0}, {5, 0, 800}};
constexpr double c[Outputs][N] = {{1, 1, 0}, {0, -0.5, 2}};
constexpr double d[Outputs][Inputs] = {{0.1, 0, 0}, {0, 0, -0.2}};

// Each input gets its own frequency, so swapped columns of B or D would show; input 0 also carries
// an offset of 1.
std::vector<float> input(int which, int n)
{
    std::vector<float> u(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        u[size_t(i)] = float(std::sin(0.01 * (which + 1) * i) + (which == 0 ? 1.0 : 0.0));
    return u;
}
} // namespace

// Each read-out steps as a one-output network of the same system would, and holding the first inputs
// still changes nothing but the cost.
TEST(MultiOutputStateSpaceFilter, EachOutputMatchesTheOneOutputNetworkAndHeldInputsStepAlike)
{
    MultiOutputStateSpaceFilter<N, Inputs, Outputs> net;
    for (int r = 0; r < N; ++r)
    {
        for (int k = 0; k < N; ++k)
            net.A[size_t(r)][size_t(k)] = a[r][k];
        for (int i = 0; i < Inputs; ++i)
            net.B[size_t(r)][size_t(i)] = b[r][i];
    }
    for (int o = 0; o < Outputs; ++o)
        for (int k = 0; k < N; ++k)
            net.C[size_t(o)][size_t(k)] = c[o][k];
    for (int o = 0; o < Outputs; ++o)
        for (int i = 0; i < Inputs; ++i)
            net.D[size_t(o)][size_t(i)] = d[o][i];
    ASSERT_TRUE(net.discretize(rate));
    net.x = {0.5, -0.25, 1.0};
    // Copied after discretising and after the state is set, so both networks start with equal
    // coefficients and state.
    MultiOutputStateSpaceFilter<N, Inputs, Outputs> held = net;

    constexpr int n = 400;
    const std::vector<float> u[Inputs] = {input(0, n), input(1, n), input(2, n)};
    for (int o = 0; o < Outputs; ++o)
    {
        // Takes row o of C and D but the whole of A and B, so its states move as the network's do.
        LinearStateSpaceFilter<N, double, Inputs> one;
        one.allocate();
        for (int r = 0; r < N; ++r)
        {
            for (int k = 0; k < N; ++k)
                one.a(r, k) = a[r][k];
            for (int i = 0; i < Inputs; ++i)
                one.b(r, i) = b[r][i];
            one.c(r) = c[o][r];
        }
        for (int i = 0; i < Inputs; ++i)
            one.d(i) = d[o][i];
        ASSERT_TRUE(one.discretize(rate));
        // The same start as net.x; a different one would show as a decaying error.
        one.state(0) = 0.5;
        one.state(1) = -0.25;
        one.state(2) = 1.0;
        std::vector<float> expected(n);
        one.process({u[0].data(), u[1].data(), u[2].data()}, expected.data(), n);

        // No stepper is kept back into net, so this one starts from the initial state for each
        // output.
        auto all = net.stepper<0>({});
        for (int i = 0; i < n; ++i)
        {
            const auto y = all.step({u[0][size_t(i)], u[1][size_t(i)], u[2][size_t(i)]});
            // The reference is written as float while the stepper returns double, so the bound is
            // relative and far wider than the 1e-12 used below between two double runs.
            ASSERT_NEAR(y[size_t(o)], expected[size_t(i)], 1e-5 * (1.0 + std::fabs(expected[size_t(i)])))
                << o << " " << i;
        }
    }
    // The first input held at 1 against stepping it as an input of 1.
    auto free = net.stepper<0>({});
    // The held value is given once here, and step() then takes only the two remaining inputs.
    auto fixed = held.stepper<1>({1.0});
    for (int i = 0; i < n; ++i)
    {
        const auto y = free.step({1.0, u[1][size_t(i)], u[2][size_t(i)]});
        const auto z = fixed.step({u[1][size_t(i)], u[2][size_t(i)]});
        for (int o = 0; o < Outputs; ++o)
            ASSERT_NEAR(z[size_t(o)], y[size_t(o)], 1e-12) << o << " " << i;
    }
    // Until this call the advanced state is in the stepper, and held.x is what the next line
    // reads.
    held.keep(fixed);
    EXPECT_NEAR(held.x[0], free.s[0], 1e-12);
}

// A system the rule cannot discretise (I - A/(2 fs) singular) reads nothing and holds its state.
TEST(MultiOutputStateSpaceFilter, ASingularSystemHoldsItsStateAndReadsNothing)
{
    MultiOutputStateSpaceFilter<2, 1, 2> net;
    // With A[0][0] = 96000 and 2 fs = 96000, the first diagonal entry of I - A/(2 fs) is 1 - 1 =
    // 0.
    net.A = {{{2.0 * rate, 0}, {0, -1}}};
    net.B = {{{1}, {1}}};
    net.C = {{{1, 0}, {0, 1}}};
    EXPECT_FALSE(net.discretize(rate));
    // C is the identity, so plain read-outs of this state would give 3 and 4, not the zeros
    // expected below.
    net.x = {3.0, 4.0};
    auto st = net.stepper<0>({});
    const auto y = st.step({1.0});
    EXPECT_EQ(y[0], 0.0);
    EXPECT_EQ(y[1], 0.0);
    EXPECT_EQ(st.s[0], 3.0);
    EXPECT_EQ(st.s[1], 4.0);
}
