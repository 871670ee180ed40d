#include "dsp/blocks/filters/RoundedCurveTable.h"
#include "dsp/blocks/filters/TransferCurveTable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

using QN::ZRB::TK::RoundedCurveTable;
using QN::ZRB::TK::TransferCurveTable;

// The double-held table reads, value and slope, exactly as a float table of the same points read in
// double: inside, on the points, at both ends, beyond them, at the infinities and at NaN.
TEST(RoundedCurveTable, ReadsAsTheSameFloatTableReadInDouble)
{
    constexpr int n = 201;
    constexpr float lo = -3.0f, hi = 7.3f, below = 0.25f, above = 1.7f;
    const auto y = [](double x) { return std::sin(x) + 0.1 * x * x; };
    RoundedCurveTable rounded;
    rounded.build(n, lo, hi, below, above, y);
    std::vector<float> points(n);
    for (int k = 0; k < n; ++k)
        points[size_t(k)] = float(y(double(lo) + (double(hi) - double(lo)) * k / (n - 1)));
    TransferCurveTable plain;
    plain.setTable(points.data(), n, lo, hi, below, above);
    ASSERT_TRUE(rounded.built);

    constexpr double inf = std::numeric_limits<double>::infinity();
    const double step = (double(hi) - double(lo)) / (n - 1);
    const double nan = std::nan("");
    std::vector<double> xs = {lo, hi, double(lo) - 1e-9, double(hi) + 1e-9, -50.0, 50.0, -inf, inf, nan, 0.0};
    for (int k = 0; k < 997; ++k)
        xs.push_back(double(lo) - 0.5 + (double(hi) - double(lo) + 1.0) * k / 996.0);
    for (int k = 0; k < n; k += 17)
        xs.push_back(double(lo) + step * k);
    for (const double x : xs)
    {
        double slope = -1.0, expectedSlope = -2.0;
        EXPECT_EQ(rounded.lookupWithSlope(x, slope), plain.lookupWithSlope(x, expectedSlope)) << x;
        EXPECT_EQ(slope, expectedSlope) << x;
    }

    rounded.release();
    EXPECT_FALSE(rounded.built);
    EXPECT_EQ(rounded.count, 0);
}
