#include "dsp/blocks/filters/OctavePortGrid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

using QN::ZRB::TK::BreakpointTable;
using QN::ZRB::TK::OctavePortGrid;

namespace
{
// A pair of unlike diode strings with a leak over [-2.7, 2.7] V, 2 mV apart, each reaching about 10 mA
// at its end.
void fillDiodePair(BreakpointTable& table)
{
    std::vector<float> current;
    for (int k = 0; k < 2701; ++k)
    {
        const double v = -2.7 + 0.002 * k;
        current.push_back(float(v / 470000.0 + 2e-14 * std::expm1(std::max(v, 0.0) / 0.1) -
                                1e-15 * std::expm1(std::max(-v, 0.0) / 0.09)));
    }
    table.setUniformValues(current.data(), 2701, -2.7f, 2.7f, 0.01f, 0.01f);
}

float largestCurrent(const BreakpointTable& table)
{
    float worst = 0.0f;
    for (int k = 0; k < table.count; ++k)
        worst = std::max(worst, std::fabs(table.entries[k].y));
    return worst;
}
} // namespace

// Sheared by series resistances from none to the 9000's, a read lies within a ten-thousandth of the
// largest current of the table's own read (80 dB under it, well inside what the circuit's sound keeps),
// across the dense middle, the knees and the wide cells of the resistance's drop.
TEST(OctavePortGrid, ReadsTheShearedTableAcrossItsCells)
{
    for (const float r : {-1e4f, -2.2e5f})
    {
        BreakpointTable table;
        fillDiodePair(table);
        table.applySeriesResistance(r);
        OctavePortGrid grid;
        grid.allocate(4096.0f);
        grid.fill(table);
        const float lo = table.entries[0].x, hi = table.entries[table.lastIndex].x,
                    bound = 1e-4f * largestCurrent(table);
        for (int k = 0; k <= 200000; ++k)
        {
            // Evenly in the bits of x, so that the middle and the ends are both met densely.
            const float s = -1.0f + 2.0f * float(k) / 200000.0f;
            const float x = std::copysign(std::pow(std::fabs(s), 4.0f), s) * 1.1f * std::max(-lo, hi);
            ASSERT_NEAR(grid.lookup(x), table.lookup(x), bound) << r << " " << x;
        }
    }
}

// Beyond the table's ends, beyond the points the grid holds and for NaN, it reads the table itself; filled
// with a base, within the grid's points and beyond them it reads the departure from it.
TEST(OctavePortGrid, ReadsTheTableBeyondItsPoints)
{
    BreakpointTable table;
    fillDiodePair(table);
    table.applySeriesResistance(-2.2e5f);
    const float hi = table.entries[table.lastIndex].x;
    ASSERT_GT(hi, 200.0f);
    for (const float base : {0.0f, 1e-4f})
    {
        OctavePortGrid grid;
        grid.allocate(64.0f);
        grid.fill(table, base);
        for (const float x :
             {-1e6f, -2.0f * hi, -100.0f, 100.0f, 0.9f * hi, 2.0f * hi, 1e6f,
              std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()})
            EXPECT_EQ(grid.lookup(x), table.lookup(x) - base) << x;
        for (const float x : {-30.0f, -0.5f, 0.0f, 0.7f, 30.0f})
            EXPECT_NEAR(grid.lookup(x), table.lookup(x) - base, 1e-4f * largestCurrent(table)) << x;
    }
}

// Filled from a curve, it covers the span asked for (clipped to the points it holds) and reads the curve
// there as straight lines between its points: an exponential of seven decades, the shape a junction's
// conductance takes, within the interpolation's bound h^2 max|f''| / 8 and float rounding.
TEST(OctavePortGrid, ReadsACurveOverTheSpanItCovers)
{
    const auto curve = [](float x) { return std::exp(0.25f * x); };
    OctavePortGrid grid;
    grid.allocate(64.0f);
    grid.fill(curve, -300.0f, 5.0f);
    for (const float x : {-1e6f, -300.0f, -64.5f, 5.0f, 6.0f, std::numeric_limits<float>::quiet_NaN()})
        EXPECT_FALSE(grid.covers(x)) << x;
    for (int k = 0; k <= 100000; ++k)
    {
        const float x = -63.9f + 68.8f * float(k) / 100000.0f;
        ASSERT_TRUE(grid.covers(x)) << x;
        // Points 1/1024 of the octave of |x| + knee apart.
        const float h = std::exp2(std::floor(std::log2(std::fabs(x) + OctavePortGrid::knee))) / 1024.0f;
        // f'' / 8 is f / 128, at most f(x) e^(h/4) within the cell.
        ASSERT_NEAR(grid.readInside(x), curve(x), (h * h / 128.0f * std::exp(0.25f * h) + 1e-6f) * curve(x))
            << x;
    }
}
