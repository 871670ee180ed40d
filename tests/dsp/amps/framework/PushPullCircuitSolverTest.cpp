#include "dsp/amps/framework/PushPullCircuitSolver.h"
#include "dsp/amps/framework/HeldPatternPushPullSolver.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

using namespace QN::ZRB::FX::VN3;

namespace
{
// Five ports over five currents: three diodes (ports and currents 0 to 2) and two tubes (3 and 4).
using Solver = PushPullCircuitSolver<5>;
constexpr double tolerance = 2.5e-5;
constexpr std::array<double, 3> diodeResistance = {100.0, 200.0, 400.0};
const PushPullCircuitLayout layout{{0, 1, 2}, {0, 1, 2}, {3, 4}, diodeResistance, {tolerance, tolerance},
                                   1.0};

// Each tube's current sets its own port voltage through 1 kOhm; each diode's port sees its own current
// through -50 Ohm and tube A's current through 2 kOhm.
Solver::Matrix portMatrix()
{
    Solver::Matrix k{};
    for (int d = 0; d < 3; ++d)
    {
        k[size_t(d * 5 + d)] = -50.0;
        k[size_t(d * 5 + 3)] = 2000.0;
    }
    k[3 * 5 + 3] = 1000.0;
    k[4 * 5 + 4] = 1000.0;
    return k;
}

// A law that gives the same current whatever the voltages, counting how often it is asked. It may claim
// a slope it does not have, which sends every Newton step the wrong way.
struct ConstantLaw
{
    double current;
    double claimedSlope;
    int* calls;

    TubeCurrents<5> operator()(const Solver::Voltages&) const
    {
        ++*calls;
        TubeCurrents<5> t;
        t.f = {current, current};
        t.gradient[0][3] = claimedSlope;
        t.gradient[1][4] = claimedSlope;
        return t;
    }
};

// Both tubes draw 1 mA whatever their voltages, in either precision, so that one Newton step from any
// start is exact.
constexpr double tubeCurrent = 1e-3;
struct SteadyLaw
{
    static constexpr std::array<int, 3> diodeRows{0, 1, 2};
    template <typename Real> TubeCurrents<5, Real> operator()(const std::array<Real, 5>&) const
    {
        TubeCurrents<5, Real> t;
        t.f = {Real(tubeCurrent), Real(tubeCurrent)};
        return t;
    }
};

Solver prepared(const Solver::Matrix& k)
{
    Solver s(layout);
    s.prepare(k);
    return s;
}
} // namespace

// Tubes in cut-off: the residuals are minus the currents, and one full Newton step from any start brings
// both to zero.
TEST(PushPullCircuitSolver, CutOffTubesReachZeroInOneStep)
{
    const Solver::Matrix k = portMatrix();
    const Solver s = prepared(k);
    int calls = 0;
    const Solver::Point p =
        s.solve(k, {-1.0, -1.0, -1.0, 0.0, 0.0}, 0.03, -0.02, ConstantLaw{0.0, 0.0, &calls});
    EXPECT_TRUE(p.converged);
    EXPECT_EQ(p.i[3], 0.0);
    EXPECT_EQ(p.i[4], 0.0);
    EXPECT_EQ(calls, 2); // the start and one trial
}

// A law whose claimed slope misleads every step: each line search tries t = 1 down to 1/512 (ten trial
// points), fails and keeps its last trial, and the iteration stops after 50 steps with finite currents.
TEST(PushPullCircuitSolver, NewtonStopsAfterFiftyStepsOfTenTrialsEach)
{
    const Solver::Matrix k = portMatrix();
    const Solver s = prepared(k);
    int calls = 0;
    const Solver::Point p =
        s.solve(k, {-1.0, -1.0, -1.0, 0.0, 0.0}, 0.0, 0.0, ConstantLaw{1e-3, 2e-3, &calls});
    EXPECT_EQ(calls, 1 + 50 * 10);
    EXPECT_FALSE(p.converged);
    EXPECT_TRUE(std::isfinite(p.i[3]) && std::isfinite(p.i[4]));
    EXPECT_LT(p.i[3], 0.0); // every kept step went away from the law's 1 mA
}

// The diodes are ideal switches with series resistances: a conducting diode's port voltage is its
// resistance times its current, a blocking one carries nothing at a port voltage at or below zero. Open
// voltages from all blocking to all conducting; tube A's 1 mA lifts every diode's port by 2 V.
TEST(PushPullCircuitSolver, DiodesConductOnlyForwardThroughTheirResistances)
{
    const Solver::Matrix k = portMatrix();
    const Solver s = prepared(k);
    int calls = 0;
    const ConstantLaw law{1e-3, 0.0, &calls};
    struct Case
    {
        std::array<double, 3> open;
        std::array<bool, 3> conducting;
    };
    for (const Case& c :
         {Case{{-5.0, -5.0, -5.0}, {false, false, false}}, Case{{1.0, -5.0, -5.0}, {true, false, false}},
          Case{{-5.0, 3.0, -2.5}, {false, true, false}}, Case{{-1.0, 2.0, 4.0}, {true, true, true}}})
    {
        const Solver::Voltages vOpen = {c.open[0], c.open[1], c.open[2], 0.0, 0.0};
        const Solver::Point p = s.solve(k, vOpen, 0.0, 0.0, law);
        ASSERT_TRUE(p.converged) << c.open[0] << " " << c.open[1] << " " << c.open[2];
        for (int d = 0; d < 3; ++d)
        {
            const double v = p.v[size_t(d)], i = p.i[size_t(d)];
            if (c.conducting[size_t(d)])
            {
                EXPECT_GT(i, 0.0) << "diode " << d;
                EXPECT_NEAR(v, diodeResistance[size_t(d)] * i, 1e-9) << "diode " << d;
            }
            else
            {
                EXPECT_EQ(i, 0.0) << "diode " << d;
                EXPECT_LE(v, 0.0) << "diode " << d;
            }
        }
    }
}

// The solving from a prediction tries the last sample's conduction pattern first: whatever pattern it is
// handed (none, one that holds, one that does not, all three), the diodes end as the full search has them.
TEST(PushPullCircuitSolver, APreferredDiodePatternOnlyStandsWhereItHolds)
{
    const Solver::Matrix k = portMatrix();
    const Solver s = prepared(k);
    int calls = 0;
    const ConstantLaw law{1e-3, 0.0, &calls};
    for (const std::array<double, 3>& open :
         {std::array<double, 3>{-5.0, -5.0, -5.0}, {1.0, -5.0, -5.0}, {-5.0, 3.0, -2.5}, {-1.0, 2.0, 4.0}})
    {
        const Solver::Voltages vOpen = {open[0], open[1], open[2], 0.0, 0.0};
        const Solver::Point expected = s.solve(k, vOpen, 1e-3, 1e-3, law);
        for (unsigned preferred = 0; preferred < 8; ++preferred)
        {
            // Predicted at the solution, so that the diodes are those of the preferred pattern's search.
            const Solver::Point p =
                s.solveFromPrediction(k, vOpen, law, {1e-3, 1e-3}, {tolerance, tolerance}, 0, preferred);
            ASSERT_TRUE(p.converged);
            EXPECT_EQ(p.pattern, expected.pattern) << open[0] << " " << open[1] << " " << open[2];
            for (int d = 0; d < 3; ++d)
                EXPECT_NEAR(p.i[size_t(d)], expected.i[size_t(d)], 1e-12)
                    << "diode " << d << " from " << preferred;
        }
    }
}

// From a prediction the laws are evaluated once when the Newton step from it is short (the step is taken
// as it is), and once more per full step while the steps are long; a law that misleads every step still
// ends finite, through the damped iteration.
TEST(PushPullCircuitSolver, APredictionCloseToTheSolutionCostsOneEvaluation)
{
    const Solver::Matrix k = portMatrix();
    const Solver s = prepared(k);
    const Solver::Voltages vOpen = {-1.0, -1.0, -1.0, 0.0, 0.0};
    struct Case
    {
        double start, slope;
        int calls;
        bool converged;
    };
    // A prediction off by twice the tolerance, short against ten times it; one far off; a misleading law.
    for (const Case& c : {Case{1e-3 + 2.0 * tolerance, 0.0, 1, true}, Case{0.03, 0.0, 2, true},
                          Case{0.0, 2e-3, 1 + 1 + 50 * 10, false}})
    {
        int calls = 0;
        const ConstantLaw law{1e-3, c.slope, &calls};
        const Solver::Point p = s.solveFromPrediction(k, vOpen, law, {c.start, c.start},
                                                      {10.0 * tolerance, 10.0 * tolerance}, 0, 0);
        EXPECT_EQ(calls, c.calls) << c.start;
        EXPECT_EQ(p.converged, c.converged) << c.start;
        EXPECT_TRUE(std::isfinite(p.i[3]) && std::isfinite(p.i[4]));
        if (c.converged)
        {
            EXPECT_NEAR(p.i[3], 1e-3, 1e-12) << c.start;
        }
    }
}

// The held pattern settles a sample wherever it holds at the Newton step's end, also from a start on the
// other side of a diode's switching point, with the currents of the full solve; a step that ends where
// the pattern does not hold, or a step longer than the short step, is left to the full solve, which then
// starts from the step's end, or from the prediction again where the step is ten short steps or more.
// Diode 0 switches at tube A's current
// -open / 2 kOhm (1 mA at an open voltage of -2 V); diodes 1 and 2 stay off. The currents agree to a tenth
// of the tolerance, the predicted solving's own target.
TEST(HeldPatternPushPullSolver, SettlesWhereTheHeldPatternHoldsAtTheStepsEnd)
{
    const Solver::Matrix k = portMatrix();
    const Solver exact = prepared(k);
    HeldPatternPushPullSolver<5> held;
    held.prepare(exact, layout, k);
    struct Case
    {
        double open; // diode 0's open voltage
        float start; // the predicted tube currents
        unsigned pattern;
        bool settles;
    };
    const float near = float(tubeCurrent - 2.0 * tolerance), far = float(tubeCurrent + 2.0 * tolerance),
                tooFar = float(tubeCurrent + 40.0 * tolerance),
                farOff = float(tubeCurrent + 400.0 * tolerance);
    for (const Case& c : {Case{-1.8, near, 1u, true},     // conducting at both ends
                          Case{-1.98, near, 1u, true},    // off at the start, conducting at the end
                          Case{-2.02, far, 1u, false},    // conducting at the start, off at the end
                          Case{-2.02, near, 0u, true},    // off at both ends
                          Case{-1.98, near, 0u, false},   // off at the start, conducting at the end
                          Case{-1.8, tooFar, 1u, false},  // conducting at both ends, the step too long
                          Case{-1.8, farOff, 1u, false}}) // the same, the prediction far off
    {
        const std::array<float, 5> p{float(c.open), -5.0f, -5.0f, 0.0f, 0.0f};
        HeldPatternPushPullSolver<5>::Settled out{};
        const bool settled =
            held.solveHeld(p, SteadyLaw{}, {c.start, c.start},
                           {float(10.0 * tolerance), float(10.0 * tolerance)}, c.pattern, out);
        const auto& [tube, step, diode, offset] = out;
        ASSERT_EQ(settled, c.settles) << c.open << " from " << c.start;
        // One step of this law is exact: settled or not, the step ends at the solution, which the full solve
        // is to start from unless the prediction was far off.
        const float from = c.start == farOff ? farOff : float(tubeCurrent);
        for (size_t b = 0; b < 2; ++b)
            EXPECT_NEAR(tube[b], from, 1e-3 * tolerance) << c.open << " from " << c.start;
        if (!settled) continue;
        // The tube currents are the start plus the step, and the diode currents split into their offset and
        // the pattern's slopes over the tube currents.
        for (size_t b = 0; b < 2; ++b)
            EXPECT_FLOAT_EQ(tube[b], c.start + step[b]) << b;
        const auto& slope = held.diodeSlope(c.pattern);
        for (size_t d = 0; d < 3; ++d)
            EXPECT_FLOAT_EQ(diode[d], offset[d] + slope[d][0] * tube[0] + slope[d][1] * tube[1]) << d;
        // The offset alone, as an owner folds a sample the full solve settled in that pattern, is the same.
        std::array<float, 3> alone{};
        ASSERT_TRUE(held.diodeOffset<SteadyLaw>(p, c.pattern, alone));
        for (size_t d = 0; d < 3; ++d)
            EXPECT_EQ(alone[d], offset[d]) << c.open << " diode " << d;
        const auto expected =
            exact.solve(k, {c.open, -5.0, -5.0, 0.0, 0.0}, tubeCurrent, tubeCurrent, SteadyLaw{});
        for (int b = 0; b < 2; ++b)
            EXPECT_NEAR(tube[size_t(b)], tubeCurrent, 0.1 * tolerance) << c.open;
        for (int d = 0; d < 3; ++d)
            EXPECT_NEAR(diode[size_t(d)], expected.i[size_t(d)], 0.1 * tolerance) << c.open << " diode " << d;
    }
}

// Given the last sample's inverse of the Newton determinant, the held step refines it once where it misses
// this sample's by a little (the step then short by that miss squared) and divides afresh where it misses by
// much or there is none; either way the inverse then holds this sample's. This law's Jacobian is -1, its
// determinant 1.
TEST(HeldPatternPushPullSolver, RefinesTheLastSamplesInverseOnlyWhereItIsClose)
{
    const Solver::Matrix k = portMatrix();
    HeldPatternPushPullSolver<5> held;
    held.prepare(prepared(k), layout, k);
    using Settled = HeldPatternPushPullSolver<5>::Settled;
    const std::array<float, 5> p{-1.8f, -5.0f, -5.0f, 0.0f, 0.0f};
    const float start = float(tubeCurrent - 2.0 * tolerance);
    const std::array<float, 2> shortStep{float(10.0 * tolerance), float(10.0 * tolerance)};
    Settled divided{};
    ASSERT_TRUE(held.solveHeld(p, SteadyLaw{}, {start, start}, shortStep, 1u, divided));
    struct Case
    {
        float last, miss; // the last inverse, and the refinement's miss (0 where the step divides afresh)
    };
    for (const Case& c : {Case{1.05f, -0.05f}, Case{0.97f, 0.03f}, Case{2.0f, 0.0f}, Case{0.0f, 0.0f},
                          Case{std::nanf(""), 0.0f}})
    {
        float inverse = c.last;
        Settled out{};
        ASSERT_TRUE(held.solveHeld(p, SteadyLaw{}, {start, start}, shortStep, 1u, out, &inverse)) << c.last;
        EXPECT_EQ(inverse, 1.0f) << c.last;
        for (size_t b = 0; b < 2; ++b)
        {
            const float expected = divided.step[b] * (1.0f - c.miss * c.miss);
            EXPECT_NEAR(out.step[b], expected, 1e-6f * std::abs(expected)) << c.last;
        }
    }
}

// A law whose residual is an arc tangent of the current's distance to 1 mA, in a width of 0.1 mA: a full
// Newton step from more than about 1.4 widths away overshoots and raises the merit, a halved one lowers it.
// Full steps alone leave such a start unsolved; with halvings the single-precision solve settles it, and
// still reports a start too far off for its halvings as not solved, leaving the currents as they were.
// The short step is one tolerance, which this law's curvature leaves a residual far under the tolerance.
TEST(PredictedPushPullSolver, HalvesAStepThatWouldOvershoot)
{
    constexpr float width = 1e-4f, height = 1e-3f;
    struct ArcTangentLaw
    {
        TubeCurrents<5, float> operator()(const std::array<float, 5>& v) const
        {
            TubeCurrents<5, float> t;
            for (int b = 0; b < 2; ++b)
            {
                const float i = v[size_t(3 + b)] / 1000.0f, x = (i - float(tubeCurrent)) / width;
                t.f[size_t(b)] = i - height * std::atan(x);
                t.gradient[size_t(b)][size_t(3 + b)] = (1.0f - height / (width * (1.0f + x * x))) / 1000.0f;
            }
            return t;
        }
    };
    const Solver::Matrix k = portMatrix();
    PredictedPushPullSolver<5> predicted;
    predicted.prepare(prepared(k), layout, k);
    using Steps = PredictedPushPullSolver<5>::Steps;
    const Steps full{}, halved{8, 5};
    struct Case
    {
        float widths; // the start's distance from the solution
        Steps steps;
        bool settles;
    };
    for (const Case& c : {Case{0.5f, full, true}, Case{3.0f, full, false}, Case{3.0f, halved, true},
                          Case{-3.0f, halved, true}, Case{1e4f, halved, false}})
    {
        const float start = float(tubeCurrent) + c.widths * width;
        unsigned pattern = 0;
        std::array<float, 5> i{-1.0f, -1.0f, -1.0f, -1.0f, -1.0f};
        const bool settled =
            predicted.solve({-5.0f, -5.0f, -5.0f, 0.0f, 0.0f}, ArcTangentLaw{}, {start, start},
                            {float(tolerance), float(tolerance)}, pattern, i, c.steps);
        ASSERT_EQ(settled, c.settles) << c.widths << " halvings " << c.steps.halvings;
        for (size_t b = 3; b < 5; ++b)
            EXPECT_NEAR(i[b], settled ? tubeCurrent : -1.0, 0.1 * tolerance) << c.widths << " tube " << b;
    }
}
