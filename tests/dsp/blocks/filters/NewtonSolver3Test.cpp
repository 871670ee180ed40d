#include "dsp/blocks/filters/NewtonSolver3.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace TK = QN::ZRB::TK;

namespace
{
// Three diodes, each fed from its predicted voltage through a resistor and coupled to its neighbour:
// R_k = (p_k - w_k)/R + (w_{k+1} - w_k)/Rc - Is (exp(w_k/Vt) - 1).
struct DiodeLadder
{
    TK::Vector3 p{};
    int evaluations = 0;
    static constexpr double r = 1e3, rc = 4.7e3, is = 1e-12, vt = 0.02585;

    void evaluate(const TK::Vector3& w, TK::Vector3& res, TK::Matrix3& j)
    {
        evaluate(w, res);
        for (int k = 0; k < 3; ++k)
        {
            j[k] = {0.0, 0.0, 0.0};
            j[k][k] = -1.0 / r - 1.0 / rc - is / vt * std::exp(w[k] / vt);
            j[k][(k + 1) % 3] += 1.0 / rc;
        }
    }
    void evaluate(const TK::Vector3& w, TK::Vector3& res)
    {
        ++evaluations;
        for (int k = 0; k < 3; ++k)
            res[k] = (p[k] - w[k]) / r + (w[(k + 1) % 3] - w[k]) / rc - is * (std::exp(w[k] / vt) - 1.0);
    }
};

// The ladder with every step limited to a quarter of the Newton step.
struct QuarterStepLadder : DiodeLadder
{
    double stepShare(const TK::Vector3&, const TK::Vector3&) const { return 0.25; }
};

// The ladder taking every Newton step shorter than `bound` on all three voltages unevaluated.
struct ShortStepLadder : DiodeLadder
{
    double bound = 0.0;
    int taken = 0;
    TK::Vector3 lastEvaluated{};
    void evaluate(const TK::Vector3& w, TK::Vector3& res, TK::Matrix3& j)
    {
        lastEvaluated = w;
        DiodeLadder::evaluate(w, res, j);
    }
    void evaluate(const TK::Vector3& w, TK::Vector3& res)
    {
        lastEvaluated = w;
        DiodeLadder::evaluate(w, res);
    }
    bool takesUnevaluated(const TK::Vector3& step)
    {
        const bool shortStep = std::max({std::abs(step[0]), std::abs(step[1]), std::abs(step[2])}) < bound;
        taken += shortStep ? 1 : 0;
        return shortStep;
    }
};

// Equations whose Jacobian vanishes: no Newton step exists.
struct FlatEquations
{
    void evaluate(const TK::Vector3&, TK::Vector3& res, TK::Matrix3& j)
    {
        res = {1.0, 1.0, 1.0};
        j = {};
    }
    void evaluate(const TK::Vector3&, TK::Vector3& res) { res = {1.0, 1.0, 1.0}; }
};

// Equations that are not finite anywhere but at the start point.
struct PoisonedEquations
{
    void evaluate(const TK::Vector3& w, TK::Vector3& res, TK::Matrix3& j)
    {
        evaluate(w, res);
        j = {{{1.0, 0.0, 0.0}, {0.0, 1.0, 0.0}, {0.0, 0.0, 1.0}}};
    }
    void evaluate(const TK::Vector3& w, TK::Vector3& res)
    {
        const double v = w[0] == 0.0 ? 1.0 : std::numeric_limits<double>::quiet_NaN();
        res = {v, v, v};
    }
};
} // namespace

// From a cold start and from the previous solution the iteration converges within its limit to the
// solution a tightly set solver finds (to the relative step tolerance), and the warm start takes fewer
// iterations.
TEST(NewtonSolver3, ConvergesAcrossDriveLevels)
{
    TK::NewtonSolver3 solver;
    TK::NewtonSolver3 tight;
    tight.relativeStepTolerance = 1e-13;
    tight.absoluteStepTolerance = 1e-15;
    tight.residualTolerance = 1e-15;
    DiodeLadder ladder;
    for (double drive : {-5.0, -0.5, 0.0, 0.3, 0.7, 1.5, 5.0, 20.0})
    {
        ladder.p = {drive, 0.5 * drive, -drive};
        TK::Vector3 reference{};
        tight.solve(ladder, reference);
        TK::Vector3 w{};
        EXPECT_TRUE(solver.solve(ladder, w)) << drive;
        EXPECT_LT(solver.iterations, solver.iterationLimit);
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(w[k], reference[k], 2e-3 * std::abs(reference[k]) + 1e-9) << drive;
        ladder.p[0] += 1e-3;
        const int cold = solver.iterations;
        EXPECT_TRUE(solver.solve(ladder, w));
        EXPECT_LE(solver.iterations, std::max(cold, 2)) << drive;
    }
}

// Each step starts from the evaluation of the trial it accepted: a cold solve of several steps (line
// searches included) evaluates no point twice, and evaluates the returned point last.
TEST(NewtonSolver3, NoPointIsEvaluatedTwice)
{
    struct Recording
    {
        DiodeLadder ladder;
        std::vector<TK::Vector3> points;
        void evaluate(const TK::Vector3& w, TK::Vector3& res, TK::Matrix3& j)
        {
            points.push_back(w);
            ladder.evaluate(w, res, j);
        }
        void evaluate(const TK::Vector3& w, TK::Vector3& res)
        {
            points.push_back(w);
            ladder.evaluate(w, res);
        }
    };
    for (double drive : {0.7, 1.5, 5.0})
    {
        TK::NewtonSolver3 solver;
        Recording equations;
        equations.ladder.p = {drive, 0.5 * drive, -drive};
        TK::Vector3 w{};
        EXPECT_TRUE(solver.solve(equations, w));
        ASSERT_GE(solver.iterations, 3) << drive;
        EXPECT_EQ(equations.points.back(), w) << drive; // the currents the equations hold are the result's
        std::sort(equations.points.begin(), equations.points.end());
        EXPECT_EQ(std::adjacent_find(equations.points.begin(), equations.points.end()), equations.points.end())
            << drive;
    }
}

// Started from the caller's own evaluation at its start, a solve takes the steps of one that evaluates
// the start itself, to the same point, and does not evaluate the start again.
TEST(NewtonSolver3, StartsFromTheCallersEvaluation)
{
    for (double drive : {0.0, 0.7, 5.0})
    {
        DiodeLadder own, given;
        own.p = given.p = {drive, 0.5 * drive, -drive};
        TK::NewtonSolver3 ownSolver, givenSolver;
        TK::Vector3 ownStart = {0.1, 0.2, -0.1}, givenStart = ownStart, r;
        TK::Matrix3 j;
        EXPECT_TRUE(ownSolver.solve(own, ownStart)) << drive;
        given.evaluate(givenStart, r, j);
        EXPECT_TRUE(givenSolver.solveFrom(given, givenStart, r, j)) << drive;
        EXPECT_EQ(givenStart, ownStart) << drive;
        EXPECT_EQ(givenSolver.iterations, ownSolver.iterations) << drive;
        EXPECT_EQ(given.evaluations, own.evaluations) << drive; // the caller's evaluation among them
    }
}

// Along a smoothly moving solution, starting from the trend of the last two solutions reaches the same
// solutions as starting from the last one, in fewer iterations.
TEST(NewtonSolver3, TrendStartFollowsARampInFewerIterations)
{
    TK::NewtonSolver3 fromLast, fromTrend;
    DiodeLadder ladder;
    TK::Vector3 last{}, trend{}, previous{};
    int lastIterations = 0, trendIterations = 0;
    for (int step = 0; step < 200; ++step)
    {
        const double drive = 0.8 * std::sin(0.05 * step);
        ladder.p = {drive, 0.5 * drive, -drive};
        fromLast.solve(ladder, last);
        TK::startFromTrend(trend, previous);
        fromTrend.solve(ladder, trend);
        lastIterations += fromLast.iterations;
        trendIterations += fromTrend.iterations;
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(trend[k], last[k], 2e-3 * std::abs(last[k]) + 1e-9) << step;
    }
    EXPECT_LT(trendIterations, lastIterations);
}

// Equations that limit their steps get that share of each Newton step as it is, without a search: one
// evaluation per iteration, however the merit moves, ending on the same solution.
TEST(NewtonSolver3, LimitedStepsAreTakenWithoutASearch)
{
    TK::NewtonSolver3 solver;
    solver.iterationLimit = 200;
    DiodeLadder plain;
    QuarterStepLadder limited;
    plain.p = limited.p = {0.7, 0.35, -0.7};
    TK::Vector3 expected{}, w{};
    ASSERT_TRUE(solver.solve(plain, expected));
    const int fullSteps = solver.iterations;
    ASSERT_TRUE(solver.solve(limited, w));
    EXPECT_GT(solver.iterations, 2 * fullSteps);
    EXPECT_EQ(limited.evaluations, solver.iterations + 1);
    for (int k = 0; k < 3; ++k)
        EXPECT_NEAR(w[k], expected[k], 0.01 * std::abs(expected[k])) << k;
}

TEST(NewtonSolver3, SingularJacobianKeepsTheIterate)
{
    TK::NewtonSolver3 solver;
    FlatEquations flat;
    TK::Vector3 w = {0.25, -0.5, 1.0};
    EXPECT_FALSE(solver.solve(flat, w));
    EXPECT_EQ(w, (TK::Vector3{0.25, -0.5, 1.0}));
}

TEST(NewtonSolver3, NonFiniteTrialsAreNeverTaken)
{
    TK::NewtonSolver3 solver;
    PoisonedEquations poisoned;
    TK::Vector3 w = {0.0, 0.0, 0.0};
    EXPECT_FALSE(solver.solve(poisoned, w));
    EXPECT_EQ(w, (TK::Vector3{0.0, 0.0, 0.0}));
}

TEST(NewtonSolver3, LinearSolveByCofactors)
{
    const TK::Matrix3 m = {{{2.0, 1.0, 0.0}, {1.0, 3.0, 1.0}, {0.0, 1.0, 4.0}}};
    TK::Vector3 d{};
    ASSERT_TRUE(TK::solveLinear3(m, {3.0, 5.0, 5.0}, d));
    for (double v : d)
        EXPECT_NEAR(v, 1.0, 1e-14);
    const TK::Matrix3 singular = {{{1.0, 2.0, 3.0}, {2.0, 4.0, 6.0}, {0.0, 1.0, 1.0}}};
    d = {7.0, 7.0, 7.0};
    EXPECT_FALSE(TK::solveLinear3(singular, {1.0, 1.0, 1.0}, d));
    EXPECT_EQ(d, (TK::Vector3{7.0, 7.0, 7.0}));
}

// Equations that take short steps unevaluated end the solve on the first Newton step under their bound:
// the returned point is the last evaluated one plus that step, reached with fewer evaluations, and within
// the step tolerance of the plain solve's. With no step short enough the solve is the plain one.
TEST(NewtonSolver3, ShortStepsAreTakenUnevaluated)
{
    for (double drive : {0.7, 1.5, 5.0})
    {
        TK::NewtonSolver3 solver;
        DiodeLadder plain;
        plain.p = {drive, 0.5 * drive, -drive};
        TK::Vector3 expected{};
        ASSERT_TRUE(solver.solve(plain, expected));
        const int plainIterations = solver.iterations;
        for (double bound : {0.0, 1e-4, 1e-2})
        {
            ShortStepLadder ladder;
            ladder.p = plain.p;
            ladder.bound = bound;
            TK::Vector3 w{};
            ASSERT_TRUE(solver.solve(ladder, w)) << drive << " " << bound;
            if (ladder.taken == 0)
            {
                EXPECT_EQ(w, expected) << drive << " " << bound;
                EXPECT_EQ(ladder.evaluations, plain.evaluations) << drive << " " << bound;
                EXPECT_EQ(solver.iterations, plainIterations) << drive << " " << bound;
                continue;
            }
            EXPECT_EQ(ladder.taken, 1) << drive << " " << bound;
            EXPECT_LT(ladder.evaluations, plain.evaluations) << drive << " " << bound;
            // The last evaluated point, replayed: its Newton step lands on the returned point.
            DiodeLadder replay;
            replay.p = plain.p;
            TK::Vector3 r, step;
            TK::Matrix3 j;
            const TK::Vector3 last = ladder.lastEvaluated;
            replay.evaluate(last, r, j);
            ASSERT_TRUE(TK::solveLinear3(j, {-r[0], -r[1], -r[2]}, step));
            for (int k = 0; k < 3; ++k)
            {
                EXPECT_LT(std::abs(step[k]), bound) << drive << " " << bound;
                EXPECT_EQ(w[k], last[k] + step[k]) << drive << " " << bound;
                EXPECT_NEAR(w[k], expected[k], 2e-3 * std::abs(expected[k]) + bound) << drive << " " << bound;
            }
        }
    }
}
