#include "dsp/blocks/filters/TriodeSolver.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

using QN::ZRB::FX::VN3::TriodeCurrents;
using QN::ZRB::FX::VN3::TriodeSolver;

namespace
{
double softplus(double x)
{
    return std::log1p(std::exp(x));
}

// The triode law in closed form, in double precision.
double gridCurrent(double vgk, double ig0)
{
    return 3.263e-4 * std::pow(softplus(11.99 * vgk) / 11.99, 1.156) + ig0;
}

double cathodeCurrent(double vgk, double vpk)
{
    return 1.371e-3 * std::pow(softplus(4.56 * (vgk + vpk / 86.9)) / 4.56, 1.349);
}

struct Built
{
    TriodeSolver solver;
    Built() { solver.buildTables(); }
    ~Built() { solver.releaseTables(); }
};
} // namespace

TEST(TriodeSolver, TablesHoldTheirCurvesOverTheirRangesAndContinueOnTheEndSlopes)
{
    Built b;
    const TriodeSolver& s = b.solver;
    ASSERT_TRUE(s.tablesReady);
    struct Table
    {
        const QN::ZRB::TK::RoundedCurveTable& table;
        float lo, hi, below, above;
    };
    for (const Table& t :
         {Table{s.softplus, -20.0f, 20.0f, 0.0f, 1.0f}, Table{s.gridPower, 0.0f, 50.0f, 0.0f, 2.1281252f},
          Table{s.cathodePower, 0.0f, 54.602993f, 0.0f, 5.448795f}})
    {
        EXPECT_EQ(t.table.count, TriodeSolver::points);
        EXPECT_EQ(t.table.xMin, t.lo);
        EXPECT_EQ(t.table.xMax, t.hi);
        double slope = -1.0;
        const double below = t.table.lookupWithSlope(double(t.lo) - 2.0, slope);
        EXPECT_EQ(slope, t.below);
        EXPECT_DOUBLE_EQ(below, t.table.table[0]);
        const double above = t.table.lookupWithSlope(double(t.hi) + 2.0, slope);
        EXPECT_EQ(slope, t.above);
        EXPECT_NEAR(above, t.table.table[TriodeSolver::points - 1] + 2.0 * t.above, 1e-9);
    }
    // Every point of the tables holds its function (the point spacing is 0.02 and about 0.027).
    EXPECT_FLOAT_EQ(s.softplus.table[1000], float(std::log(2.0)));
    EXPECT_FLOAT_EQ(s.softplus.table[0], float(softplus(-20.0)));
    EXPECT_FLOAT_EQ(s.softplus.table[2000], float(softplus(20.0)));
    EXPECT_FLOAT_EQ(s.gridPower.table[2000], float(std::pow(50.0, 1.156)));
    EXPECT_FLOAT_EQ(s.gridPower.table[37], float(std::pow(37 * 0.025, 1.156)));
    EXPECT_FLOAT_EQ(s.cathodePower.table[2000], float(std::pow(54.602993, 1.349)));
    // The end slopes continue the power laws' own slopes.
    EXPECT_NEAR(s.gridPower.slopeAbove, 1.156 * std::pow(50.0, 0.156), 1e-5);
    EXPECT_NEAR(s.cathodePower.slopeAbove, 1.349 * std::pow(54.602993, 0.349), 1e-5);

    b.solver.releaseTables();
    EXPECT_FALSE(b.solver.tablesReady);
    EXPECT_FALSE(b.solver.softplus.built);
    EXPECT_FALSE(b.solver.cathodePower.built);
}

TEST(TriodeSolver, CurrentsAndSlopesFollowTheTriodeLaw)
{
    Built b;
    constexpr double ig0 = 3.917e-8;
    // Towards cut-off, the resting points of two stages, conduction near zero bias and positive grid drive.
    struct Point
    {
        float vgk, vpk;
    };
    for (const Point p : {Point{-1.0f, 150.0f}, Point{-0.1527f, 18.05f}, Point{-1.2f, 227.0f},
                          Point{-0.02f, 60.0f}, Point{0.6f, 40.0f}})
    {
        const TriodeCurrents c = b.solver.currents(p.vgk, p.vpk, ig0);
        const double ig = gridCurrent(p.vgk, ig0), ik = cathodeCurrent(p.vgk, p.vpk);
        // The tables' straight first pieces bound the error near zero: 7.8e-4 of the grid power table,
        // 8.6e-4 of the cathode one.
        const double gridError = 1e-4 * ig + 3.263e-4 * 7.8e-4, cathodeError = 1e-4 * ik + 1.371e-3 * 8.6e-4;
        EXPECT_NEAR(c.grid, ig, gridError) << p.vgk;
        EXPECT_NEAR(c.plate, ik - ig, gridError + cathodeError) << p.vgk;
        constexpr double h = 1e-4;
        const double dig = (gridCurrent(p.vgk + h, ig0) - gridCurrent(p.vgk - h, ig0)) / (2 * h);
        const double dikG = (cathodeCurrent(p.vgk + h, p.vpk) - cathodeCurrent(p.vgk - h, p.vpk)) / (2 * h);
        const double dikP = (cathodeCurrent(p.vgk, p.vpk + h) - cathodeCurrent(p.vgk, p.vpk - h)) / (2 * h);
        // A chord's slope against the tangent's.
        EXPECT_NEAR(c.gridPerVgk, dig, 0.05 * dig + 1e-9) << p.vgk;
        EXPECT_NEAR(c.cathodePerVgk, dikG, 0.05 * dikG + 1e-9) << p.vgk;
        EXPECT_NEAR(c.cathodePerVpk, dikP, 0.05 * dikP + 1e-11) << p.vgk;
    }
    // Far in cut-off the softplus table's flat end leaves the grid offset and no cathode current.
    const TriodeCurrents cut = b.solver.currents(-10.0f, 0.0f, ig0);
    EXPECT_NEAR(cut.grid, ig0, 1e-12);
    EXPECT_NEAR(cut.plate + cut.grid, 0.0, 1e-12);
    EXPECT_EQ(cut.gridPerVgk, 0.0);
    // Above the softplus range the law continues with slope 1 into the power tables.
    const TriodeCurrents hot = b.solver.currents(2.0f, 100.0f, 0.0);
    EXPECT_NEAR(hot.grid, gridCurrent(2.0, 0.0), 1e-3 * gridCurrent(2.0, 0.0));
}

namespace
{
using Pair = std::array<double, 2>;
using Coupling = std::array<double, 4>;

// A stage's port coupling: a 39 kOhm cathode resistor shared by both currents and a 100 kOhm plate load.
constexpr Coupling stageCoupling = {-39000.0, -39000.0, -39000.0, -139000.0};
constexpr double ig0 = 3.917e-8;

// F(i) = g(vp + K i) - i.
Pair residual(const TriodeSolver& s, const Pair& vp, const Coupling& k, const Pair& i)
{
    const TriodeCurrents c =
        s.currents(float(vp[0] + k[0] * i[0] + k[1] * i[1]), float(vp[1] + k[2] * i[0] + k[3] * i[1]), ig0);
    return {c.grid - i[0], c.plate - i[1]};
}
} // namespace

TEST(TriodeSolver, NewtonSolvesTheStageWithinItsStepLimit)
{
    Built b;
    // Cut-off, the working region, the edge of grid conduction and a grid driven hard positive, from no
    // current and from a current far above the solution.
    struct Case
    {
        Pair vp, start;
    };
    for (const Case& c : {Case{{-8.0, 250.0}, {0.0, 0.0}}, Case{{2.0, 250.0}, {0.0, 0.0}},
                          Case{{6.0, 260.0}, {0.0, 1e-3}}, Case{{40.0, 280.0}, {0.0, 0.0}},
                          Case{{2.0, 250.0}, {1e-5, 2e-3}}})
    {
        Pair i = c.start;
        const int steps = b.solver.solve(c.vp, stageCoupling, i, ig0);
        EXPECT_LT(steps, TriodeSolver::iterationLimit) << c.vp[0];
        // It stops on the residual or on a step of at most 0.1 %, after which Newton's quadratic
        // convergence leaves an error of the order of that step's square.
        const Pair f = residual(b.solver, c.vp, stageCoupling, i);
        for (int k = 0; k < 2; ++k)
            EXPECT_LE(std::fabs(f[size_t(k)]), TriodeSolver::residualTolerance + 1e-6 * std::fabs(i[size_t(k)]))
                << c.vp[0] << " current " << k;
        EXPECT_GE(i[1], -ig0); // the grid offset is drawn from the plate in cut-off
        // Solved currents are their own start: no step is taken.
        const Pair solved = i;
        if (std::fabs(f[0]) < TriodeSolver::residualTolerance && std::fabs(f[1]) < TriodeSolver::residualTolerance)
        {
            EXPECT_EQ(b.solver.solve(c.vp, stageCoupling, i, ig0), 0);
            EXPECT_EQ(i, solved);
        }
    }
    // In cut-off only the grid offset flows.
    Pair cut = {0.0, 0.0};
    b.solver.solve({-8.0, 250.0}, stageCoupling, cut, ig0);
    EXPECT_NEAR(cut[0], ig0, 1e-12);
    EXPECT_NEAR(cut[1], -ig0, 1e-12);
}

TEST(TriodeSolver, NewtonStopsAtItsStepLimitWithTheLastFiniteIterate)
{
    Built b;
    // A grid driven 100 V positive, started from a plate current hundreds of times the solution's: the
    // damped steps need more than the limit.
    const Coupling& k = stageCoupling;
    const Pair vp = {100.0, 280.0};
    Pair i = {0.0, 1.0};
    EXPECT_EQ(b.solver.solve(vp, k, i, ig0), TriodeSolver::iterationLimit);
    EXPECT_TRUE(std::isfinite(i[0]) && std::isfinite(i[1]));
    const Pair cut = residual(b.solver, vp, k, i);
    EXPECT_GT(std::max(std::fabs(cut[0]), std::fabs(cut[1])), TriodeSolver::residualTolerance);
    // Solving on from there goes on towards the solution.
    int more = 0;
    for (int call = 0; call < 20 && more == 0; ++call)
        more = b.solver.solve(vp, k, i, ig0) < TriodeSolver::iterationLimit ? 1 : 0;
    EXPECT_EQ(more, 1);
    const Pair f = residual(b.solver, vp, k, i);
    EXPECT_LT(std::fabs(f[0]), TriodeSolver::residualTolerance + 1e-6 * std::fabs(i[0]));
}

TEST(TriodeSolver, NewtonKeepsTheCurrentsWhenItsJacobianIsSingular)
{
    Built b;
    // From no current the port voltages are vp whatever K is: a grid coupling of 1/(dIg/dVgk) there makes
    // the Jacobian's first row zero.
    const Pair vp = {0.5, 200.0};
    const double slope = b.solver.currents(float(vp[0]), float(vp[1]), ig0).gridPerVgk;
    Pair i = {0.0, 0.0};
    EXPECT_EQ(b.solver.solve(vp, {1.0 / slope, 0.0, 0.0, 0.0}, i, ig0), 0);
    EXPECT_EQ(i, (Pair{0.0, 0.0}));
}

TEST(TriodeSolver, SolvingOnFromTheLastCurrentsReachesTheDampedSolveOrKeepsSolvedCurrents)
{
    Built b;
    // A start near the solution (the last sample's), one far from it, and hard positive grid drive,
    // which hands over to the damped iteration.
    struct Case
    {
        Pair vp, start;
    };
    constexpr Pair shortStep = {10.0 * TriodeSolver::residualTolerance, 10.0 * TriodeSolver::residualTolerance};
    for (const Case& c : {Case{{2.0, 250.0}, {2e-8, 5.0e-4}}, Case{{2.0, 250.0}, {0.0, 0.0}},
                          Case{{-8.0, 250.0}, {0.0, 1e-3}}, Case{{40.0, 280.0}, {0.0, 0.0}},
                          Case{{100.0, 280.0}, {0.0, 1.0}}})
    {
        Pair fast = c.start, damped = c.start;
        b.solver.solveFromLast(c.vp, stageCoupling, fast, ig0, shortStep);
        b.solver.solve(c.vp, stageCoupling, damped, ig0);
        ASSERT_TRUE(std::isfinite(fast[0]) && std::isfinite(fast[1])) << c.vp[0];
        // Within the grid drive the stage meets, both land within the residual tolerance of the solution
        // (or the damped solve's relative stop); their plate currents agree far below a microampere.
        const Pair f = residual(b.solver, c.vp, stageCoupling, fast);
        if (c.vp[0] < 50.0)
        {
            for (int k = 0; k < 2; ++k)
                EXPECT_LE(std::fabs(f[size_t(k)]), TriodeSolver::residualTolerance + 1e-6 * std::fabs(fast[size_t(k)]))
                    << c.vp[0] << " current " << k;
            EXPECT_NEAR(fast[1], damped[1], 1e-6) << c.vp[0];
        }
        // Currents already within the tolerance are kept as they are.
        if (std::fabs(f[0]) < TriodeSolver::residualTolerance && std::fabs(f[1]) < TriodeSolver::residualTolerance)
        {
            const Pair solved = fast;
            b.solver.solveFromLast(c.vp, stageCoupling, fast, ig0, shortStep);
            EXPECT_EQ(fast, solved) << c.vp[0];
        }
    }
}
