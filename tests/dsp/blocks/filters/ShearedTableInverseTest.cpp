#include "dsp/blocks/filters/ShearedTableInverse.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

using QN::ZRB::TK::ShearedTableInverse;
using QN::ZRB::TK::TransferCurveTable;

namespace
{
// A diode-like element with a leak over [-1, 1] V, `points` evenly spaced, straight beyond both ends.
void fillDiode(TransferCurveTable& table, int points)
{
    std::vector<float> y;
    for (int k = 0; k < points; ++k)
    {
        const double v = -1.0 + 2.0 * k / (points - 1);
        y.push_back(float(1e-9 * std::expm1(v / 0.03) - 2e-6 * (1.0 - std::exp(std::min(v, 0.0) / 0.05))));
    }
    table.setTable(y.data(), points, -1.0f, 1.0f, 1e-9f, 0.2f);
}
} // namespace

// Behind resistances from 55 ohms to 6.8 kilohms, every read is the table's own current at the element's
// voltage it implies, x = q - r y, to rounding (1e-9 of the largest current read), and its slope is the
// sheared line's, dy/dq = y'/(1 + r y'): across the leak, the knee, the wide cells of the resistance's drop
// and beyond the table's ends, on both sides of 0.
TEST(ShearedTableInverse, ReadsTheTableBehindItsResistance)
{
    TransferCurveTable table;
    fillDiode(table, 501); // 4 mV apart
    for (const double r : {55.0, 2045.0, 6802.0})
    {
        ShearedTableInverse inverse;
        inverse.allocate(16.0f, 501);
        ASSERT_TRUE(inverse.fill(table, r)) << r;
        double largest = 0.0;
        for (double q = -15.9; q < 15.9; q += 0.000613)
        {
            ASSERT_TRUE(inverse.covers(q)) << q;
            double slope, tableSlope;
            const double y = inverse.readInside(q, slope);
            largest = std::max(largest, std::abs(y));
            const double x = q - r * y;
            const double own = table.lookupWithSlope(x, tableSlope);
            ASSERT_NEAR(y, own, 1e-9 * std::max(largest, 1e-3)) << r << " at " << q;
            // Away from a point of the table, where the slope is the cell's on either side.
            if (std::abs(std::remainder(x + 1.0, 0.004)) > 1e-6)
            {
                ASSERT_NEAR(slope, tableSlope / (1.0 + r * tableSlope), 1e-6 * std::abs(slope) + 1e-15) << q;
            }
        }
        EXPECT_FALSE(inverse.covers(16.0));
        EXPECT_FALSE(inverse.covers(NAN));
    }
}

// A table whose points lie closer than the buckets and which no resistance widens is refused, as is one of
// more points than allocated.
TEST(ShearedTableInverse, RefusesCellsNarrowerThanItsBuckets)
{
    TransferCurveTable fine, wide;
    fillDiode(fine, 4001); // 0.5 mV apart
    fillDiode(wide, 501);
    ShearedTableInverse inverse;
    inverse.allocate(16.0f, 4001);
    EXPECT_FALSE(inverse.fill(fine, 55.0));
    EXPECT_TRUE(inverse.fill(wide, 55.0));
    inverse.allocate(16.0f, 500);
    EXPECT_FALSE(inverse.fill(wide, 55.0));
}
