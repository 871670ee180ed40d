#include "dsp/blocks/filters/TriodeSolver.h"

#include <gtest/gtest.h>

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
        const QN::ZRB::TK::TransferCurveTable& table;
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
