#include "dsp/amps/british-crunch/brit9000/OctavePortGrid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

using QN::ZRB::FX::VN3::OctavePortGrid;
using QN::ZRB::TK::BreakpointTable;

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
        const float lo = table.entries[0].x, hi = table.entries[table.lastIndex].x, bound = 1e-4f * largestCurrent(table);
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
