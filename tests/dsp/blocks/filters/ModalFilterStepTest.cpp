#include "dsp/blocks/filters/ModalFilterStep.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace QN::ZRB::TK;

namespace
{
using Matrix = std::array<std::array<double, 4>, 4>;

// A dense four-state step A = S T S^-1, T's leading block given.
Matrix denseStep(const std::array<double, 4>& leading)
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
    Matrix a{};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            for (int i = 0; i < 4; ++i)
                for (int j = 0; j < 4; ++j)
                    a[size_t(r)][size_t(c)] += s[r][i] * t[i][j] * si[j][c];
    return a;
}

// A filter of the discrete step a with a moving state.
void write(StateSpaceFilter4d& f, const Matrix& a, const std::array<double, 4>& b,
           const std::array<double, 4>& c, double d)
{
    f.allocate();
    for (int r = 0; r < 4; ++r)
    {
        for (int k = 0; k < 4; ++k)
            f.a(r, k) = a[size_t(r)][size_t(k)];
        f.b(r) = b[size_t(r)];
        f.c(r) = c[size_t(r)];
        f.state(r) = 0.1 * (r + 1) * (r % 2 == 0 ? 1.0 : -1.0);
    }
    f.d() = d;
}

double inputAt(int t)
{
    return std::sin(0.05 * t) + (t % 7 == 0 ? 1.0 : 0.0);
}

// Runs of samples, each loaded from the filter and kept back, against the filter's own step: the same
// output each sample and the same state at the end, within `tolerance` of their size. In blocks, each run
// takes its whole blocks of four four at a time and the rest one at a time, over lengths that leave every
// remainder.
template <typename Lane, FourTermSum outputSum, FourTermSum stateSum>
void playsAsTheFiltersStep(const Matrix& a, double tolerance, const char* name, bool inBlocks = false)
{
    using Step = ModalFilterStep<Lane, outputSum, stateSum>;
    StateSpaceFilter4d f;
    write(f, a, {0.5, -1.0, 0.25, 2.0}, {1.0, 0.3, -0.7, 0.05}, 0.2);
    auto reference = f.stepper();
    Step modal;
    ASSERT_TRUE(modal.build(reference)) << name;
    ASSERT_TRUE(modal.inModes()) << name;
    const std::vector<int> runs =
        inBlocks ? std::vector<int>{1, 4, 7, 64, 3, 130, 2, 109} : std::vector<int>{64, 64, 64, 64, 64};
    int t = 0;
    for (const int n : runs)
    {
        typename Step::Run run(modal, f);
        const int end = t + n;
        for (; inBlocks && t + 4 <= end; t += 4)
        {
            typename Step::Lanes y;
            run.block(typename Step::Lanes{Lane(inputAt(t)), Lane(inputAt(t + 1)), Lane(inputAt(t + 2)),
                                           Lane(inputAt(t + 3))},
                      y);
            for (int k = 0; k < 4; ++k)
            {
                const double expected = reference.tick(inputAt(t + k));
                ASSERT_NEAR(double(y[k]), expected, tolerance * (1.0 + std::fabs(expected)))
                    << name << " " << t + k;
            }
        }
        for (; t < end; ++t)
        {
            const double u = inputAt(t);
            const double expected = reference.tick(u);
            EXPECT_NEAR(double(run.step(Lane(u))), expected, tolerance * (1.0 + std::fabs(expected)))
                << name << " " << t;
        }
        run.keep(f);
    }
    for (int r = 0; r < 4; ++r)
        EXPECT_NEAR(f.x[r], reference.s[size_t(r)], tolerance * (1.0 + std::fabs(reference.s[size_t(r)])))
            << name << " " << r;
}
} // namespace

// In its modes the step plays the filter's own, run by run, in double and in float lanes, in every order
// of its sums and four samples at a time: to double's rounding in double, within the sound bound (-60 dB) in
// float.
TEST(ModalFilterStep, PlaysAsTheFiltersStepInEveryLaneTypeAndOrder)
{
    const Matrix a = denseStep({0.9, 0.0, 0.0, 0.5});
    using S = FourTermSum;
    playsAsTheFiltersStep<double, S::neighbours, S::neighbours>(a, 1e-12, "double");
    playsAsTheFiltersStep<double, S::inTurn, S::halves>(a, 1e-12, "double in turn");
    playsAsTheFiltersStep<float, S::halves, S::inTurn>(a, 1e-3, "float");
    playsAsTheFiltersStep<double, S::neighbours, S::neighbours>(a, 1e-12, "double in blocks", true);
    playsAsTheFiltersStep<float, S::neighbours, S::neighbours>(a, 1e-3, "float in blocks", true);
}

// A step without real, distinct modes is refused, to be stepped in its own state.
TEST(ModalFilterStep, RefusesAStepWithoutRealDistinctModes)
{
    const std::array<double, 4> cases[] = {
        {0.7, 0.0, 0.0, 0.7},  // repeated
        {0.6, 0.5, -0.5, 0.6}, // a rotating pair
    };
    for (const auto& leading : cases)
    {
        StateSpaceFilter4d f;
        write(f, denseStep(leading), {0.5, -1.0, 0.25, 2.0}, {1.0, 0.3, -0.7, 0.05}, 0.2);
        ModalFilterStep<double, FourTermSum::neighbours, FourTermSum::neighbours> modal;
        EXPECT_FALSE(modal.build(f.stepper())) << leading[1];
        EXPECT_FALSE(modal.inModes()) << leading[1];
    }
}

// Where the output reads a state that nothing drives, the filter's output is exactly 0; with the search's
// roundings flushed from the shapes the modal step's is too, for a block of silence to stay silent.
TEST(ModalFilterStep, FlushedShapesKeepAnUndrivenOutputExactlySilent)
{
    // States 0 to 2 coupled among themselves and fed by state 3; state 3 decays alone from 0.
    const Matrix a = {
        {{0.9, 0.05, -0.02, 0.3}, {0.04, 0.6, 0.03, -0.2}, {-0.01, 0.02, -0.3, 0.1}, {0.0, 0.0, 0.0, 0.95}}};
    StateSpaceFilter4d f;
    write(f, a, {0.5, -1.0, 0.25, 0.0}, {0.0, 0.0, 0.0, 1.0}, 0.0);
    f.state(3) = 0.0;
    ModalFilterStep<float, FourTermSum::halves, FourTermSum::inTurn> modal;
    ASSERT_TRUE(modal.build(f.stepper(), 1e-13));
    for (int at = 0; at < 320; at += 64)
    {
        decltype(modal)::Run run(modal, f);
        for (int t = at; t < at + 64; ++t)
            ASSERT_EQ(run.step(float(inputAt(t))), 0.0f) << t;
        run.keep(f);
    }
    EXPECT_EQ(f.x[3], 0.0);
}
