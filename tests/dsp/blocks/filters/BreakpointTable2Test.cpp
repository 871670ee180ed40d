#include "dsp/blocks/filters/BreakpointTable2.h"

#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <limits>
#include <utility>
#include <vector>

using QN::ZRB::TK::BreakpointTable2;

namespace
{
// A grid current that turns on steeply and a plate current that rises and saturates, over [-4, 1].
std::vector<float> triodeLike(int n)
{
    std::vector<float> t;
    for (int i = 0; i < n; ++i)
    {
        const double v = -4.0 + 5.0 * i / (n - 1);
        t.push_back(float(v));
        t.push_back(float(1e-9 * std::expm1(v / 0.026)));
        t.push_back(float(1e-3 * std::tanh(std::max(v + 3.0, 0.0))));
    }
    return t;
}
} // namespace

// Sheared by two series terms, a read at the voltage predicted without the currents, p = v - r1 y1 -
// r2 y2, gives the currents the curves have at v; the end slopes follow the shear.
TEST(BreakpointTable2, ReadsTheCurvesThroughTheirShear)
{
    const auto points = triodeLike(401);
    for (const auto& [r1, r2] : {std::pair{0.0f, 0.0f}, std::pair{-2e4f, -2.6f}, std::pair{-5e4f, -3000.0f}})
    {
        BreakpointTable2 table;
        table.setPoints(points.data(), 401, {0.0f, 5e-4f, 0.0f, -2e-6f});
        table.applySeriesResistances(r1, r2);
        for (double v = -4.2; v < 0.45; v += 0.0137)
        {
            const auto given = table.lookupGiven(float(v));
            const float p = float(v - r1 * given.y1 - r2 * given.y2);
            const auto read = table.lookup(p);
            EXPECT_NEAR(read.y1, given.y1, 1e-5f * std::fabs(given.y1) + 1e-12f) << r1 << " " << v;
            EXPECT_NEAR(read.y2, given.y2, 1e-5f * std::fabs(given.y2) + 1e-9f) << r1 << " " << v;
        }
        const float scale = 1.0f / (1.0f - r1 * 5e-4f - r2 * -2e-6f);
        EXPECT_FLOAT_EQ(table.slopes.above1, 5e-4f * scale) << r1;
        EXPECT_FLOAT_EQ(table.slopes.above2, -2e-6f * scale) << r1;
        const auto nan = table.lookup(std::numeric_limits<float>::quiet_NaN());
        EXPECT_EQ(nan.y1, points[1]);
        EXPECT_EQ(nan.y2, points[2]);
    }
}
