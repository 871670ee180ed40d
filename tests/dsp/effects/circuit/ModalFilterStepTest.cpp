#include "dsp/effects/circuit/ModalFilterStep.h"

#include <gtest/gtest.h>

#include <cmath>

using QN::ZRB::FX::VN3::ModalFilterStep;

namespace
{
using Stepper = ModalFilterStep::Stepper;

// A dense four-state step A = S T S^-1, T's leading block given, and a moving state.
Stepper stepperWith(const std::array<double, 4>& leading)
{
    const double s[4][4] = {
        {1.0, 0.4, -0.2, 0.1}, {0.3, 1.0, 0.5, -0.4}, {-0.1, 0.2, 1.0, 0.3}, {0.2, -0.3, 0.1, 1.0}};
    double si[4][4]; // S^-1 by Gauss-Jordan
    double w[4][8];
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 8; ++c)
            w[r][c] = c < 4 ? s[r][c] : (c - 4 == r ? 1.0 : 0.0);
    for (int p = 0; p < 4; ++p)
    {
        const double pivot = w[p][p];
        for (double& x : w[p])
            x /= pivot;
        for (int r = 0; r < 4; ++r)
            if (r != p)
            {
                const double f = w[r][p];
                for (int c = 0; c < 8; ++c)
                    w[r][c] -= f * w[p][c];
            }
    }
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            si[r][c] = w[r][c + 4];
    const double t[4][4] = {{leading[0], leading[1], 0.0, 0.0},
                            {leading[2], leading[3], 0.0, 0.0},
                            {0.0, 0.0, -0.4, 0.0},
                            {0.0, 0.0, 0.0, 0.999}};
    Stepper st{};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            for (int a = 0; a < 4; ++a)
                for (int b = 0; b < 4; ++b)
                    st.a[size_t(r * 4 + c)] += s[r][a] * t[a][b] * si[b][c];
    st.bIn = {0.5, -1.0, 0.25, 2.0};
    st.cOut = {1.0, 0.3, -0.7, 0.05};
    st.dIn = {0.2};
    st.s = {0.1, -0.2, 0.3, 0.05};
    return st;
}
} // namespace

// In its modes the step plays the filter's own: the same output each sample and the same state handed
// back, to rounding; a step without real, distinct modes is refused, to be stepped in its own state.
TEST(ModalFilterStep, PlaysAsTheFiltersStepOrRefuses)
{
    struct Case
    {
        std::array<double, 4> leading; // T's leading 2 x 2 block, by rows
        bool found;
    };
    const Case cases[] = {
        {{0.9, 0.0, 0.0, 0.5}, true},   // real and apart
        {{0.7, 0.0, 0.0, 0.7}, false},  // repeated
        {{0.6, 0.5, -0.5, 0.6}, false}, // a rotating pair
    };
    for (const Case& c : cases)
    {
        Stepper reference = stepperWith(c.leading);
        ModalFilterStep modal;
        ASSERT_EQ(modal.build(reference), c.found);
        if (!c.found) continue;
        ModalFilterStep::Run run(modal, reference);
        for (int t = 0; t < 300; ++t)
        {
            const double u = std::sin(0.05 * t) + (t % 7 == 0 ? 1.0 : 0.0);
            const double expected = reference.step({u});
            EXPECT_NEAR(run.step(u), expected, 1e-12 * (1.0 + std::fabs(expected))) << t;
        }
        const Stepper kept = run.state();
        for (int r = 0; r < 4; ++r)
            EXPECT_NEAR(kept.s[size_t(r)], reference.s[size_t(r)],
                        1e-12 * (1.0 + std::fabs(reference.s[size_t(r)])))
                << r;
        EXPECT_EQ(kept.a, reference.a);
    }
}
